/*
 * Runs the return confirmation page. Enter must run before Draw and NextScene: it reads
 * FieldStartScene to pick the question shown and the scene that a yes returns. Update only tracks
 * hover. NextScene answers 3132 to stay, Pause to go back, or the target; the pause menu closes
 * the page and hands up any answer outside its page table.
 */
#include "screens/p_state_return_title.h"

#include "screens/confirm_menu.h"
#include "shell/click_latch.h"
#include "shell/font_handles.h"
#include "shell/kit.h"
#include "shell/save_data.h"
#include "shell/screen_fade.h"
#include "shell/sound_table.h"

namespace {

constexpr const char* kQuestionPicturePath = "Data/SystemFiles/SystemMessageWindow.png";
constexpr const char* kTitleQuestionText =
    "\x83^\x83" "C\x83g\x83\x8B\x89\xE6\x96\xCA\x82\xD6\x96\xDF\x82\xE8\x82\xDC\x82\xB7\x82\xA9\x81H";   // タイトル画面へ戻りますか？
constexpr const char* kLibraryQuestionText =
    "\x83\x89\x83" "C\x83u\x83\x89\x83\x8A\x82\xD6\x96\xDF\x82\xE8\x82\xDC\x82\xB7\x82\xA9\x81H";      // ライブラリへ戻りますか？
constexpr int kQuestionX = 190;
constexpr int kQuestionY = 190;
constexpr int kQuestionTextOffset = 15;
constexpr int kFilterX = 50;
constexpr int kFilterY = 190;
constexpr int kFilterAlpha = 50;
constexpr int kLabelOffsetX = 10;
constexpr int kLabelOffsetY = 5;

// Both questions share the picture and position, with the text 15 pixels in on both axes; the
// shared pointers let shownQuestion refer to one of them without a copy.
std::shared_ptr<MessageWindow> MakeQuestion(const char* text)
{
    return std::make_shared<MessageWindow>(kQuestionPicturePath, text, kQuestionX, kQuestionY, kQuestionTextOffset,
                                           kQuestionTextOffset);
}

}  // namespace

pStateReturnTitle::pStateReturnTitle()
    : filterGraph(LoadPicture("Data/SystemFiles/PauseWindowMain_filter.png", 0)),
      titleQuestion(MakeQuestion(kTitleQuestionText)),
      libraryQuestion(MakeQuestion(kLibraryQuestionText)),
      confirmMenu(std::make_unique<MenuList>(MakeConfirmMenu()))
{
}

void pStateReturnTitle::Enter()
{
    const bool freePlay = FieldStartScene == Scene::FreePlay;
    // Any start scene other than FreePlay counts as a replay and asks about the Library.
    shownQuestion = freePlay ? titleQuestion : libraryQuestion;
    targetScene = freePlay ? Scene::Title : Scene::Gallery;
}

void pStateReturnTitle::Update()
{
    confirmMenu->UpdateHover();
}

void pStateReturnTitle::Draw()
{
    // The filter shades the pause menu's window under the question.
    SetBlendMode(BLEND_ALPHA, kFilterAlpha);
    DrawPicture(kFilterX, kFilterY, filterGraph, 0);
    SetBlendMode(BLEND_NONE, 0);

    const int font = FontHandles::OnePMedium(18);
    // Null only until the first Enter.
    if (shownQuestion) {
        shownQuestion->Draw(font);
    }
    for (const MenuItem& item : confirmMenu->items) {
        const Button& button = item.button;
        DrawTextFormat(button.x + kLabelOffsetX, button.y + kLabelOffsetY, MakeColor(255, 255, 255), font, "%s",
                       item.label.c_str());
        button.Draw();
    }
}

SceneId pStateReturnTitle::NextScene()
{
    // The right click is checked first, so it wins over a button click in the same frame.
    if (TakeRightClick()) {
        SystemSounds::Play(SystemSounds::ButtonBack);
        return Scene::Pause;
    }
    for (MenuItem& item : confirmMenu->items) {
        if (!item.button.IsClicked()) {
            continue;
        }
        if (item.id == kConfirmYes) {
            return ConfirmReturn();
        }
        // Any item other than kConfirmYes counts as a no.
        SystemSounds::Play(SystemSounds::ButtonBack);
        return Scene::Pause;
    }
    return Scene::ReturnConfirm;
}

// No sound: the screen goes black in this frame and the next scene fades in
// from it.  The effects stopped by the pause stay stopped.
SceneId pStateReturnTitle::ConfirmReturn() const
{
    StopBGM();
    ScreenFade::multiplier = 1;
    ScreenFade::SetBrightness(0);
    // The save file is written on the way out, in the same frame the target is handed up.
    WriteSaveFile(SaveData::Serialize(), SaveDataPath);
    return targetScene;
}
