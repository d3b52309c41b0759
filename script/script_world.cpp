#include "script/script_world.h"

namespace {
// The one installed world, which SetScriptWorld replaces.
ScriptWorld* installedWorld = nullptr;
}

ScriptWorld* CurrentScriptWorld()
{
    return installedWorld;
}

void SetScriptWorld(ScriptWorld* world)
{
    installedWorld = world;
}
