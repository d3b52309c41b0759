/*
 * Runs the pause screen over the dimmed field: while a sub-page (settings or return confirmation)
 * is open, Update, Draw and NextScene pass through to it, otherwise a click picks a menu item.
 * Enter saves the screen brightness and shows the pause at full brightness; Resume restores it,
 * resumes the paused sounds and returns to the scene the pause came from.
 */
#include "screens/f_state_pause_main.h"

#include <memory>

#include "field/field_context.h"
#include "screens/p_state_return_title.h"
#include "screens/p_state_setting.h"
#include "script/chara_message_window.h"
#include "shell/click_latch.h"
#include "shell/font_handles.h"
#include "shell/kit.h"
#include "shell/screen_fade.h"
#include "shell/sound_table.h"

namespace {

constexpr int kDimAlpha = 122;
constexpr int kWindowX = 50;
constexpr int kWindowY = 190;
constexpr int kLabelOffsetX = 10;
constexpr int kLabelOffsetY = 5;

// Each effect goes on from where the pause stopped it.
void ReplayPausedSounds()
{
    for (const PausedSound& sound : SoundTable::paused) {
        const auto found = SoundTable::table.find(sound.id);
        if (found != SoundTable::table.end()) {
            // fromTop 0 makes each sound go on from where Stop paused it rather than restart.
            PlaySoundHandle(found->second, ResumePlayType(sound.id), 0);
        }
    }
    // Cleared so the next pause starts with an empty list.
    SoundTable::paused.clear();
}

}  // namespace

int ResumePlayType(int soundId)
{
    return soundId < kFirstLoopSoundId ? PLAY_ONCE : PLAY_LOOPED;
}

fStatePauseMain::fStatePauseMain()
{
    auto settingsPage = std::make_unique<pStateSetting>();
    // A raw pointer kept before the page moves into pageTable, which owns it.
    settings = settingsPage.get();
    pageTable[Scene::Settings] = std::move(settingsPage);
    pageTable[Scene::ReturnConfirm] = std::make_unique<pStateReturnTitle>();
}

void fStatePauseMain::Update()
{
    if (currentPage != nullptr) {
        currentPage->Update();
    } else {
        UpdateMenu();
    }
}

void fStatePauseMain::UpdateMenu()
{
    rightClickResume = false;
    menu.UpdateHover();
    // Reset each frame so a click acts in one NextScene only; the first clicked item wins.
    selection = -1;
    for (MenuItem& item : menu.items) {
        if (item.button.IsClicked()) {
            selection = item.id;
            break;
        }
    }
    // A right click resumes, whatever was clicked in the same frame.
    if (TakeRightClick()) {
        rightClickResume = true;
        selection = PauseMenu::kResume;
    }
}

void fStatePauseMain::Draw()
{
    if (FieldContext::pauseReturnScene == Scene::FreePlay) {
        FieldContext::Draw();
    } else {
        FieldContext::DrawLibrary();
    }
    SetBlendMode(BLEND_ALPHA, kDimAlpha);
    DrawPicture(0, 0, FieldContext::blackWindowGraph, 1);
    // Blending is reset so the menu window and labels are drawn undimmed.
    SetBlendMode(BLEND_NONE, 0);

    DrawPicture(kWindowX, kWindowY, menu.windowGraph, 0);
    const int font = FontHandles::OnePMedium(18);
    for (const MenuItem& item : menu.items) {
        const Button& button = item.button;
        DrawTextFormat(button.x + kLabelOffsetX, button.y + kLabelOffsetY, MakeColor(255, 255, 255), font, "%s",
                       item.label.c_str());
        button.Draw();
    }
    if (currentPage != nullptr) {
        currentPage->Draw();
    }
}

void fStatePauseMain::AfterDraw()
{
    if (currentPage != nullptr) {
        currentPage->AfterDraw();
    }
}

void fStatePauseMain::BeforeNextScene()
{
    if (currentPage != nullptr) {
        currentPage->BeforeNextScene();
    }
}

SceneId fStatePauseMain::NextScene()
{
    return currentPage != nullptr ? NextSceneOfPage() : NextSceneOfMenu();
}

SceneId fStatePauseMain::NextSceneOfPage()
{
    const SceneId answer = currentPage->NextScene();
    StateBase* const page = FindScene(pageTable, answer);
    // An answer that names no page closes the current page, clears the selection so the menu does
    // not act on the click that opened it, and is returned as the next scene.
    if (page == nullptr) {
        selection = -1;
        currentPage = nullptr;
        return answer;
    }
    // Enter runs only when the answer names a different page, so a page staying open is not
    // re-entered.
    if (page != currentPage) {
        OpenPage(answer);
    }
    return Scene::Pause;
}

SceneId fStatePauseMain::NextSceneOfMenu()
{
    switch (selection) {
    case PauseMenu::kResume:
        return Resume();
    case PauseMenu::kSettings:
        SystemSounds::Play(SystemSounds::ButtonEnter);
        OpenPage(Scene::Settings);
        return Scene::Pause;
    case PauseMenu::kReturn:
        SystemSounds::Play(SystemSounds::ButtonEnter);
        OpenPage(Scene::ReturnConfirm);
        return Scene::Pause;
    // No click leaves the pause as it is.
    default:
        return Scene::Pause;
    }
}

void fStatePauseMain::OpenPage(SceneId id)
{
    // An id with no page leaves no page open, which returns control to the menu.
    currentPage = FindScene(pageTable, id);
    if (currentPage != nullptr) {
        currentPage->Enter();
    }
}

SceneId fStatePauseMain::Resume()
{
    // A right click plays the back sound, a menu click the enter sound.
    SystemSounds::Play(rightClickResume ? SystemSounds::ButtonBack : SystemSounds::ButtonEnter);
    ReplayPausedSounds();
    ScreenFade::SetBrightness(savedBrightness);
    FieldContext::charaMessageWindow->box->cursorBlink = true;
    return FieldContext::pauseReturnScene;
}

void fStatePauseMain::Enter()
{
    selection = -1;
    savedBrightness = ScreenFade::brightness;
    ScreenFade::SetBrightness(255);
    settings->Enter();
}
