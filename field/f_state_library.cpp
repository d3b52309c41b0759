/*
 * Runs the replay of an ending on the shared play world. A pause click opens the pause menu and
 * remembers the replay as the scene to return to. When the run ends, it saves and returns to the
 * gallery.
 */
#include "field/f_state_library.h"

#include "field/field_context.h"
#include "field/pause_button.h"
#include "field/play_result.h"
#include "field/play_row.h"
#include "shell/screen_fade.h"
#include "shell/sound_table.h"

void fStateLibrary::Update()
{
    UpdateField();
}

void fStateLibrary::Draw()
{
    FieldContext::DrawLibrary();
}

SceneId fStateLibrary::NextScene()
{
    if (IsPauseButtonClicked()) {
        SystemSounds::Play(SystemSounds::ButtonEnter);
        FieldContext::pauseReturnScene = Scene::Replay;
        StopPlayingSounds();
        return Scene::Pause;
    }
    if (!FieldContext::runOver) {
        return Scene::Replay;
    }
    // The fade goes back to 1 so the gallery's fade does not run at the replay's game speed.
    ScreenFade::multiplier = 1;
    StopTableSounds();
    WriteSaveRecord();
    return Scene::Gallery;
}

void fStateLibrary::Enter()
{
    PlacePlayButtons(kReplayButtonRowY);
}
