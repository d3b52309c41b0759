// Plays the real game as a player would: the whole start-up and frame loop
// on the virtual clock, driven only by mouse events pushed into the queue
// at the top of each frame.  Free of any test framework, so that both the
// end-to-end tests and the benchmarks can drive the game with it.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace mouse_player {

using Screen = std::vector<std::uint32_t>;   // the back buffer, 0xRRGGBB, row by row

class MousePlayer {
public:
    // Past the frame budget the window is closed, so a stuck game ends its
    // run instead of hanging it.
    explicit MousePlayer(int frameBudget) : budget(frameBudget) {}

    // Queues one left click: the button is seen up over the target for a
    // frame, then pressed, then released; the click spans seven frames, in
    // which step does not run.
    void Click(int x, int y) { clicks.push_back({x, y, 0}); }
    bool Idle() const { return clicks.empty(); }

    // Frames started so far (the first frame is 1).
    int Frame() const { return frame; }
    bool OverBudget() const { return frame > budget; }

    // Runs at the top of every frame, before step, whether a click is in
    // progress or not: the place to look at every frame drawn.
    std::function<void()> watch;
    // Runs at the top of every frame while no click is in progress.
    std::function<void()> step;

    // The frame hook: pushes the next step of a queued click, or runs step.
    void OnFrame();

private:
    struct PendingClick {
        int x;
        int y;
        int stage;
    };

    void PushClickStep();

    int budget;
    int frame = 0;
    std::vector<PendingClick> clicks;
};

// Runs the game from start-up until its window closes, with the player's
// OnFrame as the frame hook and the virtual clock on; the working directory
// is the game folder.  Returns WinMain's exit code.
int PlayGame(MousePlayer& player);

}  // namespace mouse_player
