// The play world built once for the field tests, in a temporary game folder
// that is the working directory while a test runs (the save file lands
// there).  The folder holds no data, so every picture loads as -1.
#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "field/field_context.h"
#include "shell/save_data.h"
#include "tests/support/temp_dir.h"

class FieldTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        const TempGameDir dir(GameFolder::EmptySave);
        CreateFieldObjects();
    }

    void SetUp() override
    {
        dir = std::make_unique<TempGameDir>(GameFolder::EmptySave);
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

    std::unique_ptr<TempGameDir> dir;
};
