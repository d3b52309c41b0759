// Pictures that a play start or the title's entry loads are released before
// they are loaded again: the number of live pictures must not grow with
// every play.
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include <gtest/gtest.h>
#include <unistd.h>

#include "field/field_context.h"
#include "field/g_state_field.h"
#include "field/m_state_game.h"
#include "platform/kit_context.h"
#include "screens/m_state_title.h"
#include "shell/kit.h"
#include "tests/support/headless_kit.h"
#include "tests/support/test_paths.h"

namespace {

class ScopedGameCopy {
public:
    ScopedGameCopy()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "velmiran-reload-XXXXXX").string();
        root = mkdtemp(pattern.data());
        std::filesystem::copy(test_paths::kGameDir, root, std::filesystem::copy_options::recursive);
        std::filesystem::create_directories(root / "Save");
        previous = std::filesystem::current_path();
        std::filesystem::current_path(root);
    }
    ~ScopedGameCopy()
    {
        std::error_code error;
        std::filesystem::current_path(previous, error);
        std::filesystem::remove_all(root, error);
    }
    ScopedGameCopy(const ScopedGameCopy&) = delete;
    ScopedGameCopy& operator=(const ScopedGameCopy&) = delete;

private:
    std::filesystem::path root;
    std::filesystem::path previous;
};

int LivePictures()
{
    return KitHandle_Count(kit::Kit().pictureType);
}

TEST(PictureReloadTest, RepeatedPlaysAndTitleVisitsKeepThePictureCount)
{
    ASSERT_TRUE(std::filesystem::exists(std::filesystem::path(test_paths::kGameDir) / "Data"));
    const ScopedGameCopy game;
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
