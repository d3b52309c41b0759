// The pause menu as the game holds it: inside the field of the game scene,
// opened by the play's pause button.
#include <gtest/gtest.h>

#include "screens/game_startup.h"
#include "shell/save_data.h"
#include "shell/scene_container.h"
#include "shell/screen_fade.h"
#include "tests/screens/screens_fixture.h"

namespace {

struct PathRow {
    const char* name;
    SceneId playScene;
    int endingId;        // LibraryEndingId of the play
    int pauseButtonY;    // the play's button row
    SceneId leftFor;
};

// The pause button sits at x 495 in both plays, on the button row at y 135 in a free play and y 35
// in a replay.
const PathRow kPathRows[] = {
    {"a free play returns to the title", Scene::FreePlay, -1, 135, Scene::Title},
    {"a replay returns to the Library", Scene::Replay, 6, 35, Scene::Gallery},
};

class PausePathTest : public ScreensTest {};

TEST_F(PausePathTest, ThePauseButtonOpensTheMenuWhichResumesAndLeavesThePlay)
{
    SceneTable scenes;
    // Every scene is built and the game scene looked up by id, as the frame loop would hold them.
    FillSceneTable(scenes);
    StateBase& game = *FindScene(scenes, Scene::Game);
    for (const PathRow& row : kPathRows) {
        SCOPED_TRACE(row.name);
        FieldStartScene = row.playScene;
        LibraryEndingId = row.endingId;
        // Entered per row after the globals are set, so each play starts as that kind of play.
        game.Enter();
        EXPECT_EQ(MoveTo(game, 700, 500), Scene::Game);

        EXPECT_EQ(ClickAt(game, 495, row.pauseButtonY), Scene::Game);
        EXPECT_EQ(TakeSystemSounds(), Sounds{"enter"});
        // The pause menu lives inside the game scene, so even resuming answers Game.
        EXPECT_EQ(RightClick(game), Scene::Game);
        EXPECT_EQ(TakeSystemSounds(), Sounds{"back"}) << "the pause menu resumed the play";

        EXPECT_EQ(ClickAt(game, 495, row.pauseButtonY), Scene::Game);
        // (120, 275) opens the return confirmation, and (410, 255) then confirms it.
        EXPECT_EQ(ClickAt(game, 120, 275), Scene::Game);
        EXPECT_EQ(TakeSystemSounds(), Sounds{"enter"}) << "the return confirmation opened";
        // The game answers the scene to leave for directly, already faded to brightness 0.
        EXPECT_EQ(ClickAt(game, 410, 255), row.leftFor);
        EXPECT_EQ(ScreenFade::brightness, 0);
    }
}

}  // namespace
