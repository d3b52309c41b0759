// What the end of a play leaves behind: the ending and the skill unlocks in
// the save record, silence, and the save file.
#pragma once

// The ending reached becomes newly seen (an id outside the ending table
// records nothing); then every locked skill whose unlock rule holds, counting
// every ending seen so far, becomes newly unlocked.
void RecordFreePlayResult(int endingId);

// Stops every sound effect of the table that is playing, recording nothing;
// the music goes on.
void StopTableSounds();

// Writes the whole save record to the save file.
void WriteSaveRecord();
