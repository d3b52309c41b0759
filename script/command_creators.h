// The table of command creators: each turns the tokens of one command line
// into a command when token 0 carries its tag and the token count is right.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "script/command_base.h"

using CommandTokenList = std::vector<std::string>;
using CommandCreator = std::function<std::shared_ptr<CommandBase>(const CommandTokenList& tokens)>;

// Filled once at start-up, in the order of the command set ("<snd>" first,
// "<flsh>" last).
extern std::vector<CommandCreator> CommandCreators;

// The game speed the commands' timers and ramps multiply by: 0 until the
// first play, 1 at every play start, then the speed the player picks.
extern int CommandSpeed;

// Empties the table, then registers the 21 creators.
void RegisterCommandCreators();

// Every creator asked in order; each command made is appended to out.
void CreateCommands(const CommandTokenList& tokens, std::vector<std::shared_ptr<CommandBase>>& out);
