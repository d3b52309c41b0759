// The world commands on the play world the field builds, not on a stand-in:
// what a script changes is what the play then runs on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "field/field_context.h"
#include "field/heroin.h"
#include "field/information_window.h"
#include "field/object_manager.h"
#include "script/command_creators.h"
#include "script/event_file_loader.h"
#include "script/script_world.h"
#include "tests/support/temp_dir.h"

namespace {

bool RunOnce(const std::string& line)
{
    SplitCommandLine(line);
    std::vector<std::shared_ptr<CommandBase>> made;
    CreateCommands(CommandTokens, made);
    EXPECT_EQ(made.size(), 1u) << line;
    return !made.empty() && made[0]->Execute();
}

class FieldScriptWorldTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterCommandCreators();
        CommandSpeed = 1;
        CreateFieldObjects();
        ResetField();
    }
    void TearDown() override { SetScriptWorld(nullptr); }

    TempGameDir dir{GameFolder::EmptySave};
};

// One speed reaches the scroll, the heroine's walk and the distance gauge.
TEST_F(FieldScriptWorldTest, AWalkingSpeedReachesItsThreeFields)
{
    EXPECT_TRUE(RunOnce("<ChgSpd>,7,7,0,1"));
    EXPECT_EQ(FieldContext::objectManager->scrollMultiplier, 7);
    EXPECT_EQ(FieldContext::heroin->walkSpeed, 7);
    EXPECT_EQ(FieldContext::informationWindow->activeGauge.speed, 7);
}

// The layer and the destination change together; a destination left keeps
// the distance travelled towards it.
TEST_F(FieldScriptWorldTest, ALayerChangeMovesLayerAndDestination)
{
    InformationWindow& window = *FieldContext::informationWindow;
    window.activeGauge.travelled = 1234;
    EXPECT_TRUE(RunOnce("<ChgLyrID>,3"));
    EXPECT_EQ(FieldContext::objectManager->currentLayer, 3);
    EXPECT_EQ(window.currentDestination, 3);
    EXPECT_EQ(window.activeGauge.travelled, 0);

    EXPECT_TRUE(RunOnce("<ChgLyrID>,0"));
    EXPECT_EQ(FieldContext::objectManager->currentLayer, 0);
    EXPECT_EQ(window.currentDestination, 0);
    EXPECT_EQ(window.activeGauge.travelled, 1234);
}

}  // namespace
