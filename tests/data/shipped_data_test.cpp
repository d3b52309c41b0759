// The data set the build assembles, read the way the game reads it.  The
// game skips a list line with a wrong field count, a condition that does not
// parse and a command line that no creator takes, all without a word, so a
// typing slip in the data would only show as a play that goes astray; here
// every such line is an error.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "script/command_creators.h"
#include "script/condition_parser.h"
#include "script/event_file_loader.h"
#include "shell/list_file.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_paths.h"

namespace {

using Fields = std::vector<std::string>;
using Problems = std::vector<std::string>;

constexpr const char* kEventList = "Data/Event/EventFileList.txt";

// Every list and the field that names a file, with the folder the name is in.
struct NamingList {
    const char* path;
    std::size_t fields;
    std::size_t fileField;
    const char* folder;
};

const NamingList kNamingLists[] = {
    {"Data/BGM/BGMList.txt", 2, 1, "Data/BGM/"},
    {"Data/Sound/SoundFileList.txt", 2, 1, "Data/Sound/"},
    {"Data/FaceGraphic/FaceGraphicList.txt", 2, 1, ""},
    {"Data/Animation/AnimationList.txt", 5, 2, ""},
    {"Data/SystemFiles/TrafficLight/AnimationList.txt", 5, 2, ""},
    {"Data/Object/ObjectList.csv", 14, 4, ""},
    {kEventList, 1, 0, ""},
};

// A picture cut into equal cells: the size its list line gives it.
struct Sheet {
    std::string path;
    int cellWidth;
    int cellHeight;
    int columns;
    int rows;
};

int Number(const std::string& field)
{
    return std::atoi(field.c_str());
}

// The lists that give their pictures' cells: the heroine's sheets (360 x 360
// cells), the traffic light's (80 x 130), the scenery (its own cell size,
// cells in one row) and the faces, one 125 x 126 picture each.
struct SheetList {
    const char* path;
    std::size_t fields;
    std::function<Sheet(const Fields&)> sheet;
};

const SheetList kSheetLists[] = {
    {"Data/Animation/AnimationList.txt", 5,
     [](const Fields& f) { return Sheet{f[2], 360, 360, Number(f[3]), Number(f[4])}; }},
    {"Data/SystemFiles/TrafficLight/AnimationList.txt", 5,
     [](const Fields& f) { return Sheet{f[2], 80, 130, Number(f[3]), Number(f[4])}; }},
    {"Data/Object/ObjectList.csv", 14,
     [](const Fields& f) { return Sheet{f[4], Number(f[5]), Number(f[6]), Number(f[7]), 1}; }},
    {"Data/FaceGraphic/FaceGraphicList.txt", 2, [](const Fields& f) { return Sheet{f[1], 125, 126, 1, 1}; }},
};

// Width and height from a PNG file's header; 0 x 0 when it is none.
std::pair<int, int> PngSize(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!in || !std::equal(std::begin(signature), std::end(signature), header) ||
        std::string(reinterpret_cast<const char*>(header + 12), 4) != "IHDR") {
        return {0, 0};
    }
    const auto word = [&header](int at) {
        return static_cast<int>(std::uint32_t{header[at]} << 24 | std::uint32_t{header[at + 1]} << 16 |
                                std::uint32_t{header[at + 2]} << 8 | std::uint32_t{header[at + 3]});
    };
    return {word(16), word(20)};
}

// Every record line of a list, wrong field counts included.
std::vector<Fields> Records(const char* path)
{
    std::vector<Fields> records;
    ListFile list(path);
    std::string line;
    while (list.NextLine(line)) {
        records.push_back(SplitListFields(line));
    }
    return records;
}

bool Exists(const std::string& path)
{
    return std::filesystem::is_regular_file(path);
}

// The test reads the assembled game folder in place, as the game would.
class ShippedDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(std::filesystem::exists(std::filesystem::path(test_paths::kGameDir) / "Data"))
            << "the game folder is assembled by the build";
        gameFolder = std::make_unique<ScopedCurrentDir>(test_paths::kGameDir);
    }

    std::unique_ptr<ScopedCurrentDir> gameFolder;
};

TEST_F(ShippedDataTest, EveryListLineNamesAFileThatExists)
{
    for (const NamingList& list : kNamingLists) {
        SCOPED_TRACE(list.path);
        ASSERT_TRUE(Exists(list.path));
        Problems problems;
        for (const Fields& fields : Records(list.path)) {
            if (fields.size() != list.fields) {
                problems.push_back("fields: " + std::to_string(fields.size()));
            } else if (!Exists(list.folder + fields[list.fileField])) {
                problems.push_back("missing: " + fields[list.fileField]);
            }
        }
        EXPECT_EQ(problems, Problems{});
    }
}

TEST_F(ShippedDataTest, EveryPictureHasTheSizeOfItsCells)
{
    for (const SheetList& list : kSheetLists) {
        SCOPED_TRACE(list.path);
        Problems problems;
        int sheets = 0;
        for (const Fields& fields : Records(list.path)) {
            if (fields.size() != list.fields) {
                continue;   // the list check above reports it
            }
            const Sheet sheet = list.sheet(fields);
            const auto [width, height] = PngSize(sheet.path);
            if (width != sheet.cellWidth * sheet.columns || height != sheet.cellHeight * sheet.rows) {
                problems.push_back(sheet.path + " is " + std::to_string(width) + " x " + std::to_string(height));
            }
            ++sheets;
        }
        EXPECT_EQ(problems, Problems{});
        EXPECT_GT(sheets, 0);
    }
}

// What a line of an event file is, read as the loader reads it.
class EventLineCheck {
public:
    EventLineCheck() { RegisterCommandCreators(); }

    // The problem with a line, or an empty text.
    std::string Check(const std::string& line)
    {
        if (ParseSectionHeader(line)) {
            if (!EventSectionFlags.name && !EventSectionFlags.attribute && !EventSectionFlags.condition &&
                !EventSectionFlags.commands) {
                return "a header of no section";
            }
            return {};
        }
        if (EventSectionFlags.name) {
            return {};
        }
        if (EventSectionFlags.attribute) {
            return line == "serial" || line == "parallel" ? std::string() : "neither serial nor parallel";
        }
        if (EventSectionFlags.condition) {
            std::shared_ptr<BinaryOperatorBase> condition;
            if (!ParseCondition(line, condition)) {
                return "no condition";
            }
            ++conditions;
            return {};
        }
        if (EventSectionFlags.commands) {
            return CheckCommand(line);
        }
        return "outside every section";
    }

    // A new file: no section, no condition and no command yet.
    void Restart()
    {
        EventSectionFlags = SectionFlags{};
        conditions = 0;
        commandsSoFar = 0;
    }

    int Conditions() const { return conditions; }

private:
    std::string CheckCommand(const std::string& line)
    {
        SplitCommandLine(line);
        std::vector<std::shared_ptr<CommandBase>> made;
        CreateCommands(CommandTokens, made);
        commandsSoFar += made.size();
        const bool waitLine = std::regex_match(CommandTokens[0], waitTag) && CommandTokens.size() == 2;
        if (made.size() == 1 && !waitLine) {
            return {};
        }
        if (made.empty() && waitLine) {
            const bool afterCommand = std::regex_match(CommandTokens[1], forCommand);
            return !afterCommand || commandsSoFar > 0 ? std::string() : "a wait for no command";
        }
        return made.empty() ? "no command" : std::to_string(made.size()) + " commands";
    }

    const std::regex waitTag{".*<wt>.*"};
    const std::regex forCommand{".*cmd.*"};
    int conditions = 0;
    std::size_t commandsSoFar = 0;
};

TEST_F(ShippedDataTest, EveryEventLineIsAConditionOrACommand)
{
    EventLineCheck check;
    int files = 0;
    for (const Fields& fields : Records(kEventList)) {
        const std::string& path = fields[0];
        SCOPED_TRACE(path);
        ListFile file(path.c_str());
        ASSERT_TRUE(file.IsOpen());
        check.Restart();
        Problems problems;
        std::string line;
        while (file.NextLine(line)) {
            const std::string problem = check.Check(line);
            if (!problem.empty()) {
                problems.push_back(problem + ": " + line);
            }
        }
        EXPECT_EQ(problems, Problems{});
        EXPECT_GT(check.Conditions(), 0) << "an event without conditions starts at once in every play";
        ++files;
    }
    EXPECT_GT(files, 0);
}

}  // namespace
