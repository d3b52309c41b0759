/*
 * Runs the top-level scenes one frame per turn. Each turn clears the back buffer, sleeps as the
 * pacer asks, runs the current scene's five steps and advances the pacer. Presenting happens at
 * the head of the next turn, so the frame of the quitting turn is never shown. The pacer's clock
 * is read again after the scene only when CycleStartsAgain allows it.
 */
#include "shell/frame_loop.h"

#include "shell/frame_pacer.h"
#include "shell/kit.h"
#include "shell/save_data.h"

namespace {

bool KitKeepsRunning()
{
    char keyboard[256];
    // Presents the previous turn's frame; a failure skips the later calls through
    // short-circuiting.
    return PresentBackBuffer() == 0 && PumpWindowMessages() == 0 && SnapshotKeyboard(keyboard) == 0;
}

// Update, Draw, AfterDraw, BeforeNextScene, then NextScene: the scene to be
// current after this frame.
StateBase* RunScene(const SceneTable& scenes, StateBase* current)
{
    current->Update();
    current->Draw();
    current->AfterDraw();
    current->BeforeNextScene();
    StateBase* const next = FindScene(scenes, current->NextScene());
    // Staying in the same scene does not call Enter again.
    if (next == nullptr || next == current) {
        return current;
    }
    next->Enter();
    return next;
}

void SaveOnQuit()
{
    // A save that cannot be written is not reported: the game is ending.
    WriteSaveFile(SaveData::Serialize(), SaveDataPath);
}

}  // namespace

FrameLoopEnd RunFrameLoop(const SceneTable& scenes, StateBase* first)
{
    StateBase* current = first;
    FramePacer pacer;
    MillisecondClock64 clock;
    while (KitKeepsRunning()) {
        ClearBackBuffer();
        const std::int64_t waitMs = pacer.WaitBeforeFrame(clock.Extend(GetMillisecondCount()));
        if (waitMs > 0) {
            Sleep(static_cast<unsigned>(waitMs));
        }
        if (current != nullptr) {
            current = RunScene(scenes, current);
        }
        if (pacer.CycleStartsAgain()) {
            pacer.RestartCycle(clock.Extend(GetMillisecondCount()));
        }
        pacer.NextFrame();
        if (QuitRequested) {
            SaveOnQuit();
            return FrameLoopEnd::Quit;
        }
    }
    return FrameLoopEnd::WindowClosed;
}
