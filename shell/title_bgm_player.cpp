/*
 * Drives the title music through a shared handle table. Start plays slot 0 looped at full volume.
 * BeginFadeOut sets a slow falling fade. Each UpdateFade call applies one fade step. Stop silences
 * the current handle and marks none as playing.
 */
#include "shell/kit.h"
#include "shell/sound_table.h"

namespace TitleBGMPlayer {

int handles[kHandleCount] = {};
int current = -1;
int volume = 0;
int fadeSpeed = 255;
bool fadeIn = false;
bool fading = false;

namespace {

constexpr int kFullVolume = 255;
constexpr int kFadeOutSpeed = 8;

}  // namespace

void Start()
{
    if (current != -1) {
        Stop();
    }
    PlaySoundHandle(handles[0], PLAY_LOOPED, 1);
    current = 0;
    volume = kFullVolume;
    SetSoundHandleVolume(kFullVolume, handles[0]);
}

void BeginFadeOut()
{
    fadeSpeed = kFadeOutSpeed;
    fadeIn = false;
    fading = true;
}

void UpdateFade()
{
    // The volume steps even when nothing plays; reaching 0 or 255 clears fading.
    volume = StepVolumeFade(volume, fadeSpeed, fadeIn, fading);
    if (current != -1) {
        SetSoundHandleVolume(volume, handles[current]);
    }
}

void Stop()
{
    if (current == -1) {
        return;
    }
    const int handle = handles[current];
    StopSoundHandle(handle);
    current = -1;
    volume = 0;
    SetSoundHandleVolume(0, handle);
}

}  // namespace TitleBGMPlayer
