// The music list and the sound-effect list share one line format: an integer
// id and a file name in the list's directory.
#pragma once

#include <unordered_map>

class ListFile;

// Loads the sound of every (id, file name) line of an open list into table;
// a later line with the same id replaces the entry.
void LoadSoundListInto(ListFile& list, const char* directory, std::unordered_map<int, int>& table);
