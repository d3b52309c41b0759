// What the player hears, read where it is mixed: the SDL_mixer channels the
// kit's sounds play on and each channel's volume.  For the tests of volumes,
// fades and sound commands over the real kit.
#pragma once

#include <SDL_mixer.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace mixer_probe {

// `seconds` of 8-bit mono silence at 8 kHz: long enough that nothing played
// once ends while a test looks at it.
inline std::string SilentWav(int seconds)
{
    constexpr std::uint32_t kRate = 8000;
    const std::uint32_t samples = kRate * static_cast<std::uint32_t>(seconds);
    std::string wav;
    const auto put32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) wav += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    const auto put16 = [&](std::uint16_t v) {
        wav += static_cast<char>(v & 0xFF);
        wav += static_cast<char>(v >> 8);
    };
    wav += "RIFF";
    put32(36 + samples);
    wav += "WAVEfmt ";
    put32(16);
    put16(1);        // PCM
    put16(1);        // mono
    put32(kRate);
    put32(kRate);    // bytes per second
    put16(1);        // block align
    put16(8);        // bits per sample
    wav += "data";
    put32(samples);
    wav.append(samples, static_cast<char>(0x80));
    return wav;
}

// The kit's volume 0..255 as the mixer's 0..128, rounded to the nearest.
inline int AtTheMixer(int kitVolume)
{
    return (kitVolume * MIX_MAX_VOLUME + 127) / 255;
}

// Channels that hold a sound, playing or stopped where it can resume.
inline std::vector<int> Channels()
{
    std::vector<int> channels;
    for (int channel = 0; channel < Mix_AllocateChannels(-1); ++channel) {
        if (Mix_Playing(channel) != 0) channels.push_back(channel);
    }
    return channels;
}

inline bool Audible(int channel)
{
    return Mix_Playing(channel) != 0 && Mix_Paused(channel) == 0;
}

// The channels that an action started.
inline std::vector<int> ChannelsStartedBy(const std::function<void()>& action)
{
    const std::vector<int> before = Channels();
    action();
    std::vector<int> started;
    for (const int channel : Channels()) {
        if (std::find(before.begin(), before.end(), channel) == before.end()) started.push_back(channel);
    }
    return started;
}

inline int MixVolume(int channel)
{
    return Mix_Volume(channel, -1);
}

}  // namespace mixer_probe
