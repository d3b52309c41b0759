/*
 * Every Create checks that token 0 holds its tag and the line has exactly the expected number of
 * tokens, returning null otherwise, then stores the numbers read from the remaining tokens.
 * Execute applies the stored values to whatever ScriptWorld is installed at that moment and
 * returns true every time, so each command finishes in a single call. Id ranges are checked in
 * Execute, not Create: an out-of-range command is still built and just does nothing. The variable
 * command is the one exception, splitting its expression into two operands when it is created.
 */
#include "script/world_commands.h"

#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "shell/list_file.h"
#include "script/condition_parser.h"
#include "script/script_world.h"
#include "script/token_reading.h"

namespace {

// The tables these ids index are fixed: ids outside them are ignored here so
// that no script value can reach past the end of one.
constexpr int kAbilityIconCount = 5;
// Destination ids run 0..6, and these also bound the layer ids of ChangeBackImageLayer.
constexpr int kDestinationCount = 7;
// -1 is accepted as a valid ending id, so SetEndingIDCommand takes -1..14.
constexpr int kNoEnding = -1;
constexpr int kEndingCount = 15;

// Where the traffic-light panel slides from and to.
constexpr int kTrafficLightHidden = -80;
constexpr int kTrafficLightShown = 20;

// Each tag is matched against the whole token with text allowed on either side, so "x<var>y"
// counts, but a CR or LF in the token hides the tag.
const std::regex abilityLockTag(".*<AbltyLock>.*");
const std::regex layerTag(".*<ChgLyrID>.*");
const std::regex heroinAnimationTag(".*<HeroinAni>.*");
const std::regex heroinPositionTag(".*<ChgPos>.*");
const std::regex moveTrafficLightTag(".*<mvTrf>.*");
const std::regex objectAnimationTag(".*<ObjAni>.*");
const std::regex variableTag(".*<var>.*");
const std::regex returnTitleTag(".*<title>.*");
const std::regex distanceTag(".*<SetDst>.*");
const std::regex endingTag(".*<SetEndID>.*");
const std::regex urgeTag(".*<SetYoku>.*");
const std::regex timeTag(".*<SetTime>.*");
const std::regex trafficLightAnimationTag(".*<ChgTrfAniID>.*");

// "a+=b" also matches assignExpression, so the add form must be tested first.
const std::regex addExpression(".+\\+=.+");
const std::regex addOperator("\\+=");
const std::regex assignExpression(".+=.+");
const std::regex assignOperator("=");

// Runs action on the world when one is installed.
template <typename Action>
bool OnWorld(Action&& action)
{
    // With no world installed, the command still returns true and the script moves on with no
    // effect.
    if (ScriptWorld* world = CurrentScriptWorld()) {
        action(*world);
    }
    return true;
}

}  // namespace

// For example, "<AbltyLock> 7" still builds a command with index 7, which Execute then ignores.
std::shared_ptr<CommandBase> AbilityOperationLockCommand::Create(const CommandTokenList& tokens)
{
    if (!HasTagAndCount(tokens, abilityLockTag, 2)) {
        return nullptr;
    }
    auto command = std::make_shared<AbilityOperationLockCommand>();
    command->index = ReadNumberToken(tokens[1]);
    return command;
}

bool AbilityOperationLockCommand::Execute()
{
    // Bounds the icon index so no script value can reach past the icon table.
    if (index < 0 || index >= kAbilityIconCount) {
        return true;
    }
    return OnWorld([this](ScriptWorld& world) { world.StartAbilityLock(index); });
}

std::shared_ptr<CommandBase> ChangeBackImageLayer::Create(const CommandTokenList& tokens)
{
    if (!HasTagAndCount(tokens, layerTag, 2)) {
        return nullptr;
    }
    auto command = std::make_shared<ChangeBackImageLayer>();
    command->layer = ReadNumberToken(tokens[1]);
    return command;
}

bool ChangeBackImageLayer::Execute()
{
    // Same guard as above: layer must lie in 0..6.
    if (layer < 0 || layer >= kDestinationCount) {
        return true;
    }
    return OnWorld([this](ScriptWorld& world) { world.ChangeLayer(layer); });
}

std::shared_ptr<CommandBase> HeroinAnimationCommand::Create(const CommandTokenList& tokens)
{
    if (!HasTagAndCount(tokens, heroinAnimationTag, 4)) {
        return nullptr;
    }
    auto command = std::make_shared<HeroinAnimationCommand>();
    command->animationId = ReadNumberToken(tokens[1]);
    command->loops = ReadNumberToken(tokens[2]);
    command->interval = ReadNumberToken(tokens[3]);
    return command;
}

// These values go to the world exactly as read, with no range check here.
bool HeroinAnimationCommand::Execute()
{
    return OnWorld([this](ScriptWorld& world) { world.PlayHeroinAnimation(animationId, loops, interval); });
}

std::shared_ptr<CommandBase> ChangeHeroinPositionCommand::Create(const CommandTokenList& tokens)
{
    if (!HasTagAndCount(tokens, heroinPositionTag, 2)) {
        return nullptr;
    }
    auto command = std::make_shared<ChangeHeroinPositionCommand>();
    command->x = ReadNumberToken(tokens[1]);
    return command;
}

bool ChangeHeroinPositionCommand::Execute()
{
    return OnWorld([this](ScriptWorld& world) { world.PlaceHeroin(x); });
}

std::shared_ptr<CommandBase> MoveTrafficLightCommand::Create(const CommandTokenList& tokens)
{
    if (!HasTagAndCount(tokens, moveTrafficLightTag, 2)) {
        return nullptr;
    }
    auto command = std::make_shared<MoveTrafficLightCommand>();
    // Any token containing "true" shows the panel, so "untrue" shows it too; a missing or
    // unparsable word hides it.
    command->show = IsTrueFlag(tokens[1]);
    return command;
}

bool MoveTrafficLightCommand::Execute()
{
    return OnWorld([this](ScriptWorld& world) {
        // The slide always starts at its fixed end, wherever the panel currently stands.
        if (show) {
            world.StartTrafficLightSlide(kTrafficLightHidden, kTrafficLightShown, 1);
        } else {
            world.StartTrafficLightSlide(kTrafficLightShown, kTrafficLightHidden, -1);
        }
    });
}

std::shared_ptr<CommandBase> ObjectAnimationCommand::Create(const CommandTokenList& tokens)
{
    if (!HasTagAndCount(tokens, objectAnimationTag, 5)) {
        return nullptr;
    }
    auto command = std::make_shared<ObjectAnimationCommand>();
    command->layer = ReadNumberToken(tokens[1]);
    command->objectId = ReadNumberToken(tokens[2]);
    command->animationId = ReadNumberToken(tokens[3]);
    command->loops = ReadNumberToken(tokens[4]);
    return command;
}

bool ObjectAnimationCommand::Execute()
{
    return OnWorld([this](ScriptWorld& world) { world.SetObjectAnimation(layer, objectId, animationId, loops); });
}

OperationVariableCommand::OperationVariableCommand(int mode, Operand lhs, Operand rhs)
    : mode(mode), lhs(std::move(lhs)), rhs(std::move(rhs))
{
}

std::shared_ptr<CommandBase> OperationVariableCommand::Create(const CommandTokenList& tokens)
{
    if (!HasTagAndCount(tokens, variableTag, 2)) {
        return nullptr;
    }
    // The whole expression must arrive as a single token, because the tag check demands exactly
    // two tokens.
    const std::string& expression = tokens[1];
    int mode = kAssign;
    // Remains null only on the early-return path, so the dereference below always has a pattern.
    const std::regex* separator = nullptr;
    if (MatchesWhole(expression, addExpression)) {
        mode = kAdd;
        separator = &addOperator;
    } else if (MatchesWhole(expression, assignExpression)) {
        separator = &assignOperator;
    } else {
        return nullptr;
    }
    std::vector<std::string> sides;
    SplitByRegex(expression, *separator, sides);
    Operand lhs;
    Operand rhs;
    // An expression that splits into anything other than two sides, such as "a=b=c", or whose
    // sides cannot be resolved, yields no command.
    if (sides.size() != 2 || !ResolveOperands(sides[0], sides[1], lhs, rhs)) {
        return nullptr;
    }
    return std::make_shared<OperationVariableCommand>(mode, std::move(lhs), std::move(rhs));
}

bool OperationVariableCommand::Execute()
{
    if (mode == kAdd) {
        // Both Gets run before Set, so "x+=x" doubles x; the sum wraps, so INT_MAX += 1 gives
        // INT_MIN.
        lhs.Set(WrappingAdd(lhs.Get(), rhs.Get()));
    } else {
        lhs.Set(rhs.Get());
    }
    return true;
}

std::shared_ptr<CommandBase> ReturnTitleCommand::Create(const CommandTokenList& tokens)
{
    if (!HasTagAndCount(tokens, returnTitleTag, 1)) {
        return nullptr;
    }
    return std::make_shared<ReturnTitleCommand>();
}

bool ReturnTitleCommand::Execute()
{
    return OnWorld([](ScriptWorld& world) { world.EndPlay(); });
}

std::shared_ptr<CommandBase> SetDistanceCommand::Create(const CommandTokenList& tokens)
{
    if (!HasTagAndCount(tokens, distanceTag, 2)) {
        return nullptr;
    }
    auto command = std::make_shared<SetDistanceCommand>();
    command->distance = ReadNumberToken(tokens[1]);
    return command;
}

bool SetDistanceCommand::Execute()
{
    return OnWorld([this](ScriptWorld& world) { world.SetTravelledDistance(distance); });
}

std::shared_ptr<CommandBase> SetEndingIDCommand::Create(const CommandTokenList& tokens)
{
    if (!HasTagAndCount(tokens, endingTag, 2)) {
        return nullptr;
    }
    auto command = std::make_shared<SetEndingIDCommand>();
    command->endingId = ReadNumberToken(tokens[1]);
    return command;
}

bool SetEndingIDCommand::Execute()
{
    // The accepted range is -1..14; for example, 15 or -2 changes nothing.
    if (endingId < kNoEnding || endingId >= kEndingCount) {
        return true;
    }
    return OnWorld([this](ScriptWorld& world) { world.SetEndingId(endingId); });
}

std::shared_ptr<CommandBase> SetHaisetsuyokuCommand::Create(const CommandTokenList& tokens)
{
    if (!HasTagAndCount(tokens, urgeTag, 3)) {
        return nullptr;
    }
    auto command = std::make_shared<SetHaisetsuyokuCommand>();
    // Tokens are read as target then rate, which differs from the order the fields are declared
    // in.
    command->target = ReadNumberToken(tokens[1]);
    command->rate = ReadNumberToken(tokens[2]);
    return command;
}

bool SetHaisetsuyokuCommand::Execute()
{
    return OnWorld([this](ScriptWorld& world) { world.SetUrgeTarget(target, rate); });
}

std::shared_ptr<CommandBase> SetTimeCommand::Create(const CommandTokenList& tokens)
{
    if (!HasTagAndCount(tokens, timeTag, 3)) {
        return nullptr;
    }
    auto command = std::make_shared<SetTimeCommand>();
    command->hours = ReadNumberToken(tokens[1]);
    command->minutes = ReadNumberToken(tokens[2]);
    return command;
}

bool SetTimeCommand::Execute()
{
    return OnWorld([this](ScriptWorld& world) { world.SetClock(hours, minutes); });
}

std::shared_ptr<CommandBase> TrafficLightAnimationCommand::Create(const CommandTokenList& tokens)
{
    if (!HasTagAndCount(tokens, trafficLightAnimationTag, 3)) {
        return nullptr;
    }
    auto command = std::make_shared<TrafficLightAnimationCommand>();
    command->animationId = ReadNumberToken(tokens[1]);
    command->loops = ReadNumberToken(tokens[2]);
    return command;
}

bool TrafficLightAnimationCommand::Execute()
{
    return OnWorld([this](ScriptWorld& world) { world.SetTrafficLightAnimation(animationId, loops); });
}
