// The program's start-up, frame loop and end.
#pragma once

#include "shell/scene_container.h"

// The start-up steps that belong to the game's later subsystems, run by
// WinMain at their place in the order.  A null step is skipped.
struct GameStartup {
    void (*registerCommandCreators)() = nullptr;
    void (*createFieldObjects)() = nullptr;
    // The event list, then the event files.
    void (*loadEventFiles)() = nullptr;
    void (*loadFaceGraphicList)() = nullptr;
    // Fills the top-level table with 1000, 2000, 3000 and 4000.
    void (*fillSceneTable)(SceneTable& scenes) = nullptr;
};

// Starts the kit and the game, runs the frame loop and returns the exit
// code: -1 when the kit cannot start, else 0 (also when the window was
// closed, which saves nothing).
int WinMain(const GameStartup& startup);

// The archive key string: the environment variable VELMIRAN_ARCHIVE_KEY when
// set and not empty, else the game's default key.  Never log or show it.
const char* ArchiveKeySetting();

// "Data/Resource/mplus-1p-medium.ttf" and "Data/Resource/mplus-1m-medium.ttf"
// read whole through the file layer and registered from memory.  A file that
// cannot be sized, opened, read or registered shows the failure message box
// (once for both) and is skipped.
void RegisterGameFonts();
