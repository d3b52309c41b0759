/*
 * Keeps the global list of command creators and the shared command speed. RegisterCommandCreators
 * fills the list in a fixed order. CreateCommands offers one token line to every creator in that
 * order.
 */
#include "script/command_creators.h"

#include "script/chara_message_command.h"
#include "script/ramp_commands.h"
#include "script/sound_commands.h"
#include "script/world_commands.h"

std::vector<CommandCreator> CommandCreators;
int CommandSpeed = 0;

void RegisterCommandCreators()
{
    // Assignment replaces the whole list, so registering twice leaves no duplicate creators.
    CommandCreators = {
        SoundCommand::Create,
        SoundLoopCommand::Create,
        BGMCommand::Create,
        TransitionCommand::Create,
        OperationVariableCommand::Create,
        ReturnTitleCommand::Create,
        HeroinAnimationCommand::Create,
        ChangeHeroinSpeedCommand::Create,
        ChangeHeroinPositionCommand::Create,
        ChangeBackImageLayer::Create,
        ObjectAnimationCommand::Create,
        CharaMessageCommand::Create,
        MoveTrafficLightCommand::Create,
        TrafficLightAnimationCommand::Create,
        AbilityOperationLockCommand::Create,
        MoveInertiaCommand::Create,
        SetDistanceCommand::Create,
        SetHaisetsuyokuCommand::Create,
        SetTimeCommand::Create,
        SetEndingIDCommand::Create,
        FlashEffectCommand::Create,
    };
}

void CreateCommands(const CommandTokenList& tokens, std::vector<std::shared_ptr<CommandBase>>& out)
{
    // Every creator is asked even after one succeeds, so a line several accept yields several
    // commands in list order. A line none accepts appends nothing.
    for (const CommandCreator& create : CommandCreators) {
        if (std::shared_ptr<CommandBase> command = create(tokens)) {
            out.push_back(std::move(command));
        }
    }
}
