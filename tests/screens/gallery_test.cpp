/*
 * Drives the ending gallery screen headlessly and checks what it draws, what it sounds and where
 * it sends the player. The fixture writes flat single-colour pictures for the window, every
 * thumbnail and the lock. The rendered back buffer therefore shows by one pixel which picture a
 * cell got, and dark pixels can only come from drawn text. Enter puts the chosen ending states
 * into the save file only and starts from a dark screen. FadeIn then runs the 16 frames the
 * gallery needs before it takes input. The last test checks the LibraryEntries table text without
 * any screen.
 */
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/headless.h"
#include "screens/gl_state_selection.h"
#include "screens/library_entry.h"
#include "screens/m_state_gallary.h"
#include "shell/save_data.h"
#include "shell/screen_fade.h"
#include "tests/screens/screens_fixture.h"

namespace {

// None of these colours counts as dark for DarkPixels: white and grey have every channel at or
// above 0x60, and the green's green channel is 0xC0, so only drawn text adds dark pixels.
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kThumbnailGreen = 0x00C000;
constexpr std::uint32_t kLockGrey = 0x808080;
// Away from every cell, the Return button and the description.
constexpr int kRestX = 790;
constexpr int kRestY = 590;
// Length in frames of both the gallery's fade in and its fade out.
constexpr int kFadeFrames = 16;

using EndingStates = std::vector<std::pair<int, int>>;   // ending, state

using Screen = std::vector<std::uint32_t>;

// Counts pixels in the half-open rectangle [left, right) x [top, bottom) whose red, green and blue
// are all below 0x60; an empty rectangle gives 0.
int DarkPixels(const Screen& screen, int left, int top, int right, int bottom)
{
    int dark = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            // The back buffer is row-major, 800 pixels per row; y is widened before the multiply
            // and nothing checks bounds, so callers keep the rectangle on screen.
            const std::uint32_t pixel = screen[static_cast<std::size_t>(y) * 800 + x];
            if (((pixel >> 16) & 0xFF) < 0x60 && ((pixel >> 8) & 0xFF) < 0x60 && (pixel & 0xFF) < 0x60) {
                ++dark;
            }
        }
    }
    return dark;
}

// Looks right of x + 105 inside the cell for any dark pixel; over the flat pictures that can only
// be the title text.
bool TitleShown(const Screen& screen, int id)
{
    const int x = kGalleryCells[id].x;
    const int y = kGalleryCells[id].y;
    return DarkPixels(screen, x + 105, y + 15, x + 220, y + 80) > 0;
}

// Reads the buffer itself and checks the strip along the bottom of the window where a hovered
// ending's description goes.
bool DescriptionShown()
{
    return DarkPixels(headless::ReadBackBuffer(), 55, 528, 760, 600) > 0;
}

// Centre of a 220 by 80 cell measured from its top-left corner in kGalleryCells, far enough from
// every edge that a click there cannot land in a neighbour or a gap.
int CellCentreX(int id)
{
    return kGalleryCells[id].x + 110;
}

int CellCentreY(int id)
{
    return kGalleryCells[id].y + 40;
}

class GalleryTest : public ScreensTest {
protected:
    // Every picture the gallery shows exists before the gallery object is made.
    void SetUp() override
    {
        ScreensTest::SetUp();
        WritePicture("Data/SystemFiles/LibraryWindow.png", 800, 600, kWhite);
        for (const LibraryEntry& entry : LibraryEntries) {
            WritePicture(entry.thumbnailPath, 100, 80, kThumbnailGreen);
        }
        WritePicture("Data/SystemFiles/LibraryData/ThumbnailLock.png", 220, 80, kLockGrey);
        gallery = std::make_unique<mStateGallary>();
    }

    // The states reach the grid only through the save file, which it reads
    // on entry.  The gallery is entered from a dark screen, as after the
    // title's fade out.
    void Enter(const EndingStates& states)
    {
        // Clearing first means only the listed endings carry a state.
        ResetSaveRecord();
        for (const auto& [ending, state] : states) {
            // A later pair for the same ending overwrites an earlier one.
            SaveData::endingStates[ending] = state;
        }
        ASSERT_TRUE(WriteSaveFile(SaveData::Serialize(), SaveDataPath));
        // Cleared again after writing, so a seen ending can reach the grid only through the file
        // the gallery reads on entry.
        ResetSaveRecord();
        ScreenFade::brightness = 0;
        gallery->Enter();
    }

    // Frames with the mouse at rest until the gallery answers something
    // other than itself; the number of frames is the fade's length.
    int FramesUntilLeaving(SceneId& answer)
    {
        // Gives up after 100 frames and returns -1, which fails any comparison with a real fade
        // length.
        for (int frame = 1; frame <= 100; ++frame) {
            // Assigned every frame, so on return answer holds the scene the gallery left for.
            answer = MoveTo(*gallery, kRestX, kRestY);
            if (answer != Scene::Gallery) {
                return frame;
            }
        }
        return -1;
    }

    void FadeIn()
    {
        for (int frame = 1; frame <= kFadeFrames; ++frame) {
            EXPECT_EQ(MoveTo(*gallery, kRestX, kRestY), Scene::Gallery);
        }
        // Sixteen resting frames at brightness steps up from 0 must end in the running phase at
        // full brightness.
        ASSERT_EQ(gallery->phase, mStateGallary::kRunning) << "a fade in from black takes 16 frames";
        EXPECT_EQ(ScreenFade::brightness, 255);
    }

    // Made fresh in every SetUp, so no phase or hover carries over between tests.
    std::unique_ptr<mStateGallary> gallery;
};

struct ClickRow {
    const char* name;
    EndingStates states;   // on disk when the gallery is entered
    // Ending id whose cell centre is clicked once the fade in is done.
    int clicked;
    Sounds sounds;
    // Whether the click must set up a replay and then fade out to the game.
    bool replays;
};

// The first two replaying rows show that both a new and an announced state count as seen. The last
// row shows a lock is refused even when its neighbours on either side are seen.
const ClickRow kClickRows[] = {
    {"nothing seen: a cell only sounds the error", {}, 0, {"error"}, false},
    {"a newly seen ending replays", {{4, SaveData::kStateNew}}, 4, {"enter"}, true},
    {"an announced ending replays", {{0, SaveData::kStateAnnounced}, {14, SaveData::kStateAnnounced}}, 14,
     {"enter"}, true},
    {"an unseen ending beside seen ones is refused", {{3, SaveData::kStateAnnounced}, {4, SaveData::kStateNew}}, 5,
     {"error"}, false},
};

TEST_F(GalleryTest, SeenEndingsShowAndReplayUnseenOnesAreLockedAndRefused)
{
    for (const ClickRow& row : kClickRows) {
        SCOPED_TRACE(row.name);
        // Sentinels reset per row, so a refused click shows as -1 and FreePlay left untouched.
        LibraryEndingId = -1;
        FieldStartScene = Scene::FreePlay;
        Enter(row.states);
        FadeIn();

        const Screen screen = headless::ReadBackBuffer();
        for (const LibraryEntry& entry : LibraryEntries) {
            // The expectation comes from IsEndingSeen, asked after the gallery's Enter, not from
            // the row.
            const bool seen = IsEndingSeen(entry.id);
            // The pixel five in from the cell's top-left corner is green for a drawn thumbnail and
            // grey for the lock.
            const std::size_t corner = static_cast<std::size_t>(kGalleryCells[entry.id].y + 5) * 800 + kGalleryCells[entry.id].x + 5;
            EXPECT_EQ(screen[corner], seen ? kThumbnailGreen : kLockGrey) << "ending " << entry.id;
            EXPECT_EQ(TitleShown(screen, entry.id), seen) << "ending " << entry.id;
        }

        // Even a click that starts a replay answers Gallery; the scene changes only when the fade
        // out ends.
        EXPECT_EQ(ClickAt(*gallery, CellCentreX(row.clicked), CellCentreY(row.clicked)), Scene::Gallery);
        EXPECT_EQ(TakeSystemSounds(), row.sounds);
        // A refused click leaves the phase, the replay id and the start scene as they were.
        if (!row.replays) {
            EXPECT_EQ(gallery->phase, mStateGallary::kRunning);
            EXPECT_EQ(LibraryEndingId, -1);
            EXPECT_EQ(FieldStartScene, Scene::FreePlay);
            continue;
        }
        EXPECT_EQ(LibraryEndingId, row.clicked);
        EXPECT_EQ(FieldStartScene, Scene::Replay);
        SceneId answer = Scene::Gallery;
        // The replay leaves in exactly the 16th frame of the fade, answering Game at brightness 0
        // and with no further sound.
        EXPECT_EQ(FramesUntilLeaving(answer), kFadeFrames);
        EXPECT_EQ(answer, Scene::Game);
        EXPECT_EQ(ScreenFade::brightness, 0);
        EXPECT_TRUE(TakeSystemSounds().empty());
    }
}

struct HoverStep {
    const char* name;
    int x;
    int y;
    // Ending id under the mouse, -1 for none.
    int hovered;
    bool cursorSound;
    bool description;
};

// Ending 0 seen, ending 1 not; cell 0 spans x 40..260, y 60..140.
const HoverStep kHoverSteps[] = {
    {"onto a seen ending", 100, 100, 0, true, true},
    {"staying on it", 120, 110, 0, false, true},
    {"its right edge still belongs to it", 260, 140, 0, false, true},
    {"into the gap beside it", 261, 100, -1, false, false},
    {"back onto the same ending", 259, 100, 0, true, true},
    {"onto an unseen ending", 300, 100, 1, true, false},
    {"into the gap below the grid", 300, 495, -1, false, false},
};

// Hovered cleared to -1 in the gap, so coming back onto ending 0 counts as a new entry and sounds
// the cursor again. Pixel 260 still belongs to cell 0, and 261 does not.
TEST_F(GalleryTest, HoverSoundsOnEveryNewEntryAndDescribesSeenEndingsOnly)
{
    Enter({{0, SaveData::kStateAnnounced}});
    FadeIn();
    // Drops whatever the fade in sounded, so each step sees only its own sounds.
    TakeSystemSounds();
    for (const HoverStep& step : kHoverSteps) {
        SCOPED_TRACE(step.name);
        EXPECT_EQ(MoveTo(*gallery, step.x, step.y), Scene::Gallery);
        EXPECT_EQ(gallery->Selection().hovered, step.hovered);
        EXPECT_EQ(TakeSystemSounds(), step.cursorSound ? Sounds{"cursor"} : Sounds{});
        EXPECT_EQ(DescriptionShown(), step.description);
    }
}

struct LeaveRow {
    const char* name;
    // Chooses which way the test leaves, per the row.
    bool rightClick;   // otherwise the Return button
};

const LeaveRow kLeaveRows[] = {
    {"a right click", true},
    {"the Return button", false},
};

TEST_F(GalleryTest, ReturnAndRightClickFadeOutToTheTitleAndTheFadesTakeNoInput)
{
    for (const LeaveRow& row : kLeaveRows) {
        SCOPED_TRACE(row.name);
        Enter({{0, SaveData::kStateAnnounced}});
        // While fading in, neither hovering nor clicking a seen ending does
        // anything.
        EXPECT_EQ(ClickAt(*gallery, CellCentreX(0), CellCentreY(0)), Scene::Gallery);
        EXPECT_TRUE(TakeSystemSounds().empty());
        EXPECT_EQ(gallery->Selection().hovered, -1);
        EXPECT_EQ(LibraryEndingId, -1);
        // Starts at 3 because the click above used frames 1 and 2 of the 16-frame fade in.
        for (int frame = 3; frame <= kFadeFrames; ++frame) {
            EXPECT_EQ(MoveTo(*gallery, kRestX, kRestY), Scene::Gallery);
        }
        ASSERT_EQ(gallery->phase, mStateGallary::kRunning);
        // (725, 35) lies on the Return button; either way of leaving only starts the fade out.
        const SceneId clicked = row.rightClick ? RightClick(*gallery) : ClickAt(*gallery, 725, 35);
        EXPECT_EQ(clicked, Scene::Gallery);
        EXPECT_EQ(TakeSystemSounds(), Sounds{"enter"});

        // A click on a seen ending while fading out does nothing either.
        EXPECT_EQ(ClickAt(*gallery, CellCentreX(0), CellCentreY(0)), Scene::Gallery);
        EXPECT_TRUE(TakeSystemSounds().empty());
        EXPECT_EQ(LibraryEndingId, -1);
        SceneId answer = Scene::Gallery;
        // The two frames of the ignored click on ending 0 are already part of the 16-frame fade
        // out.
        const int framesSoFar = 2;
        EXPECT_EQ(FramesUntilLeaving(answer) + framesSoFar, kFadeFrames);
        EXPECT_EQ(answer, Scene::Title);
    }
}

TEST(LibraryEntriesTest, TitlesNameTheEndingPlaceAndUrgeWithOnePercentSign)
{
    // Fifteen endings, ids 0 to 14.
    ASSERT_EQ(LibraryEntries.size(), 15u);
    // "END1:\n   - 場所:自宅\n   - 便意:95%%"
    EXPECT_EQ(LibraryEntries[0].title, "END1:\n   - \x8F\xEA\x8F\x8A:\x8E\xA9\x91\xEE\n   - \x95\xD6\x88\xD3:95%%");
    EXPECT_EQ(LibraryEntries[14].thumbnailPath, "Data/SystemFiles/LibraryData/Thumbnail14.png");
    for (const LibraryEntry& entry : LibraryEntries) {
        SCOPED_TRACE(entry.id);
        const std::string& title = entry.title;
        // rfind with position 0 only matches at the start, so this is a prefix test; id 0 must
        // start with "END1:" and a newline.
        EXPECT_EQ(title.rfind("END" + std::to_string(entry.id + 1) + ":\n", 0), 0u);
        EXPECT_EQ(title.substr(title.size() - 2), "%%");
        // Since the title ends in "%%", the first '%' at size - 2 means those two are the only
        // percent characters.
        EXPECT_EQ(title.find('%'), title.size() - 2) << "no other percent sign";
        // Description length in bytes lies between 77 and 162 inclusive.
        EXPECT_GE(entry.description.size(), 77u);
        EXPECT_LE(entry.description.size(), 162u);
        EXPECT_EQ(entry.description.find('%'), std::string::npos);
        EXPECT_EQ(entry.description.rfind("\x97M\x93\xE2", 0), 0u) << "the first sentence names the heroine";
    }
}

}  // namespace
