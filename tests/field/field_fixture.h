// The play world built once for the field tests, in a temporary game folder
// that is the working directory while a test runs (the save file lands
// there).  The folder holds no data, so every picture loads as -1.
#pragma once

#include <filesystem>
#include <string>
#include <system_error>

#include <gtest/gtest.h>
#include <unistd.h>

#include "field/field_context.h"
#include "shell/save_data.h"

class FieldTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        const ScopedGameDir dir;
        CreateFieldObjects();
    }

    void SetUp() override
    {
        dir = std::make_unique<ScopedGameDir>();
        ResetSaveRecord();
    }

    void TearDown() override { dir.reset(); }

    static void ResetSaveRecord()
    {
        for (int& state : SaveData::skillStates) {
            state = SaveData::kStateLocked;
        }
        for (int& state : SaveData::endingStates) {
            state = SaveData::kStateLocked;
        }
    }

    class ScopedGameDir {
    public:
        ScopedGameDir()
        {
            std::string pattern = (std::filesystem::temp_directory_path() / "velmiran-field-XXXXXX").string();
            root = mkdtemp(pattern.data());
            std::filesystem::create_directory(root / "Save");
            previous = std::filesystem::current_path();
            std::filesystem::current_path(root);
        }
        ~ScopedGameDir()
        {
            std::error_code error;
            std::filesystem::current_path(previous, error);
            std::filesystem::remove_all(root, error);
        }
        ScopedGameDir(const ScopedGameDir&) = delete;
        ScopedGameDir& operator=(const ScopedGameDir&) = delete;

        std::filesystem::path root;
        std::filesystem::path previous;
    };

    std::unique_ptr<ScopedGameDir> dir;
};
