/*
 * Runs the title as a four-phase machine driven by the shared ScreenFade and the title music
 * player. Update does the work of the current phase, and NextScene moves on when that phase's
 * condition holds: the fade in ended, every notice dismissed, an item clicked, the fade out ended.
 * The chosen item stays in selection through the fade out and is acted on only at its end. Notices
 * are taken from the save data when the fade in ends and marked announced, so each one is shown
 * once.
 */
#include "screens/m_state_title.h"

#include "field/picture_release.h"
#include "screens/notice_texts.h"
#include "shell/click_latch.h"
#include "shell/font_handles.h"
#include "shell/kit.h"
#include "shell/save_data.h"
#include "shell/screen_fade.h"
#include "shell/sound_table.h"

namespace {

constexpr int kFadeStep = 8;
constexpr int kStartGame = 0;
constexpr int kLibrary = 1;
constexpr int kExit = 2;
constexpr int kFirstSkillNotice = 10;
constexpr int kFirstEndingNotice = 20;

unsigned White()
{
    return MakeColor(255, 255, 255);
}

// Loaded again at every entry; the previous pictures go first.
void ReloadButtonPicture(int& handle, const std::string& path)
{
    // Releasing before loading keeps repeated entries from stacking up picture handles; an empty
    // path loads nothing.
    ReleasePicture(handle);
    if (!path.empty()) {
        handle = LoadPicture(path.c_str(), 0);
    }
}

}  // namespace

mStateTitle::mStateTitle()
    : titleGraph(LoadPicture("Data/SystemFiles/Title.png", 0)),
      menu(std::make_unique<MenuList>(MakeTitleMenu())),
      noticeWindowGraph(LoadPicture("Data/SystemFiles/InfomationWindow.png", 0))
{
}

void mStateTitle::Enter()
{
    phase = kFadeIn;
    ScreenFade::step = kFadeStep;
    ScreenFade::active = true;
    ScreenFade::fadeIn = true;
    for (MenuItem& item : menu->items) {
        ReloadButtonPicture(item.button.picture, item.button.picturePath);
        ReloadButtonPicture(item.button.hoverPicture, item.button.hoverPicturePath);
        item.button.hover = false;
    }
    TitleBGMPlayer::Start();
    // No choice carries over from the last visit.
    selection = -1;
}

void mStateTitle::Update()
{
    switch (phase) {
    case kFadeIn:
        ScreenFade::Step();
        break;
    case kNotices:
        if (TakeLeftClick()) {
            SystemSounds::Play(SystemSounds::ButtonEnter);
            // The cursor stops at notices.size(), which NextScene takes to mean every notice is
            // dismissed.
            if (noticeCursor < notices.size()) {
                ++noticeCursor;
            }
        }
        break;
    case kMenu:
        menu->UpdateHover();
        // Only a click from this frame counts, and the first clicked item in display order wins.
        selection = -1;
        for (MenuItem& item : menu->items) {
            if (item.button.IsClicked()) {
                selection = item.id;
                break;
            }
        }
        break;
    case kFadeOut:
        TitleBGMPlayer::UpdateFade();
        ScreenFade::Step();
        break;
    default:
        break;
    }
}

SceneId mStateTitle::NextScene()
{
    switch (phase) {
    case kFadeIn:
        if (!ScreenFade::active) {
            // With no new skill or ending, the notice phase is skipped and the menu opens straight
            // away.
            phase = BuildUnlockNotices() ? kNotices : kMenu;
        }
        break;
    case kNotices:
        if (noticeCursor >= notices.size()) {
            phase = kMenu;
        }
        break;
    case kMenu:
        if (selection != -1) {
            SystemSounds::Play(SystemSounds::ButtonEnter);
            // From here the menu is no longer updated, so selection keeps the clicked id until the
            // fade out ends.
            ScreenFade::active = true;
            ScreenFade::fadeIn = false;
            TitleBGMPlayer::BeginFadeOut();
            phase = kFadeOut;
        }
        break;
    case kFadeOut:
        if (!ScreenFade::active) {
            TitleBGMPlayer::Stop();
            switch (selection) {
            case kStartGame:
                // A free play: -1 means no ending is replayed, and the return confirmation checks
                // FieldStartScene to offer the title.
                LibraryEndingId = -1;
                FieldStartScene = Scene::FreePlay;
                return Scene::Game;
            case kLibrary:
                return Scene::Gallery;
            case kExit:
                // Exit keeps the title scene and only raises QuitRequested.
                QuitRequested = true;
                return Scene::Title;
            default:
                break;
            }
        }
        break;
    default:
        break;
    }
    return Scene::Title;
}

void mStateTitle::Draw()
{
    DrawPicture(0, 0, titleGraph, 0);
    const int menuFont = FontHandles::OnePMedium(24);
    for (const MenuItem& item : menu->items) {
        const Button& button = item.button;
        // The label is drawn before the button picture, so the picture lies over the text.
        DrawTextFormat(button.x + 10, button.y + 8, White(), menuFont, "%s", item.label.c_str());
        DrawPicture(button.x, button.y, button.picture, 1);
        if (button.hover) {
            DrawPicture(button.x, button.y, button.hoverPicture, 1);
        }
    }
    const int smallFont = FontHandles::OnePMedium(18);
    DrawTextFormat(650, 10, White(), smallFont, "Version : %d.%d.%d", SaveData::versionMajor, SaveData::versionMinor,
                   SaveData::versionPatch);
    if (phase == kNotices) {
        DrawPicture(75, 300, noticeWindowGraph, 0);
        if (noticeCursor < notices.size()) {
            const auto text = NoticeTexts.find(notices[noticeCursor]);
            // A notice id with no text shows the window empty.
            if (text != NoticeTexts.end()) {
                DrawTextFormat(90, 318, White(), smallFont, "%s", text->second.c_str());
            }
        }
    }
}

bool mStateTitle::BuildUnlockNotices()
{
    notices.clear();
    // Skills are taken before endings. For example, a new skill 2 and a new ending 0 give notices
    // {12, 20}.
    for (int k = 0; k < SaveData::kSkillCount; ++k) {
        if (SaveData::skillStates[k] == SaveData::kStateNew) {
            notices.push_back(kFirstSkillNotice + k);
            SaveData::skillStates[k] = SaveData::kStateAnnounced;
        }
    }
    for (int k = 0; k < SaveData::kEndingCount; ++k) {
        if (SaveData::endingStates[k] == SaveData::kStateNew) {
            notices.push_back(kFirstEndingNotice + k);
            SaveData::endingStates[k] = SaveData::kStateAnnounced;
        }
    }
    // The save file is written even when nothing was new.
    WriteSaveFile(SaveData::Serialize(), SaveDataPath);
    noticeCursor = 0;
    return !notices.empty();
}
