/*
 * Runs the free play: each frame it advances and draws the shared play world. NextScene opens the
 * pause menu on a pause click and stays while the run goes on. Once runOver is set, it records the
 * ending, stops sounds, saves and returns to the title.
 */
#include "field/f_state_free.h"

#include "field/field_context.h"
#include "field/pause_button.h"
#include "field/play_result.h"
#include "field/play_row.h"
#include "script/chara_message_window.h"
#include "shell/screen_fade.h"
#include "shell/sound_table.h"

void fStateFree::Update()
{
    UpdateField();
}

void fStateFree::Draw()
{
    FieldContext::Draw();
}

SceneId fStateFree::NextScene()
{
    if (IsPauseButtonClicked()) {
        FieldContext::pauseReturnScene = Scene::FreePlay;
        FieldContext::charaMessageWindow->box->cursorBlink = false;
        SystemSounds::Play(SystemSounds::ButtonEnter);
        StopPlayingSounds();
        return Scene::Pause;
    }
    if (!FieldContext::runOver) {
        return Scene::FreePlay;
    }
    RecordFreePlayResult(FieldContext::endingId);
    StopTableSounds();
    // The fade multiplier is set back to 1 because ApplyGameSpeed left it at the game speed, which
    // would otherwise hurry the title's fade.
    ScreenFade::multiplier = 1;
    WriteSaveRecord();
    return Scene::Title;
}

void fStateFree::Enter()
{
    PlacePlayButtons(kFreePlayButtonRowY);
}
