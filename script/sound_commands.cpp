/*
 * Builds and runs the sound commands. "<snd>" plays an effect once, "<sndloop>" starts a looped
 * sound and ramps its volume each frame, and "<bgm>" starts or stops music through a fade. Each
 * Create returns null when HasTagAndCount rejects the tokens. The loop and music commands are
 * blocking, so their batch lasts until Execute returns true, and their Reset rewinds them for the
 * next play.
 */
#include "script/sound_commands.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <regex>

#include "shell/kit.h"
#include "shell/sound_table.h"
#include "script/token_reading.h"

namespace {

const std::regex soundTag(".*<snd>.*");
const std::regex soundLoopTag(".*<sndloop>.*");
const std::regex bgmTag(".*<bgm>.*");

int SoundHandle(int id)
{
    // Every call below checks HasSound for the same id first.
    return SoundTable::table.at(id);
}

}  // namespace

std::shared_ptr<CommandBase> SoundCommand::Create(const CommandTokenList& tokens)
{
    if (!HasTagAndCount(tokens, soundTag, 3)) {
        return nullptr;
    }
    auto command = std::make_shared<SoundCommand>();
    command->soundId = ReadNumberToken(tokens[1]);
    command->volume = ReadNumberToken(tokens[2]);
    return command;
}

bool SoundCommand::Execute()
{
    // The volume is set even while in-game effects are off.
    SetSoundVolume(volume, soundId);
    if (HasSound(soundId) && SoundTable::inGameEffects) {
        PlaySoundHandle(SoundHandle(soundId), PLAY_ONCE, 1);
    }
    return true;
}

std::shared_ptr<CommandBase> SoundLoopCommand::Create(const CommandTokenList& tokens)
{
    if (!HasTagAndCount(tokens, soundLoopTag, 5)) {
        return nullptr;
    }
    auto command = std::make_shared<SoundLoopCommand>();
    command->soundId = ReadNumberToken(tokens[1]);
    command->startVolume = ReadNumberToken(tokens[2]);
    command->rate = ReadNumberToken(tokens[4]);     // token 3 is read by no one
    command->Reset();
    command->blocking = true;
    return command;
}

bool SoundLoopCommand::Execute()
{
    if (!started) {
        // A loop that already plays is not restarted.
        if (HasSound(soundId) && IsSoundHandlePlaying(SoundHandle(soundId)) != 1) {
            PlaySoundHandle(SoundHandle(soundId), PLAY_LOOPED, 0);
        }
        started = true;
    }
    // The rate is scaled by the game speed in 64 bits, then clamped. For example, volume 200, rate
    // 30 and speed 2 give 260, which is written as 255 and ends the command. Volume 10, rate -8
    // and speed 2 give -6, which silences and stops the sound.
    const std::int64_t ramped = volume + static_cast<std::int64_t>(rate) * CommandSpeed;
    volume = static_cast<int>(std::clamp<std::int64_t>(ramped, INT_MIN, INT_MAX));
    if (volume < 0) {
        SetSoundVolume(0, soundId);
        if (HasSound(soundId)) {
            StopSoundHandle(SoundHandle(soundId));
        }
        return true;
    }
    // A volume of exactly 0 keeps the ramp running; only a negative volume stops the sound.
    if (volume <= 255) {
        SetSoundVolume(volume, soundId);
        return false;
    }
    SetSoundVolume(255, soundId);
    return true;
}

void SoundLoopCommand::Reset()
{
    // Execute changes volume in place, so the start volume has to be restored for a new play.
    volume = startVolume;
    started = false;
}

std::shared_ptr<CommandBase> BGMCommand::Create(const CommandTokenList& tokens)
{
    if (!HasTagAndCount(tokens, bgmTag, 5)) {
        return nullptr;
    }
    auto command = std::make_shared<BGMCommand>();
    command->bgmId = ReadNumberToken(tokens[1]);
    // Stop mode starts no piece; it only runs the fade and stops the music once the fade ends.
    command->mode = IsTrueFlag(tokens[2]) ? kPlay : kStop;
    command->volume = ReadNumberToken(tokens[3]);
    command->fadeSpeed = ReadNumberToken(tokens[4]);
    command->blocking = true;
    return command;
}

bool BGMCommand::Execute()
{
    if (!started) {
        // A piece already playing is not stopped: the new one becomes current.
        if (mode == kPlay && HasBGM(bgmId)) {
            PlayBGM(bgmId, volume);
        }
        // The step is fixed here; a later change of game speed keeps it.
        const std::int64_t fade = static_cast<std::int64_t>(fadeSpeed) * CommandSpeed;
        // For example, fadeSpeed -3 at speed 2 gives a fade of -6: step 6, fading out.
        BGMPlayer::fadeStep = static_cast<int>(std::min<std::int64_t>(fade < 0 ? -fade : fade, INT_MAX));
        BGMPlayer::fadeIn = fade >= 0;
        BGMPlayer::fading = true;
        started = true;
    }
    UpdateBGMFade();
    if (BGMPlayer::fading) {
        return false;
    }
    // Stopping only after the fade ends lets a fade-out be heard before the music stops.
    if (mode == kStop) {
        StopBGM();
    }
    return true;
}

void BGMCommand::Reset()
{
    started = false;
}
