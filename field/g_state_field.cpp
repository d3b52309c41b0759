/*
 * Builds the field scene with free play, replay and an optional pause menu as children. On Enter
 * it resets the shared FieldContext state for a new play and picks free play or replay through two
 * script variables and the camera. It then switches to FieldStartScene, applies the saved sound
 * levels and enters that child last.
 */
#include "field/g_state_field.h"

#include <utility>

#include "field/auto_toggle.h"
#include "field/f_state_free.h"
#include "field/f_state_library.h"
#include "field/field_context.h"
#include "field/pause_button.h"
#include "field/picture_release.h"
#include "script/chara_message_window.h"
#include "script/command_creators.h"
#include "script/script_variables.h"
#include "shell/save_data.h"
#include "shell/sound_table.h"

namespace {

constexpr int kReplayCameraY = -80;
// The event scripts tell a replay, and which ending, from these variables.
constexpr int kReplayFlagVariable = 80;
constexpr int kReplayEndingVariable = 81;

void LoadPausePictures()
{
    ReloadPicture(PauseButton.picture, PauseButton.picturePath.c_str());
    ReloadPicture(PauseButton.hoverPicture, PauseButton.hoverPicturePath.c_str());
}

void PrepareReplayOrFreePlay()
{
    // LibraryEndingId -1 means a free play; any other value is the ending to replay. For example,
    // 3 gives flag 1, ending variable 3 and camera y -80.
    const bool replay = LibraryEndingId != -1;
    ScriptVariables[kReplayFlagVariable] = replay ? 1 : 0;
    ScriptVariables[kReplayEndingVariable] = replay ? LibraryEndingId : 0;
    FieldContext::cameraY = replay ? kReplayCameraY : 0;
}

void ApplySavedSoundLevels()
{
    BGMPlayer::level = SaveData::bgmLevel;
    // The new BGM level is stored either way, but it is pushed to the playing track only when one
    // is current (-1 means none).
    if (BGMPlayer::current != -1) {
        ApplyBGMVolume();
    }
    SetSoundLevel(SaveData::seLevel);
}

}  // namespace

gStateField::gStateField(std::unique_ptr<StateBase> pauseMenu) : ContainerScene(Scene::Field)
{
    children.Add(Scene::FreePlay, std::make_unique<fStateFree>());
    children.Add(Scene::Replay, std::make_unique<fStateLibrary>());
    if (pauseMenu) {
        children.Add(Scene::Pause, std::move(pauseMenu));
    }
    // Free play stays current only until Enter switches to FieldStartScene.
    children.MakeCurrent(Scene::FreePlay);
}

void gStateField::Enter()
{
    ResetField();
    LoadPausePictures();

    // The field speed and the command runner's speed both start at 1.
    FieldContext::speed = 1;
    FieldContext::appliedSpeed = 1;
    CommandSpeed = 1;
    SoundTable::inGameEffects = true;
    FieldContext::runOver = false;
    FieldContext::scrollActive = true;

    ClearScriptVariables();
    FieldContext::charaMessageWindow->visible = false;
    FieldContext::charaMessageWindow->box->cursorBlink = true;
    FieldContext::endingId = -1;
    FieldContext::autoToggle->active = true;

    // Frees the serial-event lock too: a play left while a serial event
    // held it must not keep the next play's serial events from starting.
    ResetEventsForPlay(FieldContext::events, FieldContext::serialEventBusy);

    PrepareReplayOrFreePlay();
    children.MakeCurrent(FieldStartScene);
    ApplySavedSoundLevels();
    // Entered only after the sound levels are set; a missing current child is skipped.
    if (StateBase* const child = children.Current()) {
        child->Enter();
    }
}
