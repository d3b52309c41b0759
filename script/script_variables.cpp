/*
 * Storage for the script variables, with no initialisation beyond value-initialisation and
 * ClearScriptVariables.
 */
#include "script/script_variables.h"

std::array<int, kScriptVariableCount> ScriptVariables{};

void ClearScriptVariables()
{
    ScriptVariables.fill(0);
}
