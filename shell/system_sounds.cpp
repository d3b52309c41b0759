/*
 * Loads the four interface sounds, each with three playback buffers. The handles stay -1 until
 * Load runs. Play starts whichever handle it is given once, so any of the four can be passed after
 * Load.
 */
#include "shell/kit.h"
#include "shell/sound_table.h"

namespace SystemSounds {

int ButtonCursol = -1;
int ButtonEnter = -1;
int ButtonError = -1;
int ButtonBack = -1;

namespace {

constexpr int kPlaybackBuffers = 3;

}  // namespace

void Load()
{
    ButtonCursol = LoadSoundHandle("Data/SystemFiles/Sound/ButtonCursol.wav", kPlaybackBuffers, -1);
    ButtonEnter = LoadSoundHandle("Data/SystemFiles/Sound/ButtonEnter.wav", kPlaybackBuffers, -1);
    ButtonError = LoadSoundHandle("Data/SystemFiles/Sound/ButtonError.wav", kPlaybackBuffers, -1);
    ButtonBack = LoadSoundHandle("Data/SystemFiles/Sound/ButtonBack.wav", kPlaybackBuffers, -1);
}

void Play(int handle)
{
    PlaySoundHandle(handle, PLAY_ONCE, 1);
}

}  // namespace SystemSounds
