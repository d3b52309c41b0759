// The hundred script variables, var0 to var99 in the event files.
//
// 10 to 14 are the ability switches (1 on, 0 off), 80 says that an ending is
// being replayed and 81 which one; the scripts own all the others.
#pragma once

#include <array>

constexpr int kScriptVariableCount = 100;

// Zero at program start and again at the start of every play.
extern std::array<int, kScriptVariableCount> ScriptVariables;

void ClearScriptVariables();
