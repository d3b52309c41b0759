// "<chrw>": opens the character message window with a message, replaces the
// message in place, or closes the window.  It always ends its batch and runs
// the window once a frame until the message is finished.
#pragma once

#include <memory>
#include <string>

#include "script/command_base.h"
#include "script/command_creators.h"

class CharaMessageWindow;
class ScriptWorld;

enum class CharaMessageMode { Open = 0, Continue = 1, Close = 2 };

class CharaMessageCommand : public CommandBase {
public:
    CharaMessageCommand(CharaMessageMode mode, std::string name, std::string text, int faceId, int autoWait,
                        bool autoAdvance);

    static std::shared_ptr<CommandBase> Create(const CommandTokenList& tokens);
    bool Execute() override;
    void Reset() override;

    CharaMessageMode mode;
    std::string name;       // Shift-JIS
    std::string text;       // newline bytes and colour markup
    int faceId;
    int autoWait;           // frame units at speed 1
    bool autoAdvance;
    bool started = false;   // the mode has been applied in this play

private:
    void ApplyMode(ScriptWorld& world, CharaMessageWindow& window) const;
};
