#include "script/ramp_commands.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <regex>

#include "shell/screen_fade.h"
#include "script/script_world.h"
#include "script/token_reading.h"

namespace {

// Brightness and flash level live in 0..255: a larger step acts exactly like
// this one, and keeping it here keeps the products of step and game speed
// inside the int range.
constexpr int kLargestLevelStep = 255;

const std::regex transitionTag(".*<trns>.*");
const std::regex flashTag(".*<flsh>.*");
const std::regex heroinSpeedTag(".*<ChgSpd>.*");
const std::regex inertiaTag(".*<MvIntia>.*");

int Saturate(std::int64_t value)
{
    return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
}

// A target passed by a rising ramp, or by a falling (or standing) one.
bool ReachedTarget(int value, int target, int step)
{
    return step > 0 ? value >= target : value <= target;
}

// Both ramps read start, target, step and interval from tokens 1 to 4 and
// end their batch.
template <typename Ramp>
std::shared_ptr<CommandBase> CreateRamp(const CommandTokenList& tokens, const std::regex& tag)
{
    if (!HasTagAndCount(tokens, tag, 5)) {
        return nullptr;
    }
    auto command = std::make_shared<Ramp>();
    command->start = ReadNumberToken(tokens[1]);
    command->target = ReadNumberToken(tokens[2]);
    command->step = ReadNumberToken(tokens[3]);
    command->interval = ReadNumberToken(tokens[4]);
    command->Reset();
    command->blocking = true;
    return command;
}

}  // namespace

std::shared_ptr<CommandBase> TransitionCommand::Create(const CommandTokenList& tokens)
{
    if (!HasTagAndCount(tokens, transitionTag, 2)) {
        return nullptr;
    }
    const int signedStep = ReadNumberToken(tokens[1]);
    if (signedStep == 0) {
        return nullptr;
    }
    auto command = std::make_shared<TransitionCommand>();
    command->fadeIn = signedStep > 0;
    command->step = std::min(Magnitude(signedStep), kLargestLevelStep);
    command->blocking = true;
    return command;
}

bool TransitionCommand::Execute()
{
    if (!started) {
        // The fade goes on from the brightness of the moment.
        ScreenFade::fadeIn = fadeIn;
        ScreenFade::step = step;
        ScreenFade::active = true;
        started = true;
    }
    ScreenFade::Step();
    return !ScreenFade::active;
}

void TransitionCommand::Reset()
{
    started = false;
}

std::shared_ptr<CommandBase> FlashEffectCommand::Create(const CommandTokenList& tokens)
{
    if (!HasTagAndCount(tokens, flashTag, 3)) {
        return nullptr;
    }
    const int speed = ReadNumberToken(tokens[2]);
    if (speed == 0) {
        return nullptr;
    }
    auto command = std::make_shared<FlashEffectCommand>();
    command->kind = ReadNumberToken(tokens[1]);
    command->up = speed > 0;
    command->step = std::min(Magnitude(speed), kLargestLevelStep);
    return command;
}

bool FlashEffectCommand::Execute()
{
    ScriptWorld* world = CurrentScriptWorld();
    if (world == nullptr) {
        return true;
    }
    FlashOverlay flash = world->Flash();
    if (!started) {
        // Kinds without a picture pass too; the field draws only its own two.
        if (kind <= 2) {
            flash.kind = kind;
        }
        flash.up = up;
        flash.step = step;
        flash.fading = true;
        flash.visible = true;
        started = true;
    }
    // The overlay steps with its own direction and step, which a later flash
    // command may have changed.
    const std::int64_t change = static_cast<std::int64_t>(flash.multiplier) * flash.step;
    const std::int64_t level = flash.up ? flash.level + change : flash.level - change;
    if (flash.up && level >= 255) {
        flash.level = 255;
        flash.fading = false;
    } else if (!flash.up && level <= 0) {
        flash.level = 0;
        flash.fading = false;
    } else {
        flash.level = static_cast<int>(level);
    }
    const bool finished = !flash.fading;
    if (finished && !up) {
        flash.visible = false;
    }
    world->SetFlash(flash);
    return finished;
}

void FlashEffectCommand::Reset()
{
    started = false;
}

std::shared_ptr<CommandBase> ChangeHeroinSpeedCommand::Create(const CommandTokenList& tokens)
{
    return CreateRamp<ChangeHeroinSpeedCommand>(tokens, heroinSpeedTag);
}

bool ChangeHeroinSpeedCommand::Execute()
{
    counter = Saturate(static_cast<std::int64_t>(counter) + CommandSpeed);
    if (counter < interval) {
        return false;
    }
    counter = 0;
    if (ReachedTarget(current, target, step)) {
        current = target;
        done = true;
    }
    if (ScriptWorld* world = CurrentScriptWorld()) {
        world->SetWalkingSpeed(current);
    }
    // Saturating, so that a ramp towards the end of the int range still
    // reaches its target instead of wrapping round.
    current = Saturate(static_cast<std::int64_t>(current) + step);
    return done;
}

void ChangeHeroinSpeedCommand::Reset()
{
    current = start;
    counter = 0;
    done = false;
}

std::shared_ptr<CommandBase> MoveInertiaCommand::Create(const CommandTokenList& tokens)
{
    return CreateRamp<MoveInertiaCommand>(tokens, inertiaTag);
}

bool MoveInertiaCommand::Execute()
{
    counter = Saturate(static_cast<std::int64_t>(counter) + CommandSpeed);
    if (counter < interval) {
        return false;
    }
    // An interval below 1 counts as 1: one step per frame unit.
    const int steps = counter / std::max(interval, 1);
    if (ScriptWorld* world = CurrentScriptWorld()) {
        world->SetCameraX(current);
    }
    if (steps > 0) {
        current = Saturate(current + static_cast<std::int64_t>(steps) * step);
    }
    counter = 0;
    if (ReachedTarget(current, target, step)) {
        done = true;
    }
    return done;
}

void MoveInertiaCommand::Reset()
{
    counter = 0;
    current = start;
    done = false;
}
