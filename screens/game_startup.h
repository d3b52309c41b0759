// The game's own start-up steps, in the order WinMain runs them: the command
// creators, the play world, the event files, the face pictures and the
// top-level scenes.
#pragma once

#include "shell/win_main.h"

GameStartup MakeGameStartup();

// 1000 logo, 2000 title, 3000 game (holding the field and its pause menu)
// and 4000 gallery.
void FillSceneTable(SceneTable& scenes);
