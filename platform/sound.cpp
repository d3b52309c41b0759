// Sound over SDL_mixer.  Every file is read through the stream table and
// decoded whole (WAV, Ogg Vorbis and MP3 alike) when it is loaded.
//
// A stopped voice is paused rather than halted, so that playing it again
// without a restart goes on from where it stopped; a paused channel stays
// reserved for its sound until it is resumed, restarted or deleted.
#include "platform/sound.h"

#include <algorithm>
#include <cstdio>

#include "platform/handle_payload.h"
#include "platform/kit_context.h"
#include "platform/stream_rwops.h"
#include "shell/kit.h"

namespace kit {

namespace {

constexpr int kMaxSounds = 32768;
constexpr int kMaxBuffers = 16;
constexpr int kSampleRate = 44100;
constexpr int kChunkSamples = 1024;

int ToMixVolume(int volume)
{
    // Rounds to the nearest mixer step: with MIX_MAX_VOLUME 128, volume 128 gives (16384 + 127) /
    // 255 = 64 and 255 gives 128; out-of-range values are clamped first.
    return (std::clamp(volume, 0, 255) * MIX_MAX_VOLUME + 127) / 255;
}

}  // namespace

Sound::Sound(Mix_Chunk* chunk, int bufferCount)
    : chunk_(chunk), voices_(static_cast<std::size_t>(std::clamp(bufferCount, 1, kMaxBuffers)))
{
}

Sound::~Sound()
{
    // Channels still owned are halted before the chunk they play is freed.
    for (Voice& voice : voices_) Halt(voice);
    Mix_FreeChunk(chunk_);
}

bool Sound::Owns(const Voice& voice) const
{
    // Each start on a channel bumps its serial, so a voice whose channel another start took over
    // no longer owns it; a paused voice still owns its channel, hence the extra Mix_Paused test in
    // IsAudible.
    return voice.channel >= 0 && Kit().channelSerial[static_cast<std::size_t>(voice.channel)] == voice.serial &&
           Mix_Playing(voice.channel) != 0;
}

bool Sound::IsAudible(const Voice& voice) const
{
    return Owns(voice) && Mix_Paused(voice.channel) == 0;
}

void Sound::Halt(Voice& voice)
{
    if (Owns(voice)) Mix_HaltChannel(voice.channel);
    // Reset even without ownership, leaving whatever sound now holds that channel playing.
    voice = Voice{};
}

void Sound::StartOn(Voice& voice, bool looped)
{
    Halt(voice);
    // Channel -1 lets the mixer pick a free one and loops -1 repeats until halted; on failure the
    // voice stays empty from the Halt above.
    const int channel = Mix_PlayChannel(-1, chunk_, looped ? -1 : 0);
    if (channel < 0 || channel >= kMixerChannels) return;
    KitContext& context = Kit();
    Mix_Volume(channel, mixVolume_);
    voice.channel = channel;
    voice.serial = ++context.channelSerial[static_cast<std::size_t>(channel)];
    // startOrder grows across all sounds, so VoiceForNewStart can find the oldest voice.
    voice.startOrder = context.nextVoiceSerial++;
}

Sound::Voice& Sound::VoiceForNewStart()
{
    for (Voice& voice : voices_) {
        if (!Owns(voice)) return voice;
    }
    // Every buffer is busy: the voice started longest ago gives way.
    return *std::min_element(voices_.begin(), voices_.end(),
                             [](const Voice& a, const Voice& b) { return a.startOrder < b.startOrder; });
}

void Sound::Play(bool looped, bool fromTop)
{
    if (!fromTop) {
        bool resumed = false;
        for (Voice& voice : voices_) {
            // Without fromTop, voices paused by Stop go on from where they were; if any did, or
            // one is still audible, nothing new starts.
            if (voice.stopped && Owns(voice)) {
                Mix_Resume(voice.channel);
                voice.stopped = false;
                resumed = true;
            }
        }
        if (resumed || IsPlaying()) return;
    }
    // A new start forgets what an earlier stop kept for resuming.
    for (Voice& voice : voices_) {
        // Halted so a later play cannot resume a voice paused before this new start.
        if (voice.stopped) Halt(voice);
    }
    // With two buffers and one voice playing, a fromTop play starts the second on top of it; with
    // both busy, the older is cut off.
    StartOn(VoiceForNewStart(), looped);
}

void Sound::Stop()
{
    for (Voice& voice : voices_) {
        // Only audible voices are paused and marked, so a second Stop changes nothing.
        if (!IsAudible(voice)) continue;
        Mix_Pause(voice.channel);
        voice.stopped = true;
    }
}

bool Sound::IsPlaying() const
{
    return std::any_of(voices_.begin(), voices_.end(), [this](const Voice& voice) { return IsAudible(voice); });
}

void Sound::SetVolume(int volume)
{
    // Kept for voices started later as well as applied to the channels owned now.
    mixVolume_ = ToMixVolume(volume);
    for (const Voice& voice : voices_) {
        if (Owns(voice)) Mix_Volume(voice.channel, mixVolume_);
    }
}

bool StartSound()
{
    KitContext& context = Kit();
    // Created before the device is tried, so the type exists even without sound and StopSound
    // releases it either way.
    context.soundType = CreateTypeFor<Sound>("Sound", kMaxSounds);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "Velmiran: no audio device, running without sound: %s\n", SDL_GetError());
        return false;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    if (Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, 2, kChunkSamples) != 0) {
        std::fprintf(stderr, "Velmiran: cannot open the audio device, running without sound: %s\n", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // Exactly kMixerChannels channels, the bound StartOn checks before indexing channelSerial.
    Mix_AllocateChannels(kMixerChannels);
    context.channelSerial.fill(0);
    context.audioOpen = true;
    return true;
}

void StopSound()
{
    KitContext& context = Kit();
    KitHandle_ReleaseType(context.soundType);
    context.soundType = -1;
    if (!context.audioOpen) return;
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    context.audioOpen = false;
}

}  // namespace kit

int LoadSoundHandle(const char* path, int bufferCount, int /*unionHandle*/)
{
    const kit::KitContext& context = kit::Kit();
    // Without an audio device every load fails with -1.
    if (!context.audioOpen) return -1;
    SDL_RWops* stream = kit::OpenDataStream(path);
    if (stream == nullptr) return -1;
    // The freesrc argument 1 makes SDL_mixer close the SDL_RWops, and with it the stream, whether
    // decoding succeeds or not.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(stream, 1);
    if (chunk == nullptr) return -1;
    return kit::CreateHandleFor(context.soundType, std::make_unique<kit::Sound>(chunk, bufferCount));
}

int PlaySoundHandle(int handle, int playType, int fromTop)
{
    kit::Sound* sound = kit::LookUp<kit::Sound>(kit::Kit().soundType, handle);
    if (sound == nullptr) return -1;
    sound->Play(playType == PLAY_LOOPED, fromTop != 0);
    return 0;
}

int StopSoundHandle(int handle)
{
    kit::Sound* sound = kit::LookUp<kit::Sound>(kit::Kit().soundType, handle);
    if (sound == nullptr) return -1;
    sound->Stop();
    return 0;
}

int IsSoundHandlePlaying(int handle)
{
    const kit::Sound* sound = kit::LookUp<kit::Sound>(kit::Kit().soundType, handle);
    if (sound == nullptr) return -1;
    return sound->IsPlaying() ? 1 : 0;
}

int SetSoundHandleVolume(int volume, int handle)
{
    kit::Sound* sound = kit::LookUp<kit::Sound>(kit::Kit().soundType, handle);
    if (sound == nullptr) return -1;
    sound->SetVolume(volume);
    return 0;
}
