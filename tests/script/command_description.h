// A command as one line of text, for comparing what the creators and the
// loader made: its class, its fields from the tokens and "blocking" when it
// closes a batch.
#pragma once

#include <sstream>
#include <string>

#include "script/chara_message_command.h"
#include "script/ramp_commands.h"
#include "script/sound_commands.h"
#include "script/wait_command.h"
#include "script/world_commands.h"

// Tries each command class in turn with dynamic_cast and writes the first match's tag and fields.
// Any other type gives "?". " blocking" is appended to any command whose blocking flag is set, for
// example "sndloop 3 250 5 blocking".
inline std::string Describe(const CommandBase& command)
{
    std::ostringstream out;
    if (auto* c = dynamic_cast<const SoundCommand*>(&command)) {
        out << "snd " << c->soundId << " " << c->volume;
    } else if (auto* c = dynamic_cast<const SoundLoopCommand*>(&command)) {
        out << "sndloop " << c->soundId << " " << c->startVolume << " " << c->rate;
    } else if (auto* c = dynamic_cast<const BGMCommand*>(&command)) {
        // Only kPlay prints " play "; any other mode prints " stop ".
        out << "bgm " << c->bgmId << (c->mode == BGMCommand::kPlay ? " play " : " stop ") << c->volume << " "
            << c->fadeSpeed;
    } else if (auto* c = dynamic_cast<const TransitionCommand*>(&command)) {
        // The direction comes from fadeIn and the step prints as stored, so the line "<trns>,-8"
        // describes as "trns out 8".
        out << "trns " << (c->fadeIn ? "in " : "out ") << c->step;
    } else if (auto* c = dynamic_cast<const OperationVariableCommand*>(&command)) {
        // Only the operator kind is shown; the operands are checked by the effect tests.
        out << "var " << (c->mode == OperationVariableCommand::kAdd ? "add" : "assign");
    } else if (dynamic_cast<const ReturnTitleCommand*>(&command)) {
        out << "title";
    } else if (auto* c = dynamic_cast<const HeroinAnimationCommand*>(&command)) {
        out << "HeroinAni " << c->animationId << " " << c->loops << " " << c->interval;
    } else if (auto* c = dynamic_cast<const ChangeHeroinSpeedCommand*>(&command)) {
        out << "ChgSpd " << c->start << " " << c->target << " " << c->step << " " << c->interval;
    } else if (auto* c = dynamic_cast<const ChangeHeroinPositionCommand*>(&command)) {
        out << "ChgPos " << c->x;
    } else if (auto* c = dynamic_cast<const ChangeBackImageLayer*>(&command)) {
        out << "ChgLyrID " << c->layer;
    } else if (auto* c = dynamic_cast<const ObjectAnimationCommand*>(&command)) {
        out << "ObjAni " << c->layer << " " << c->objectId << " " << c->animationId << " " << c->loops;
    } else if (auto* c = dynamic_cast<const CharaMessageCommand*>(&command)) {
        // Prints the mode by its integer value through this array. Name and text sit in brackets,
        // so empty ones show as [].
        const char* modes[] = {"open", "continue", "close"};
        out << "chrw " << modes[static_cast<int>(c->mode)] << " [" << c->name << "] [" << c->text << "] "
            << c->faceId << " " << c->autoWait << (c->autoAdvance ? " auto" : " manual");
    } else if (auto* c = dynamic_cast<const MoveTrafficLightCommand*>(&command)) {
        out << "mvTrf " << (c->show ? "show" : "hide");
    } else if (auto* c = dynamic_cast<const TrafficLightAnimationCommand*>(&command)) {
        out << "ChgTrfAniID " << c->animationId << " " << c->loops;
    } else if (auto* c = dynamic_cast<const AbilityOperationLockCommand*>(&command)) {
        out << "AbltyLock " << c->index;
    } else if (auto* c = dynamic_cast<const MoveInertiaCommand*>(&command)) {
        out << "MvIntia " << c->start << " " << c->target << " " << c->step << " " << c->interval;
    } else if (auto* c = dynamic_cast<const SetDistanceCommand*>(&command)) {
        out << "SetDst " << c->distance;
    } else if (auto* c = dynamic_cast<const SetHaisetsuyokuCommand*>(&command)) {
        out << "SetYoku " << c->target << " " << c->rate;
    } else if (auto* c = dynamic_cast<const SetTimeCommand*>(&command)) {
        out << "SetTime " << c->hours << " " << c->minutes;
    } else if (auto* c = dynamic_cast<const SetEndingIDCommand*>(&command)) {
        out << "SetEndID " << c->endingId;
    } else if (auto* c = dynamic_cast<const FlashEffectCommand*>(&command)) {
        // The flash kind, then up or down, then the step as stored.
        out << "flsh " << c->kind << (c->up ? " up " : " down ") << c->step;
    } else if (auto* c = dynamic_cast<const WaitCommand*>(&command)) {
        out << "wt " << c->frames;
    } else {
        out << "?";
    }
    // Shared by every branch, the "?" one included.
    if (command.blocking) {
        out << " blocking";
    }
    return out.str();
}

