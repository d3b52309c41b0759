/*
 * Keeps the save record in globals and lays it out as a 50-integer list at fixed indices. That
 * list is chained through a scrambler and stored as little-endian 32-bit words. WriteSaveFile
 * takes the output of Serialize, and ReadSaveFile produces a list that Deserialize copies back
 * into the globals. LoadSaveData ties the two directions together at start-up: it reads the file,
 * or writes the defaults when there is nothing to read. Every save goes through a temporary file
 * and a rename.
 */
#include "shell/save_data.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace SaveData {

// These defaults are what a newly created save file holds: version 1.0.0, every state 0, music
// level 5 and effect level 10.
int versionMajor = 1;
int versionMinor = 0;
int versionPatch = 0;
int skillStates[kSkillCount] = {};
int endingStates[kEndingCount] = {};
int bgmLevel = 5;
int seLevel = 10;

namespace {

// The ending block ends at 20 + 15 = 35, below the music level at 40. Index 41 is the last one a
// list of kMinimumListSize (42) guarantees.
constexpr std::size_t kVersionIndex = 0;
constexpr std::size_t kSkillIndex = 10;
constexpr std::size_t kEndingIndex = 20;
constexpr std::size_t kBgmLevelIndex = 40;
constexpr std::size_t kSeLevelIndex = 41;

}  // namespace

std::vector<int> Serialize()
{
    std::vector<int> list(kListSize, 0);
    list[kVersionIndex + 0] = versionMajor;
    list[kVersionIndex + 1] = versionMinor;
    list[kVersionIndex + 2] = versionPatch;
    for (int k = 0; k < kSkillCount; ++k) {
        list[kSkillIndex + k] = skillStates[k];
    }
    for (int k = 0; k < kEndingCount; ++k) {
        list[kEndingIndex + k] = endingStates[k];
    }
    list[kBgmLevelIndex] = bgmLevel;
    list[kSeLevelIndex] = seLevel;
    return list;
}

void Deserialize(std::vector<int> list)
{
    if (list.size() < kMinimumListSize) {
        return;
    }
    versionMajor = list[kVersionIndex + 0];
    versionMinor = list[kVersionIndex + 1];
    versionPatch = list[kVersionIndex + 2];
    for (int k = 0; k < kSkillCount; ++k) {
        skillStates[k] = list[kSkillIndex + k];
    }
    for (int k = 0; k < kEndingCount; ++k) {
        endingStates[k] = list[kEndingIndex + k];
    }
    bgmLevel = list[kBgmLevelIndex];
    seLevel = list[kSeLevelIndex];
}

}  // namespace SaveData

namespace {

// The scrambler's seed and addend; changing either makes every existing save
// file read back as other numbers.
constexpr std::uint32_t kScrambleSeed = 0x6A09E667u;
constexpr std::uint32_t kScrambleAddend = 0x3C6EF372u;

constexpr std::size_t kWordBytes = 4;

// Byte i holds bits 8i..8i+7, lowest byte first, independent of the machine's byte order.
void PutWord(std::uint32_t word, char* out)
{
    for (std::size_t i = 0; i < kWordBytes; ++i) {
        out[i] = static_cast<char>((word >> (8 * i)) & 0xFFu);
    }
}

std::uint32_t GetWord(const unsigned char* in)
{
    std::uint32_t word = 0;
    for (std::size_t i = 0; i < kWordBytes; ++i) {
        // Bytes are read as unsigned char so that a high byte never sign-extends into the other
        // bits.
        word |= std::uint32_t{in[i]} << (8 * i);
    }
    return word;
}

std::string TemporaryPathBeside(const std::string& path)
{
    return path + ".tmp";
}

// The result is true only when the open, write and flush all succeed and the close reports no
// failure as well.
bool WriteWholeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out.is_open()) {
        return false;
    }
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    const bool written = out.good();
    out.close();
    return written && !out.fail();
}

}  // namespace

std::vector<std::uint32_t> ScrambleSaveWords(const std::vector<int>& values)
{
    std::vector<std::uint32_t> words;
    words.reserve(values.size());
    std::uint32_t chain = kScrambleSeed;
    for (const int value : values) {
        // Each word depends on every earlier value: word = (previous word ^ value) + addend,
        // starting from the seed. Changing one value therefore changes its word and every later
        // one.
        chain = (chain ^ static_cast<std::uint32_t>(value)) + kScrambleAddend;
        words.push_back(chain);
    }
    return words;
}

std::vector<int> UnscrambleSaveWords(const std::vector<std::uint32_t>& words)
{
    std::vector<int> values;
    values.reserve(words.size());
    std::uint32_t previous = kScrambleSeed;
    for (const std::uint32_t word : words) {
        // Undoes one step: subtracting the addend gives previous ^ value, and XOR with the
        // previous stored word leaves value, because (S ^ v) ^ S = v.
        values.push_back(static_cast<int>(previous ^ (word - kScrambleAddend)));
        previous = word;
    }
    return values;
}

bool WriteSaveFile(const std::vector<int>& list, const std::string& path)
{
    const std::vector<std::uint32_t> words = ScrambleSaveWords(list);
    // 50 values make 200 bytes.
    std::string bytes(words.size() * kWordBytes, '\0');
    for (std::size_t i = 0; i < words.size(); ++i) {
        PutWord(words[i], &bytes[i * kWordBytes]);
    }

    const std::string temporary = TemporaryPathBeside(path);
    std::error_code error;
    if (!WriteWholeFile(temporary, bytes)) {
        std::filesystem::remove(temporary, error);
        return false;
    }
    // The rename replaces path only after the whole temporary file was written. On failure the
    // temporary file is removed and the old save stays.
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

bool ReadSaveFile(std::vector<int>& list, const std::string& path)
{
    list.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) {
        return false;
    }
    std::vector<std::uint32_t> words;
    unsigned char word[kWordBytes];
    // A short final read ends the loop, so trailing bytes that form no whole word are dropped; for
    // example, 170 bytes give 42 words.
    while (in.read(reinterpret_cast<char*>(word), kWordBytes)) {
        words.push_back(GetWord(word));
    }
    if (words.size() < SaveData::kMinimumListSize) {
        return false;
    }
    list = UnscrambleSaveWords(words);
    return true;
}

void LoadSaveData()
{
    // A file that cannot be opened counts as absent, and the current globals are written in its
    // place.
    const bool exists = std::ifstream(SaveDataPath, std::ios::binary).is_open();
    if (!exists) {
        WriteSaveFile(SaveData::Serialize(), SaveDataPath);
        return;
    }
    std::vector<int> list;
    if (ReadSaveFile(list, SaveDataPath)) {
        SaveData::Deserialize(list);
    }
}
