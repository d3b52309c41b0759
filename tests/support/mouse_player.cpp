/*
 * Drives a whole game run from a per-frame hook: PlayGame runs WinMain on a virtual clock with
 * OnFrame hooked into every frame. OnFrame closes the window once over budget, runs watch, then
 * plays queued clicks before step.
 */
#include "tests/support/mouse_player.h"

#include "platform/headless.h"
#include "screens/game_startup.h"
#include "shell/font_handles.h"
#include "shell/kit.h"
#include "shell/win_main.h"

namespace mouse_player {

void MousePlayer::OnFrame()
{
    ++frame;
    if (OverBudget()) {
        headless::PushWindowClose();
        return;
    }
    if (watch) {
        watch();
    }
    // Queued clicks take the frame and delay step until they are done.
    if (!clicks.empty()) {
        PushClickStep();
        return;
    }
    if (step) {
        step();
    }
}

void MousePlayer::PushClickStep()
{
    PendingClick& click = clicks.front();
    // Even stages act and odd stages idle for a frame: move with the button up, press, release,
    // drop. Each click therefore spans seven frames.
    switch (click.stage++) {
    case 0:
        headless::PushMouseMotion(click.x, click.y);
        headless::PushMouseButton(MOUSE_LEFT, false, click.x, click.y);
        break;
    case 2:
        headless::PushMouseButton(MOUSE_LEFT, true, click.x, click.y);
        break;
    case 4:
        headless::PushMouseButton(MOUSE_LEFT, false, click.x, click.y);
        break;
    case 6:
        clicks.erase(clicks.begin());
        break;
    default:
        break;
    }
}

int PlayGame(MousePlayer& player)
{
    headless::UseVirtualClock(true);
    headless::SetFrameHook([&player] { player.OnFrame(); });
    // Blocks until the game exits.
    const int exitCode = WinMain(MakeGameStartup());
    headless::SetFrameHook(nullptr);
    headless::UseVirtualClock(false);
    // Fonts registered by this run would otherwise stay for the next one.
    DeleteFonts();
    return exitCode;
}

}  // namespace mouse_player
