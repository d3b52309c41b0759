/*
 * Runs the volume settings page by forwarding to a panel. Enter loads the stored levels into it,
 * Update and Draw forward to it, and a right click applies the sound-effect level and goes back to
 * the pause menu.
 */
#include "screens/p_state_setting.h"

#include "shell/click_latch.h"
#include "shell/sound_table.h"

void pStateSetting::Update()
{
    panel.Update();
}

void pStateSetting::Draw()
{
    panel.Draw();
}

SceneId pStateSetting::NextScene()
{
    // Only a right click leaves; otherwise the page stays at 3131.
    if (!TakeRightClick()) {
        return Scene::Settings;
    }
    panel.ApplySoundEffectLevel();
    SystemSounds::Play(SystemSounds::ButtonBack);
    return Scene::Pause;
}

void pStateSetting::Enter()
{
    panel.LoadLevels();
}
