// The endings grid (4100), the gallery's only child: seen endings show their
// thumbnail and title, and their description under the mouse; a click on
// one replays it, a click on an unseen one is refused.  Return or a right
// click goes back to the title.
#pragma once

#include "shell/button.h"
#include "shell/state_base.h"

// The gallery's way back to the title, at (710, 20).
extern Button LibraryReturnButton;

class glStateSelection : public StateBase {
public:
    int backgroundGraph = -1;
    int lockGraph = -1;
    int hovered = -1;       // ending under the mouse, -1 none
    int lastHovered = -1;

    // The background, every entry's thumbnail and hover frame (moving each
    // button to its cell), the lock picture and the Return button.
    void LoadPictures();

    void Update() override;
    void Draw() override;
    SceneId NextScene() override;
    // Reads the save file again, so endings reached since are shown.
    void Enter() override;
};
