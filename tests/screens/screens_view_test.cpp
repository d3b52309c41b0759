// What the screens show, read from the back buffer: each screen's frame must
// equal the kit's own drawing of the expected pictures and texts at their
// expected places, with small pictures of their own colours standing in for
// the art; the texts the screens hold are checked byte for byte.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>

#include <gtest/gtest.h>

#include "field/field_context.h"
#include "field/pause_button.h"
#include "platform/headless.h"
#include "screens/f_state_pause_main.h"
#include "screens/gl_state_selection.h"
#include "screens/library_entry.h"
#include "screens/m_state_gallary.h"
#include "screens/m_state_logo.h"
#include "screens/m_state_title.h"
#include "screens/notice_texts.h"
#include "screens/p_state_return_title.h"
#include "screens/p_state_setting.h"
#include "script/chara_message_window.h"
#include "shell/font_handles.h"
#include "shell/kit.h"
#include "shell/save_data.h"
#include "shell/screen_fade.h"
#include "shell/sound_table.h"
#include "tests/screens/screens_fixture.h"
#include "tests/support/screen_check.h"

namespace {

using screen_check::CornerAt;

// One step of an expected frame: a picture file drawn at a place, a text
// in a colour and size of the M+ 1p medium face, or a blend mode.
struct Step {
    // For Blend, x and y carry the blend mode and its parameter.
    enum Kind { Picture, OpaquePicture, Text, Blend } kind;
    int x;
    int y;
    std::string what;   // picture path or text bytes as shown
    std::uint32_t colour = 0;
    int size = 0;
};

Step Pic(int x, int y, std::string path) { return {Step::Picture, x, y, std::move(path)}; }
// Drawn without transparency: its clear pixels are drawn too.
Step Opaque(int x, int y, std::string path) { return {Step::OpaquePicture, x, y, std::move(path)}; }
Step Txt(int x, int y, std::uint32_t colour, int size, std::string bytes)
{
    return {Step::Text, x, y, std::move(bytes), colour, size};
}
// Mode and param ride in x and y, which Expected passes straight to SetBlendMode.
Step Blend(int mode, int param) { return {Step::Blend, mode, param, ""}; }

using Steps = std::vector<Step>;

// The expected frame, drawn by the kit alone.
std::vector<std::uint32_t> Expected(const Steps& steps)
{
    // Draws the steps in order with the kit's own calls.
    return screen_check::Capture([&] {
        // Each path is loaded once per call: try_emplace reports whether the path was new, and
        // only then is LoadPicture called.
        std::map<std::string, int> pictures;
        for (const Step& step : steps) {
            switch (step.kind) {
            case Step::Picture:
            case Step::OpaquePicture: {
                auto [at, added] = pictures.try_emplace(step.what, 0);
                if (added) {
                    at->second = LoadPicture(step.what.c_str(), 0);
                }
                // The last argument is 1 for a transparent picture and 0 for an opaque one.
                DrawPicture(step.x, step.y, at->second, step.kind == Step::Picture ? 1 : 0);
                break;
            }
            case Step::Text:
                // The colour is split into red, green and blue: 0x402040 gives 64, 32, 64. The
                // text goes in through "%s", so a single % is drawn as it is; that is why the
                // expected gallery titles carry one %.
                DrawTextFormat(step.x, step.y,
                               MakeColor(static_cast<int>(step.colour >> 16),
                                         static_cast<int>((step.colour >> 8) & 0xFF),
                                         static_cast<int>(step.colour & 0xFF)),
                               FontHandles::OnePMedium(step.size), "%s", step.what.c_str());
                break;
            case Step::Blend:
                SetBlendMode(step.x, step.y);
                break;
            }
        }
        // The blend mode is reset, so a Blend step never leaks past the captured frame.
        SetBlendMode(0, 0);
    });
}

constexpr std::uint32_t W = 0xFFFFFF;
constexpr std::uint32_t K = 0x000000;

// Shift-JIS texts of the screens.
const std::string kResume = "\x8D\xC4\x8A\x4A";                       // 再開
const std::string kSettings = "\x8A\x65\x8E\xED\x90\xDD\x92\xE8";     // 各種設定
const std::string kTitle = "\x83\x5E\x83\x43\x83\x67\x83\x8B";        // タイトル
const std::string kYes = "\x82\xCD\x82\xA2";                          // はい
const std::string kNo = "\x82\xA2\x82\xA2\x82\xA6";                   // いいえ
const std::string kToTitle =                                          // タイトル画面へ戻りますか？
    "\x83\x5E\x83\x43\x83\x67\x83\x8B\x89\xE6\x96\xCA\x82\xD6\x96\xDF\x82\xE8\x82\xDC\x82\xB7\x82\xA9\x81\x48";
const std::string kToLibrary =                                        // ライブラリへ戻りますか？
    "\x83\x89\x83\x43\x83\x75\x83\x89\x83\x8A\x82\xD6\x96\xDF\x82\xE8\x82\xDC\x82\xB7\x82\xA9\x81\x48";
const std::string kBgmVolume = "BGM\x89\xB9\x97\xCA";                 // BGM音量
const std::string kSeVolume = "SE\x89\xB9\x97\xCA";                   // SE音量

class ScreensViewTest : public ScreensTest {};

// ---------------------------------------------------------------------------

TEST_F(ScreensViewTest, TheLogoStandsAtItsPlaceUnderItsTint)
{
    // A white 20 x 20 logo, so the corner's colour equals the tint alone.
    WritePicture("Data/SystemFiles/logo.png", 20, 20, W);
    mStateLogo logo;
    // Frame counts are running totals: the second row adds one frame to the first. A colour of 0
    // means the logo is not visible, and that case is checked by a zero pixel inside the logo's
    // square.
    const struct {
        int frames;
        std::uint32_t colour;
    } rows[] = {{1, 0x000000}, {2, 0x040404}, {64, 0xFCFCFC}, {100, 0xFFFFFF}, {194, 0xFCFCFC}, {256, 0x040404}};
    int frame = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.frames);
        // Advances to the row's total number of frames, one MoveTo per frame.
        while (frame < row.frames) {
            MoveTo(logo, 600, 560);
            ++frame;
        }
        if (row.colour != 0) {
            EXPECT_TRUE(CornerAt(280, 255, row.colour));
        } else {
            EXPECT_EQ(headless::ReadBackBufferPixel(285, 260), 0u);
        }
    }
    // Sets the draw tint back to white after the logo's frames.
    SetDrawTint(255, 255, 255);
}

// ---------------------------------------------------------------------------

struct TitleRow {
    const char* what;
    int skillUnlocked;   // a notice to show, -1 none
    int mouseX;
    int mouseY;
    Steps expected;
};

TEST_F(ScreensViewTest, TheTitleShowsItsMenuVersionAndNotices)
{
    WritePicture("Data/SystemFiles/Title.png", 30, 30, 0x402000);
    WritePicture("Data/SystemFiles/TitleSelCursol.png", 12, 6, 0xC0C000);
    WritePicture("Data/SystemFiles/InfomationWindow.png", 500, 40, 0x003040);
    // Drawn as "Version : 1.12.7" in the top-right corner.
    SaveData::versionMajor = 1;
    SaveData::versionMinor = 12;
    SaveData::versionPatch = 7;
    TitleBGMPlayer::handles[0] = 0;
    // The menu texts stand 55 pixels apart, at y 358, 413 and 468.
    const Steps menu = {Pic(0, 0, "Data/SystemFiles/Title.png"), Txt(60, 358, W, 24, "StartGame"),
                        Txt(60, 413, W, 24, "Library"), Txt(60, 468, W, 24, "Exit")};
    const Step version = Txt(650, 10, W, 18, "Version : 1.12.7");
    // Order matters, because the whole frame is compared: the hover cursor at (50, 405) is drawn
    // after the Library text and before Exit, and the notice window comes after the version.
    const TitleRow rows[] = {
        {"the menu", -1, 790, 590, {menu[0], menu[1], menu[2], menu[3], version}},
        {"Library hovered", -1, 60, 410,
         {menu[0], menu[1], menu[2], Pic(50, 405, "Data/SystemFiles/TitleSelCursol.png"), menu[3], version}},
        {"a skill notice", 3, 790, 590,
         {menu[0], menu[1], menu[2], menu[3], version, Pic(75, 300, "Data/SystemFiles/InfomationWindow.png"),
          Txt(90, 318, W, 18,
              "\x83\x58\x83\x4C\x83\x8B\x81\x75\x83\x52\x83\x93\x83\x72\x83\x6A\x83\x67\x83\x43\x83\x8C\x8E\x67"
              "\x97\x70\x92\x86\x81\x76\x82\xAA\x89\xF0\x95\xFA\x82\xB3\x82\xEA\x82\xDC\x82\xB5\x82\xBD")}},
    };
    for (const TitleRow& row : rows) {
        SCOPED_TRACE(row.what);
        // Each row starts from a locked record; marking a skill kStateNew is what makes its notice
        // appear.
        ResetSaveRecord();
        if (row.skillUnlocked >= 0) {
            SaveData::skillStates[row.skillUnlocked] = SaveData::kStateNew;
        }
        // A new title for each row, so no hover or notice state carries over between rows.
        mStateTitle title;
        title.Enter();
        MoveTo(title, row.mouseX, row.mouseY);   // the fade in from full brightness ends
        MoveTo(title, row.mouseX, row.mouseY);
        const std::vector<std::uint32_t> actual = headless::ReadBackBuffer();
        EXPECT_TRUE(screen_check::SameFrame(actual, Expected(row.expected)));
    }
    TitleBGMPlayer::Stop();
}

// The texts of the notices and of the gallery's titles, as the player reads
// them (Shift-JIS; a title's percent sign doubled for the format).
TEST_F(ScreensViewTest, NoticeAndGalleryTextsAreTheirExactBytes)
{
    const std::string unlocked = "\x82\xAA\x89\xF0\x95\xFA\x82\xB3\x82\xEA\x82\xDC\x82\xB5\x82\xBD";   // が解放されました
    const std::string skill = "\x83\x58\x83\x4C\x83\x8B\x81\x75";   // スキル「
    const std::string close = "\x81\x76";                          // 」
    // The notices for skills 10 to 14 share one frame: the prefix, the skill's name, the closing
    // bracket and the unlocked text.
    const std::map<int, std::string> skills = {
        {10, skill + "\x90\x4D\x8D\x86\x92\xE2\x8E\xD4" + close + unlocked},                           // 信号停車
        {11, skill + "\x93\xA5\x90\xD8\x92\xE2\x8E\xD4" + close + unlocked},                           // 踏切停車
        {12, skill + "\x8F\x61\x91\xD8\x94\xAD\x90\xB6" + close + unlocked},                           // 渋滞発生
        {13, skill + "\x83\x52\x83\x93\x83\x72\x83\x6A\x83\x67\x83\x43\x83\x8C\x8E\x67\x97\x70\x92\x86" + close +
                 unlocked},                                                                          // コンビニトイレ使用中
        {14, skill + "\x95\xE0\x8D\x73\x8E\xD2\x90\x4D\x8D\x86\x92\xE2\x8E\x7E" + close + unlocked},   // 歩行者信号停止
    };
    for (const auto& [id, text] : skills) {
        EXPECT_EQ(NoticeTexts.at(id), text) << "notice " << id;
    }
    // Endings use notices 20 to 34, numbered from 1: notice 20 reads END1.
    for (int k = 0; k < 15; ++k) {
        EXPECT_EQ(NoticeTexts.at(20 + k),
                  "Library\x82\xC9\x82\xC4 END" + std::to_string(k + 1) + " " + unlocked) << "notice " << 20 + k;
    }

    const std::string home = "\x8E\xA9\x91\xEE";                 // 自宅
    const std::string road = "\x92\xCA\x8A\x77\x98\x48";         // 通学路
    const std::string lot = "\x8B\xF3\x92\x6E";                  // 空地
    const std::string park = "\x8C\xF6\x89\x80";                 // 公園
    const std::string store = "\x83\x52\x83\x93\x83\x72\x83\x6A"; // コンビニ
    const std::string bus = "\x83\x6F\x83\x58\x8E\xD4\x93\xE0";  // バス車内
    // Place and percentage of each ending, by id.
    const struct {
        const std::string& place;
        int urge;
    } titles[15] = {{home, 95},   {home, 110},  {home, 125},  {road, 125},  {lot, 110},
                    {lot, 125},   {park, 95},   {park, 107},  {park, 119},  {store, 90},
                    {store, 106}, {store, 116}, {store, 121}, {store, 127}, {bus, 127}};
    ASSERT_EQ(LibraryEntries.size(), 15u);
    for (int id = 0; id < 15; ++id) {
        // For id 7 this gives "END8:", then a line with the park text and a line ending in
        // "107%%", matching the doubled percent sign of the stored title.
        const std::string expected = "END" + std::to_string(id + 1) + ":\n   - \x8F\xEA\x8F\x8A:" + titles[id].place +
                                     "\n   - \x95\xD6\x88\xD3:" + std::to_string(titles[id].urge) + "%%";
        EXPECT_EQ(LibraryEntries[id].title, expected) << "ending " << id;
    }
}

// ---------------------------------------------------------------------------

std::string ThumbnailPath(int id) { return "Data/SystemFiles/LibraryData/Thumbnail" + std::to_string(id) + ".png"; }

TEST_F(ScreensViewTest, TheGalleryLaysOutItsGridInformationAndReturnButton)
{
    // Every locked cell shows this grey, and each thumbnail has its own green, 0x006000 + id, so
    // each cell can be told apart.
    constexpr std::uint32_t kLock = 0x808080;
    WritePicture("Data/SystemFiles/LibraryWindow.png", 800, 600, W);
    for (int id = 0; id < 15; ++id) {
        WritePicture(ThumbnailPath(id), 100, 80, 0x006000 + static_cast<std::uint32_t>(id));
    }
    WritePicture("Data/SystemFiles/LibraryData/ThumbnailLock.png", 90, 70, kLock);
    WritePicture("Data/SystemFiles/Return.png", 30, 30, 0x0000C0);
    WritePicture("Data/SystemFiles/RectCursol.png", 10, 10, 0xC00000);
    // Endings 0, 7 and 14 seen.
    ResetSaveRecord();
    for (const int id : {0, 7, 14}) {
        SaveData::endingStates[id] = SaveData::kStateAnnounced;
    }
    ASSERT_TRUE(WriteSaveFile(SaveData::Serialize(), SaveDataPath));
    mStateGallary gallery;
    ScreenFade::brightness = 255;
    gallery.Enter();
    // A point away from every cell, so no cell is hovered while the corners are checked.
    MoveTo(gallery, 790, 590);
    for (int id = 0; id < 15; ++id) {
        const bool seen = id == 0 || id == 7 || id == 14;
        // A seen cell shows its own thumbnail colour; any other cell shows the lock colour.
        EXPECT_TRUE(CornerAt(kGalleryCells[id].x, kGalleryCells[id].y, seen ? 0x006000 + static_cast<std::uint32_t>(id) : kLock))
            << "ending " << id;
    }

    // nullptr marks an unseen ending, which shows the lock picture and no title.
    const char* const titles[15] = {
        "END1:\n   - \x8F\xEA\x8F\x8A:\x8E\xA9\x91\xEE\n   - \x95\xD6\x88\xD3:95%", nullptr, nullptr, nullptr,
        nullptr, nullptr, nullptr,
        "END8:\n   - \x8F\xEA\x8F\x8A:\x8C\xF6\x89\x80\n   - \x95\xD6\x88\xD3:107%", nullptr, nullptr, nullptr, nullptr,
        nullptr, nullptr,
        "END15:\n   - \x8F\xEA\x8F\x8A:\x83\x6F\x83\x58\x8E\xD4\x93\xE0\n   - \x95\xD6\x88\xD3:127%"};
    // Ending 6 is not seen: its cell takes the hover picture but shows no
    // description; a seen ending's description stands at (60, 525).
    const struct {
        int hovered;
        int mouseX;
        int mouseY;
    } hovers[] = {{6, 45, 240}, {7, 285, 240}};
    for (const auto& hover : hovers) {
        SCOPED_TRACE(hover.hovered);
        // Moving onto a cell starts one cursor sound, whether or not its ending has been seen.
        MoveTo(gallery, hover.mouseX, hover.mouseY);
        EXPECT_EQ(TakeSystemSounds(), Sounds{"cursor"});
        const std::vector<std::uint32_t> actual = headless::ReadBackBuffer();

        Steps steps = {Pic(0, 0, "Data/SystemFiles/LibraryWindow.png")};
        for (int id = 0; id < 15; ++id) {
            const GalleryCell cell = kGalleryCells[id];
            if (titles[id] != nullptr) {
                steps.push_back(Pic(cell.x, cell.y, ThumbnailPath(id)));
                // A seen ending's title stands at the cell's corner + (105, 15), in black at size
                // 12.
                steps.push_back(Txt(cell.x + 105, cell.y + 15, K, 12, titles[id]));
            } else {
                steps.push_back(Pic(cell.x, cell.y, "Data/SystemFiles/LibraryData/ThumbnailLock.png"));
            }
            if (id == hover.hovered) {
                // The hover picture is drawn over the cell's own content.
                steps.push_back(Pic(cell.x, cell.y, "Data/SystemFiles/RectCursol.png"));
            }
        }
        steps.push_back(Txt(50, 508, K, 14, "Information"));
        if (titles[hover.hovered] != nullptr) {
            steps.push_back(Txt(60, 525, K, 16, LibraryEntries[hover.hovered].description));
        }
        // The return button comes last, after the information text.
        steps.push_back(Pic(710, 20, "Data/SystemFiles/Return.png"));
        EXPECT_TRUE(screen_check::SameFrame(actual, Expected(steps)));
    }
}

// ---------------------------------------------------------------------------

struct PauseRow {
    const char* what;
    int mouseX;
    int mouseY;
    // Buttons stand at y 200 + 30 * item: 200 for resume, 230 for settings and 260 for title.
    int hoveredY;   // of the hovered item's button, 0 none
    int cursorSounds;
};

TEST_F(ScreensViewTest, ThePauseMenuDimsTheFieldAndHighlightsTheItemUnderTheMouse)
{
    const std::string field = "Data/SystemFiles/WhiteBack.png";
    WritePicture(field, 800, 600, W);
    WritePicture("Data/SystemFiles/BlackWindow.png", 800, 600, K);
    WritePicture("Data/SystemFiles/PauseWindowMain.png", 200, 120, 0x203040);
    WritePicture("Data/SystemFiles/PauseSelCursol.png", 8, 8, 0xE0A000);
    const int whiteBack = LoadPicture(field.c_str(), 0);
    const int black = LoadPicture("Data/SystemFiles/BlackWindow.png", 0);
    // Moving within the settings item starts no second cursor sound. The title item's bottom edge
    // is 260 + 30 = 290, and it still counts as hovered.
    const PauseRow rows[] = {
        {"nothing hovered", 790, 590, 0, 0},
        {"settings hovered", 120, 245, 230, 1},
        {"still over settings", 120, 246, 230, 0},
        {"title hovered at its bottom edge", 50, 290, 260, 1},
    };
    fStatePauseMain pause;
    // The expected steps hold only the white field, the black window and the menu. So the message
    // window is hidden and the library frame and pause button pictures are set to -1.
    FieldContext::pauseReturnScene = Scene::Replay;
    FieldContext::charaMessageWindow->visible = false;
    FieldContext::libraryFrameGraph = -1;
    PauseButton.picture = PauseButton.hoverPicture = -1;
    pause.Enter();
    for (const PauseRow& row : rows) {
        SCOPED_TRACE(row.what);
        // Assigned again before every frame.
        FieldContext::whiteBackGraph = whiteBack;
        FieldContext::blackWindowGraph = black;
        MoveTo(pause, row.mouseX, row.mouseY);
        const std::vector<std::uint32_t> actual = headless::ReadBackBuffer();
        // The black window is drawn with blend mode 1 at 122 between the field and the menu, and
        // the mode is reset before the menu window.
        Steps steps = {Pic(0, 0, field), Blend(1, 122), Pic(0, 0, "Data/SystemFiles/BlackWindow.png"), Blend(0, 0),
                       Pic(50, 190, "Data/SystemFiles/PauseWindowMain.png")};
        const std::string* labels[3] = {&kResume, &kSettings, &kTitle};
        for (int item = 0; item < 3; ++item) {
            const int y = 200 + 30 * item;
            // Each label sits 5 pixels below its button's top, at x 60.
            steps.push_back(Txt(60, y + 5, W, 18, *labels[item]));
            if (y == row.hoveredY) {
                steps.push_back(Pic(50, y, "Data/SystemFiles/PauseSelCursol.png"));
            }
        }
        EXPECT_TRUE(screen_check::SameFrame(actual, Expected(steps)));
        const std::uint32_t dimmed = headless::ReadBackBufferPixel(700, 500);
        // White under black at alpha 122 keeps 255 - 122 = 133 of each channel.
        EXPECT_NEAR(static_cast<int>(dimmed & 0xFF), 133, 1) << "white under black at alpha 122";
        // Sounds(n, "cursor") expects n cursor starts: one for each newly hovered item.
        EXPECT_EQ(TakeSystemSounds(), Sounds(row.cursorSounds, "cursor"));
    }
    // The field graphs are unset so that later tests draw no field.
    FieldContext::whiteBackGraph = -1;
    FieldContext::blackWindowGraph = -1;
}

// ---------------------------------------------------------------------------

TEST_F(ScreensViewTest, TheSettingsPageShowsLabelsArrowsAndLevels)
{
    const std::string icons = "Data/SystemFiles/SettingIcon/";
    WritePicture("Data/SystemFiles/SettingWindow.png", 420, 130, 0x304030);
    WritePicture(icons + "VolumeUp.png", 31, 31, 0x00A0A0);
    WritePicture(icons + "VolumeDown.png", 31, 31, 0xA000A0);
    for (int level = 1; level <= 10; ++level) {
        // Each level has its own colour, 0x100000 * level + 0x40; level 3 gives 0x300040.
        WritePicture(icons + "Volume" + std::to_string(level) + ".png", 14, 31, 0x100000u * level + 0x40);
    }
    pStateSetting settings;
    SaveData::bgmLevel = 3;
    SaveData::seLevel = 10;
    settings.Enter();
    MoveTo(settings, 790, 590);

    // Labels and arrows come first: the down arrows at x 290 and the up arrows at x 496, on rows
    // 210 and 270.
    Steps steps = {Pic(190, 190, "Data/SystemFiles/SettingWindow.png"), Txt(200, 217, W, 16, kBgmVolume),
                   Txt(200, 277, W, 16, kSeVolume),          Pic(290, 210, icons + "VolumeDown.png"),
                   Pic(496, 210, icons + "VolumeUp.png"),     Pic(290, 270, icons + "VolumeDown.png"),
                   Pic(496, 270, icons + "VolumeUp.png")};
    // BGM level 3 shows Volume1 to Volume3 at x 330, 346 and 362, drawn from the highest level
    // down.
    for (int k = 2; k >= 0; --k) {
        steps.push_back(Pic(330 + 16 * k, 210, icons + "Volume" + std::to_string(k + 1) + ".png"));
    }
    // SE level 10 fills all ten positions, from x 330 to 474.
    for (int k = 9; k >= 0; --k) {
        steps.push_back(Pic(330 + 16 * k, 270, icons + "Volume" + std::to_string(k + 1) + ".png"));
    }
    const std::vector<std::uint32_t> actual = headless::ReadBackBuffer();
    EXPECT_TRUE(screen_check::SameFrame(actual, Expected(steps)));
}

// ---------------------------------------------------------------------------

struct ConfirmRow {
    const char* what;
    SceneId play;
    int mouseX;
    int mouseY;
    // Refers to one of the file's question strings, which outlive the rows.
    const std::string& question;
    int hoveredY;   // 0 none
};

TEST_F(ScreensViewTest, TheConfirmationShadesTheMenuAndAsksItsQuestion)
{
    // The filter's upper half is clear: drawn without transparency, it
    // shades there too.
    {
        // The top 60 rows are fully transparent. Drawn opaque, the filter still shades them, which
        // shows that the page draws it without transparency.
        SDL_Surface* filter = SDL_CreateRGBSurfaceWithFormat(0, 200, 120, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(filter, nullptr);
        SDL_FillRect(filter, nullptr, 0xFFFFFFFFu);
        const SDL_Rect clear{0, 0, 200, 60};
        SDL_FillRect(filter, &clear, 0x00FFFFFFu);
        ASSERT_EQ(IMG_SavePNG(filter, "Data/SystemFiles/PauseWindowMain_filter.png"), 0);
        SDL_FreeSurface(filter);
    }
    WritePicture("Data/SystemFiles/SystemMessageWindow.png", 400, 40, 0x402040);
    WritePicture("Data/SystemFiles/PauseSelCursolS.png", 8, 8, 0x00E0E0);
    // Yes covers y 240 to 270 and no covers y 270 to 300, edges included. So y 271 falls on no
    // only and y 301 on neither. The point (450, 300) is no's bottom-right corner.
    const ConfirmRow rows[] = {
        {"a free play", Scene::FreePlay, 790, 590, kToTitle, 0},
        {"a replay, yes hovered", Scene::Replay, 400, 255, kToLibrary, 240},
        {"no hovered", Scene::FreePlay, 450, 300, kToTitle, 270},
        {"no hovered just below yes's bottom edge", Scene::FreePlay, 400, 271, kToTitle, 270},
        {"nothing hovered just below no's bottom edge", Scene::FreePlay, 400, 301, kToTitle, 0},
    };
    // One page for all rows, entered again each time.
    pStateReturnTitle confirm;
    for (const ConfirmRow& row : rows) {
        SCOPED_TRACE(row.what);
        // Chooses the question the page asks.
        FieldStartScene = row.play;
        confirm.Enter();
        MoveTo(confirm, row.mouseX, row.mouseY);
        // The shade is the filter drawn opaque with blend mode 1 at 50. The message window, the
        // question and the answers follow, and each hover cursor is drawn right after its own
        // answer.
        Steps steps = {Blend(1, 50), Opaque(50, 190, "Data/SystemFiles/PauseWindowMain_filter.png"), Blend(0, 0),
                       Pic(190, 190, "Data/SystemFiles/SystemMessageWindow.png"), Txt(205, 205, W, 18, row.question),
                       Txt(380, 245, W, 18, kYes)};
        if (row.hoveredY == 240) {
            steps.push_back(Pic(370, 240, "Data/SystemFiles/PauseSelCursolS.png"));
        }
        steps.push_back(Txt(380, 275, W, 18, kNo));
        if (row.hoveredY == 270) {
            steps.push_back(Pic(370, 270, "Data/SystemFiles/PauseSelCursolS.png"));
        }
        const std::vector<std::uint32_t> actual = headless::ReadBackBuffer();
        EXPECT_TRUE(screen_check::SameFrame(actual, Expected(steps)));
    }
    // Restores the default that the fixture's SetUp also sets.
    FieldStartScene = Scene::FreePlay;
}

}  // namespace
