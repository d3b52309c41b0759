// Sound handles: one decoded sound and the mixer channels ("voices") it
// plays on.  A sound overlaps itself on at most as many voices as it was
// loaded with playback buffers.
#pragma once

#include <SDL_mixer.h>

#include <cstdint>
#include <vector>

namespace kit {

class Sound {
public:
    Sound(Mix_Chunk* chunk, int bufferCount);
    ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    void Play(bool looped, bool fromTop);
    void Stop();
    bool IsPlaying() const;
    void SetVolume(int volume);

private:
    struct Voice {
        int channel = -1;
        std::uint64_t serial = 0;      // the channel's serial when this voice started on it
        std::uint64_t startOrder = 0;
        bool stopped = false;          // paused by Stop, resumable
    };

    bool Owns(const Voice& voice) const;
    bool IsAudible(const Voice& voice) const;
    void Halt(Voice& voice);
    void StartOn(Voice& voice, bool looped);
    Voice& VoiceForNewStart();

    Mix_Chunk* chunk_;
    std::vector<Voice> voices_;
    int mixVolume_ = MIX_MAX_VOLUME;
};

// Opens the audio device; false (reported on standard error) when there is
// none, and the kit then runs without sound.
bool StartSound();
void StopSound();

}  // namespace kit
