// The 60-frames-per-second loop over the top-level scenes.
#pragma once

#include "shell/scene_container.h"

enum class FrameLoopEnd {
    Quit,           // QuitRequested: the save file was written
    WindowClosed,   // the kit ended the loop; nothing was saved
};

// Runs frames until the window closes or QuitRequested is found set; in the
// latter turn the save file is written and the frame is not presented.  The
// kit is not shut down here.  A null first scene runs empty frames; an answer
// naming no scene of the table keeps the current scene.
FrameLoopEnd RunFrameLoop(const SceneTable& scenes, StateBase* first);
