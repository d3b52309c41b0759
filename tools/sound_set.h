// The game's sounds: the interface sounds, the sound effects of the
// sound-effect list, the pieces of the music list and the title music.
#pragma once

class AssetOutput;

void MakeInterfaceSounds(AssetOutput& out);
void MakeSoundEffects(AssetOutput& out);
void MakeMusic(AssetOutput& out);
