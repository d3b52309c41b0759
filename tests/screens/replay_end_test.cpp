// The end of a replay as the frame loop runs it: the game scene hands over
// to the gallery, whose Return button lies under the replay's x32 button.
#include <cstdint>

#include <gtest/gtest.h>

#include "field/field_context.h"
#include "platform/headless.h"
#include "screens/game_startup.h"
#include "shell/kit.h"
#include "shell/save_data.h"
#include "shell/scene_container.h"
#include "shell/screen_fade.h"
#include "tests/screens/screens_fixture.h"
#include "tests/support/screen_check.h"

namespace {

constexpr std::uint32_t kBackground = 0xFFFFFF;
constexpr std::uint32_t kReturnBlue = 0x0000C0;
// Inside the replay's x32 button (690..730, 20..60) and the gallery's Return
// button (710..740, 20..50), clear of the auto toggle at 730.
constexpr int kOverBothX = 715;
constexpr int kOverBothY = 35;

class ReplayEndTest : public ScreensTest {
protected:
    // One frame of the frame loop: the answer, and the scene it names made
    // current and entered when it is another one.
    SceneId Follow(SceneId answer)
    {
        StateBase* const next = FindScene(scenes, answer);
        if (next != nullptr && next != current) {
            next->Enter();
            current = next;
        }
        return answer;
    }

    SceneId HeldFrame() { return Follow(Frame(*current)); }

    SceneTable scenes;
    StateBase* current = nullptr;
};

TEST_F(ReplayEndTest, AReplayEndedAtX32ShowsTheGalleryWhoseReturnTakesOnlyAFreshPress)
{
    WritePicture("Data/SystemFiles/LibraryWindow.png", 800, 600, kBackground);
    WritePicture("Data/SystemFiles/Return.png", 30, 30, kReturnBlue);
    SaveData::endingStates[6] = SaveData::kStateAnnounced;
    ASSERT_TRUE(WriteSaveFile(SaveData::Serialize(), SaveDataPath));
    FillSceneTable(scenes);
    FieldStartScene = Scene::Replay;
    LibraryEndingId = 6;
    current = FindScene(scenes, Scene::Game);
    current->Enter();

    EXPECT_EQ(Follow(MoveTo(*current, kOverBothX, kOverBothY)), Scene::Game);
    headless::PushMouseButton(MOUSE_LEFT, true, kOverBothX, kOverBothY);
    EXPECT_EQ(HeldFrame(), Scene::Game);
    EXPECT_EQ(FieldContext::speed, 32);
    EXPECT_EQ(TakeSystemSounds(), Sounds{"back"});

    // The script ends the replay while the press on x32 is still held.
    FieldContext::runOver = true;
    EXPECT_EQ(HeldFrame(), Scene::Gallery);
    for (int frame = 1; frame <= 20; ++frame) {
        ASSERT_EQ(HeldFrame(), Scene::Gallery) << "the held press is no click on Return";
    }
    EXPECT_TRUE(TakeSystemSounds().empty());
    EXPECT_EQ(ScreenFade::brightness, 255) << "the gallery fades in from the replay's full brightness";
    EXPECT_TRUE(screen_check::CornerAt(710, 20, kReturnBlue));
    EXPECT_EQ(headless::ReadBackBufferPixel(700, 30), kBackground) << "the play row is gone";

    // A fresh press leaves through a fade of 16 frames at speed 1 again.
    EXPECT_EQ(ClickAt(*current, kOverBothX, kOverBothY), Scene::Gallery);
    EXPECT_EQ(TakeSystemSounds(), Sounds{"enter"});
    int frames = 0;
    SceneId answer = Scene::Gallery;
    while (answer == Scene::Gallery && frames < 100) {
        answer = MoveTo(*current, kOverBothX, kOverBothY);
        ++frames;
    }
    EXPECT_EQ(answer, Scene::Title);
    EXPECT_EQ(frames, 16);
}

}  // namespace
