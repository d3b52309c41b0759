// The commands that play sound effects and music.
#pragma once

#include <memory>

#include "script/command_base.h"
#include "script/command_creators.h"

// "<snd>": sets the effect's volume, plays it once while in-game effects are
// on, and finishes at once.
class SoundCommand : public CommandBase {
public:
    static std::shared_ptr<CommandBase> Create(const CommandTokenList& tokens);
    bool Execute() override;

    int soundId = 0;
    int volume = 0;
};

// "<sndloop>": starts the effect looped unless it already plays, then ramps
// its volume; finishes on the step that leaves 0..255.
class SoundLoopCommand : public CommandBase {
public:
    static std::shared_ptr<CommandBase> Create(const CommandTokenList& tokens);
    bool Execute() override;
    void Reset() override;

    int soundId = 0;
    int startVolume = 0;
    int rate = 0;           // volume change per frame at speed 1
    int volume = 0;
    bool started = false;
};

// "<bgm>": plays a piece and fades it, or fades the current piece and stops
// it; finishes when the fade ends.
class BGMCommand : public CommandBase {
public:
    static constexpr int kPlay = 0;
    static constexpr int kStop = 1;

    static std::shared_ptr<CommandBase> Create(const CommandTokenList& tokens);
    bool Execute() override;
    void Reset() override;

    int bgmId = 0;
    int mode = kPlay;
    int volume = 0;
    int fadeSpeed = 0;      // signed; its sign is the fade's direction
    bool started = false;
};
