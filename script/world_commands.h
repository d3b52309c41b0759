// The commands that change the play world or the script variables at one
// stroke: each does its whole work in its first Execute and finishes there.
// The world is looked up when a command runs, never when it is made.
#pragma once

#include <memory>

#include "script/command_base.h"
#include "script/command_creators.h"
#include "script/operand.h"

// "<AbltyLock>": starts the lock countdown of one ability icon.
class AbilityOperationLockCommand : public CommandBase {
public:
    static std::shared_ptr<CommandBase> Create(const CommandTokenList& tokens);
    bool Execute() override;

    int index = 0;      // icon position 0..4; any other does nothing
};

// "<ChgLyrID>": shows a scenery layer and makes the destination of the same id
// the current one.
class ChangeBackImageLayer : public CommandBase {
public:
    static std::shared_ptr<CommandBase> Create(const CommandTokenList& tokens);
    bool Execute() override;

    int layer = 0;      // destination id 0..6; any other does nothing
};

// "<HeroinAni>"
class HeroinAnimationCommand : public CommandBase {
public:
    static std::shared_ptr<CommandBase> Create(const CommandTokenList& tokens);
    bool Execute() override;

    int animationId = 0;
    int loops = 0;
    int interval = 0;
};

// "<ChgPos>"
class ChangeHeroinPositionCommand : public CommandBase {
public:
    static std::shared_ptr<CommandBase> Create(const CommandTokenList& tokens);
    bool Execute() override;

    int x = 0;
};

// "<mvTrf>": the traffic-light panel jumps to the start of a slide in (show)
// or out, wherever it stood.
class MoveTrafficLightCommand : public CommandBase {
public:
    static std::shared_ptr<CommandBase> Create(const CommandTokenList& tokens);
    bool Execute() override;

    bool show = false;
};

// "<ObjAni>"
class ObjectAnimationCommand : public CommandBase {
public:
    static std::shared_ptr<CommandBase> Create(const CommandTokenList& tokens);
    bool Execute() override;

    int layer = 0;
    int objectId = 0;
    int animationId = 0;
    int loops = 0;
};

// "<var>": "left=right" assigns, "left+=right" adds (32-bit, wrapping).
class OperationVariableCommand : public CommandBase {
public:
    static constexpr int kAssign = 0;
    static constexpr int kAdd = 1;

    OperationVariableCommand(int mode, Operand lhs, Operand rhs);
    static std::shared_ptr<CommandBase> Create(const CommandTokenList& tokens);
    bool Execute() override;

    int mode;
    Operand lhs;
    Operand rhs;
};

// "<title>": ends the play.
class ReturnTitleCommand : public CommandBase {
public:
    static std::shared_ptr<CommandBase> Create(const CommandTokenList& tokens);
    bool Execute() override;
};

// "<SetDst>": the distance travelled towards the current destination.
class SetDistanceCommand : public CommandBase {
public:
    static std::shared_ptr<CommandBase> Create(const CommandTokenList& tokens);
    bool Execute() override;

    int distance = 0;
};

// "<SetEndID>"
class SetEndingIDCommand : public CommandBase {
public:
    static std::shared_ptr<CommandBase> Create(const CommandTokenList& tokens);
    bool Execute() override;

    int endingId = -1;  // -1 or 0..14; any other does nothing
};

// "<SetYoku>": token 1 is the target, token 2 the rate.
class SetHaisetsuyokuCommand : public CommandBase {
public:
    static std::shared_ptr<CommandBase> Create(const CommandTokenList& tokens);
    bool Execute() override;

    int rate = 0;
    int target = 0;
};

// "<SetTime>"
class SetTimeCommand : public CommandBase {
public:
    static std::shared_ptr<CommandBase> Create(const CommandTokenList& tokens);
    bool Execute() override;

    int hours = 0;
    int minutes = 0;
};

// "<ChgTrfAniID>"
class TrafficLightAnimationCommand : public CommandBase {
public:
    static std::shared_ptr<CommandBase> Create(const CommandTokenList& tokens);
    bool Execute() override;

    int animationId = 0;
    int loops = 0;
};
