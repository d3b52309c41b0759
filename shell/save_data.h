// The save record: everything the game remembers between runs, stored as 50
// scrambled 32-bit words in "Save/savedata.dat".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace SaveData {

constexpr int kSkillCount = 5;
constexpr int kEndingCount = 15;
// Skill and ending states: 0 locked / not seen, 1 new (not yet announced),
// 2 announced.
constexpr int kStateLocked = 0;
constexpr int kStateNew = 1;
constexpr int kStateAnnounced = 2;

// Shown on the title as "Version : %d.%d.%d"; nothing changes it but a read.
extern int versionMajor;
extern int versionMinor;
extern int versionPatch;
extern int skillStates[kSkillCount];
extern int endingStates[kEndingCount];
extern int bgmLevel;    // 0..10
extern int seLevel;     // 0..10

// The file's list of integers: 50 values, fields at 0-2, 10-14, 20-34, 40
// and 41, every other index 0.
constexpr std::size_t kListSize = 50;
// The fewest words a readable file holds: through the sound-effect level.
constexpr std::size_t kMinimumListSize = 42;

std::vector<int> Serialize();
// Copies the field indices of the list into the fields, unchecked.  A list
// shorter than kMinimumListSize changes nothing.
void Deserialize(std::vector<int> list);

}  // namespace SaveData

inline constexpr const char* SaveDataPath = "Save/savedata.dat";

// The chained scrambler of the save file (all arithmetic modulo 2^32).
std::vector<std::uint32_t> ScrambleSaveWords(const std::vector<int>& values);
std::vector<int> UnscrambleSaveWords(const std::vector<std::uint32_t>& words);

// Writes the scrambled list to a temporary file beside path and renames it
// over path, so a failed save leaves the old file as it was.  False when any
// step fails (the directory is never created).
bool WriteSaveFile(const std::vector<int>& list, const std::string& path);
// Reads every whole 32-bit word of the file and unscrambles it.  False, with
// list left empty, when the file cannot be opened or holds fewer than
// SaveData::kMinimumListSize whole words.
bool ReadSaveFile(std::vector<int>& list, const std::string& path);
// Reads the save file into SaveData, or creates it from SaveData when it
// cannot be opened.  An unreadable file leaves SaveData as it is.
void LoadSaveData();
