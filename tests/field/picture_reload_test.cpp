// Pictures that a play start or the title's entry loads are released before
// they are loaded again: the number of live pictures must not grow with
// every play.
#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "field/field_context.h"
#include "field/g_state_field.h"
#include "field/m_state_game.h"
#include "platform/kit_context.h"
#include "screens/m_state_title.h"
#include "shell/kit.h"
#include "tests/support/headless_kit.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_paths.h"

namespace {

int LivePictures()
{
    return KitHandle_Count(kit::Kit().pictureType);
}

TEST(PictureReloadTest, RepeatedPlaysAndTitleVisitsKeepThePictureCount)
{
    ASSERT_TRUE(std::filesystem::exists(std::filesystem::path(test_paths::kGameDir) / "Data"));
    const TempGameDir game(test_paths::kGameDir);
    ASSERT_TRUE(headless_kit::Start());

    CreateFieldObjects();
    mStateGame play(std::make_unique<gStateField>(nullptr));
    mStateTitle title;
    LibraryEndingId = -1;
    FieldStartScene = Scene::FreePlay;

    play.Enter();
    title.Enter();
    const int afterFirstVisit = LivePictures();
    EXPECT_GT(afterFirstVisit, 30) << "the game folder's pictures load";
    for (int visit = 2; visit <= 4; ++visit) {
        play.Enter();
        title.Enter();
        EXPECT_EQ(LivePictures(), afterFirstVisit) << "visit " << visit;
    }

    headless_kit::Stop();
}

}  // namespace
