#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "shell/save_data.h"
#include "tests/support/temp_dir.h"

namespace {

std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// Every field of the record, in file order, for comparing whole records.
std::vector<int> Fields()
{
    // One value at a time: GCC 12 at -O3 misreads a range insert after the
    // list's three values as an overrun (-Warray-bounds).
    std::vector<int> fields = {SaveData::versionMajor, SaveData::versionMinor, SaveData::versionPatch};
    for (const int state : SaveData::skillStates) {
        fields.push_back(state);
    }
    for (const int state : SaveData::endingStates) {
        fields.push_back(state);
    }
    fields.push_back(SaveData::bgmLevel);
    fields.push_back(SaveData::seLevel);
    return fields;
}

// A record and the 200 bytes a save file holds for it: each word chains the
// one before through the seed 0x6A09E667 and the addend 0x3C6EF372 (modulo
// 2^32), stored little-endian.  Every save file ever written depends on it.
const unsigned char kGoldenSave[200] = {
    0xD8, 0xD9, 0x78, 0xA6, 0x4C, 0xCD, 0xE7, 0xE2, 0xC1, 0xC0, 0x56, 0x1F, 0x33, 0xB4, 0xC5, 0x5B,
    0xA5, 0xA7, 0x34, 0x98, 0x17, 0x9B, 0xA3, 0xD4, 0x89, 0x8E, 0x12, 0x11, 0xFB, 0x81, 0x81, 0x4D,
    0x6D, 0x75, 0xF0, 0x89, 0xDF, 0x68, 0x5F, 0xC6, 0x4F, 0x5C, 0xCE, 0x02, 0xC0, 0x4F, 0x3D, 0x3F,
    0x32, 0x43, 0xAC, 0x7B, 0xA2, 0x36, 0x1B, 0xB8, 0x15, 0x2A, 0x8A, 0xF4, 0x87, 0x1D, 0xF9, 0x30,
    0xF9, 0x10, 0x68, 0x6D, 0x6B, 0x04, 0xD7, 0xA9, 0xDD, 0xF7, 0x45, 0xE6, 0x4F, 0xEB, 0xB4, 0x22,
    0xBF, 0xDE, 0x23, 0x5F, 0x31, 0xD2, 0x92, 0x9B, 0xA2, 0xC5, 0x01, 0xD8, 0x14, 0xB9, 0x70, 0x14,
    0x86, 0xAC, 0xDF, 0x50, 0xF6, 0x9F, 0x4E, 0x8D, 0x68, 0x93, 0xBD, 0xC9, 0xDA, 0x86, 0x2C, 0x06,
    0x4C, 0x7A, 0x9B, 0x42, 0xBE, 0x6D, 0x0A, 0x7F, 0x30, 0x61, 0x79, 0xBB, 0xA2, 0x54, 0xE8, 0xF7,
    0x14, 0x48, 0x57, 0x34, 0x87, 0x3B, 0xC6, 0x70, 0xF7, 0x2E, 0x35, 0xAD, 0x69, 0x22, 0xA4, 0xE9,
    0xDB, 0x15, 0x13, 0x26, 0x4D, 0x09, 0x82, 0x62, 0xBF, 0xFC, 0xF0, 0x9E, 0x31, 0xF0, 0x5F, 0xDB,
    0xA8, 0xE3, 0xCE, 0x17, 0x1E, 0xD7, 0x3D, 0x54, 0x90, 0xCA, 0xAC, 0x90, 0x02, 0xBE, 0x1B, 0xCD,
    0x74, 0xB1, 0x8A, 0x09, 0xE6, 0xA4, 0xF9, 0x45, 0x58, 0x98, 0x68, 0x82, 0xCA, 0x8B, 0xD7, 0xBE,
    0x3C, 0x7F, 0x46, 0xFB, 0xAE, 0x72, 0xB5, 0x37,
};
// The record: version 1.2.3, skills 2 1 0 2 1, endings 2 0 1 0 0 2 0 0 0 0 0 0 0 1 2,
// music level 7, sound-effect level 4.
const std::vector<int> kGoldenFields = {1, 2, 3, 2, 1, 0, 2, 1, 2, 0, 1, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 1, 2, 7, 4};

const std::vector<int> kDefaultFields = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 10};

class SaveDataTest : public ::testing::Test {
protected:
    void SetUp() override { ResetToDefaults(); }
    void TearDown() override { ResetToDefaults(); }

    static void ResetToDefaults()
    {
        SaveData::Deserialize({1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                               0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 10});
    }

    TempGameDir dir;
};

TEST_F(SaveDataTest, LoadCreatesTheFileFromTheDefaultsThenReadsItBack)
{
    std::filesystem::create_directory("Save");
    LoadSaveData();
    ASSERT_EQ(ReadBytes(SaveDataPath).size(), 200u);

    SaveData::skillStates[2] = 2;
    SaveData::endingStates[14] = 1;
    SaveData::bgmLevel = 0;
    LoadSaveData();
    EXPECT_EQ(Fields(), kDefaultFields);
}

TEST_F(SaveDataTest, AKnownRecordWritesAndReadsTheKnownBytes)
{
    SaveData::versionMajor = 1;
    SaveData::versionMinor = 2;
    SaveData::versionPatch = 3;
    const int skills[] = {2, 1, 0, 2, 1};
    const int endings[] = {2, 0, 1, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 1, 2};
    std::copy(std::begin(skills), std::end(skills), SaveData::skillStates);
    std::copy(std::begin(endings), std::end(endings), SaveData::endingStates);
    SaveData::bgmLevel = 7;
    SaveData::seLevel = 4;
    const std::string golden(std::begin(kGoldenSave), std::end(kGoldenSave));

    ASSERT_TRUE(WriteSaveFile(SaveData::Serialize(), "written.dat"));
    EXPECT_EQ(ReadBytes("written.dat"), golden);

    ResetToDefaults();
    WriteBytes("stored.dat", golden);
    std::vector<int> list;
    ASSERT_TRUE(ReadSaveFile(list, "stored.dat"));
    SaveData::Deserialize(list);
    EXPECT_EQ(Fields(), kGoldenFields);
}

TEST_F(SaveDataTest, RoundTripKeepsEveryFieldAndZeroesTheGaps)
{
    SaveData::versionMajor = 3;
    SaveData::versionMinor = -7;
    SaveData::versionPatch = 2147483647;
    for (int k = 0; k < SaveData::kSkillCount; ++k) {
        SaveData::skillStates[k] = k % 3;
    }
    for (int k = 0; k < SaveData::kEndingCount; ++k) {
        SaveData::endingStates[k] = (k * 7) % 3;
    }
    SaveData::bgmLevel = 11;   // out of range values are stored as they are
    SaveData::seLevel = -1;
    const std::vector<int> written = Fields();

    ASSERT_TRUE(WriteSaveFile(SaveData::Serialize(), "round.dat"));
    ResetToDefaults();
    std::vector<int> list;
    ASSERT_TRUE(ReadSaveFile(list, "round.dat"));
    ASSERT_EQ(list.size(), 50u);
    SaveData::Deserialize(list);
    EXPECT_EQ(Fields(), written);
    for (const std::size_t gap : {3u, 9u, 15u, 19u, 35u, 39u, 42u, 49u}) {
        EXPECT_EQ(list[gap], 0) << gap;
    }
}

// Changing one field changes its stored word and every word after it, and
// nothing before it: each word carries the chain of everything before.
TEST_F(SaveDataTest, OneFieldChangesTheFileFromItsWordToTheEnd)
{
    struct Case {
        std::size_t index;
        void (*change)();
    };
    const Case cases[] = {
        {0, [] { SaveData::versionMajor = 2; }},
        {14, [] { SaveData::skillStates[4] = 1; }},
        {20, [] { SaveData::endingStates[0] = 2; }},
        {41, [] { SaveData::seLevel = 9; }},
    };
    ASSERT_TRUE(WriteSaveFile(SaveData::Serialize(), "defaults.dat"));
    const std::string defaults = ReadBytes("defaults.dat");
    for (const Case& c : cases) {
        ResetToDefaults();
        c.change();
        ASSERT_TRUE(WriteSaveFile(SaveData::Serialize(), "changed.dat"));
        const std::string changed = ReadBytes("changed.dat");
        ASSERT_EQ(changed.size(), 200u);
        for (std::size_t word = 0; word < 50; ++word) {
            const bool same = defaults.compare(word * 4, 4, changed, word * 4, 4) == 0;
            EXPECT_EQ(same, word < c.index) << "field at " << c.index << ", word " << word;
        }
    }
}

// Altering one stored word changes the value read at that index and at the
// next one, because the next word unchains from the stored word.
TEST_F(SaveDataTest, OneStoredWordChangesTwoValues)
{
    std::vector<int> original(50);
    for (int i = 0; i < 50; ++i) {
        original[i] = i * 1000 - 7;
    }
    const std::vector<std::uint32_t> words = ScrambleSaveWords(original);
    for (const std::size_t altered : {0u, 12u, 41u, 45u, 49u}) {
        std::vector<std::uint32_t> tampered = words;
        tampered[altered] ^= 0x00010000u;
        const std::vector<int> read = UnscrambleSaveWords(tampered);
        for (std::size_t i = 0; i < 50; ++i) {
            const bool expectChanged = i == altered || i == altered + 1;
            EXPECT_EQ(read[i] != original[i], expectChanged) << "altered " << altered << ", index " << i;
        }
    }
}

TEST_F(SaveDataTest, AWordPastTheFieldsChangesNoField)
{
    SaveData::endingStates[3] = 2;
    ASSERT_TRUE(WriteSaveFile(SaveData::Serialize(), "save.dat"));
    const std::vector<int> written = Fields();
    std::string bytes = ReadBytes("save.dat");
    bytes[45 * 4 + 1] ^= 0x5A;
    WriteBytes("save.dat", bytes);

    ResetToDefaults();
    std::vector<int> list;
    ASSERT_TRUE(ReadSaveFile(list, "save.dat"));
    SaveData::Deserialize(list);
    EXPECT_EQ(Fields(), written);
}

// Files the game never writes: too short to hold the levels, or longer than
// 50 words with a partial word at the end.
TEST_F(SaveDataTest, ShortAndLongFiles)
{
    std::filesystem::create_directory("Save");
    std::vector<int> source(60, 0);
    source[0] = 4;
    source[41] = 3;
    const std::vector<std::uint32_t> words = ScrambleSaveWords(source);
    std::string all;
    for (const std::uint32_t w : words) {
        for (int b = 0; b < 4; ++b) {
            all += static_cast<char>((w >> (8 * b)) & 0xFF);
        }
    }
    struct Case {
        const char* name;
        std::size_t bytes;
        bool readable;
        std::size_t words;
    };
    const Case cases[] = {
        {"empty", 0, false, 0},
        {"41 words", 41 * 4, false, 0},
        {"41 words and 3 bytes", 41 * 4 + 3, false, 0},
        {"42 words", 42 * 4, true, 42},
        {"60 words and 2 bytes", 60 * 4 + 2, true, 60},
    };
    for (const Case& c : cases) {
        WriteBytes(SaveDataPath, (all + "xx").substr(0, c.bytes));
        std::vector<int> list = {99};
        EXPECT_EQ(ReadSaveFile(list, SaveDataPath), c.readable) << c.name;
        EXPECT_EQ(list.size(), c.words) << c.name;

        ResetToDefaults();
        SaveData::bgmLevel = 7;
        LoadSaveData();
        EXPECT_EQ(SaveData::bgmLevel, c.readable ? 0 : 7) << c.name;
        EXPECT_EQ(SaveData::seLevel, c.readable ? 3 : 10) << c.name;
        EXPECT_EQ(SaveData::versionMajor, c.readable ? 4 : 1) << c.name;
        // An unreadable file is left as it was, not replaced by the defaults.
        EXPECT_EQ(ReadBytes(SaveDataPath).size(), c.bytes) << c.name;
    }
}

TEST_F(SaveDataTest, AFailedWriteLeavesTheOldFileIntactAndReportsFalse)
{
    std::filesystem::create_directory("Save");
    SaveData::endingStates[5] = 2;
    ASSERT_TRUE(WriteSaveFile(SaveData::Serialize(), SaveDataPath));
    const std::string before = ReadBytes(SaveDataPath);

    // The temporary file beside the save cannot be made.
    std::filesystem::create_directory(std::string(SaveDataPath) + ".tmp");
    SaveData::endingStates[5] = 0;
    EXPECT_FALSE(WriteSaveFile(SaveData::Serialize(), SaveDataPath));
    EXPECT_EQ(ReadBytes(SaveDataPath), before);

    // No "Save" directory: nothing is written and nothing is created.
    EXPECT_FALSE(WriteSaveFile(SaveData::Serialize(), "Missing/savedata.dat"));
    EXPECT_FALSE(std::filesystem::exists("Missing"));
}

TEST_F(SaveDataTest, WithoutASaveDirectoryTheGameRunsOnTheValuesInMemory)
{
    SaveData::seLevel = 4;
    LoadSaveData();
    EXPECT_EQ(SaveData::seLevel, 4);
    EXPECT_FALSE(std::filesystem::exists("Save"));
}

// The record as the program starts: a first run creates the save file from
// these values.
TEST(SaveRecordAtStart, AFirstRunSavesTheDefaults)
{
    const TempGameDir dir(GameFolder::EmptySave);
    LoadSaveData();
    std::vector<int> list;
    ASSERT_TRUE(ReadSaveFile(list, SaveDataPath));
    std::vector<int> expected(50, 0);
    expected[0] = 1;     // version 1.0.0
    expected[40] = 5;    // music level
    expected[41] = 10;   // sound-effect level
    EXPECT_EQ(list, expected);
}

}  // namespace
