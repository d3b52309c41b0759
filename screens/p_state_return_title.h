// The return confirmation (3132) of the pause menu: asks whether to leave
// the play for the title (after a free play) or the Library (after a
// replay).  "はい" stops the music, blacks the screen out and saves;
// "いいえ" or a right click goes back to the pause menu.
#pragma once

#include <memory>

#include "screens/menu_list.h"
#include "screens/message_window.h"
#include "shell/state_base.h"

class pStateReturnTitle : public StateBase {
public:
    int filterGraph;
    std::shared_ptr<MessageWindow> titleQuestion;
    std::shared_ptr<MessageWindow> libraryQuestion;
    std::shared_ptr<MessageWindow> shownQuestion;   // one of the two, chosen at Enter
    std::unique_ptr<MenuList> confirmMenu;
    SceneId targetScene = Scene::Title;

    // Loads the shading filter and builds the answers and both questions.
    pStateReturnTitle();

    void Update() override;
    void Draw() override;
    SceneId NextScene() override;
    // Picks the question and the target from the play that was paused.
    void Enter() override;

private:
    SceneId ConfirmReturn() const;
};
