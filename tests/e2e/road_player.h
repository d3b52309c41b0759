// A player who walks the whole road of the game as a person at the screen
// would: skips the logo, reads and dismisses the title's notices, starts
// plays and gallery replays, sets speed 32 and switches abilities, judging
// only by what the back buffer shows.  The road is queued up front as a list
// of steps; Run plays it through the real start-up and frame loop, one step
// after the other, and stops when the program ends.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <set>
#include <vector>

#include "tests/support/mouse_player.h"

namespace road {

using mouse_player::Screen;

// A region of the screen: left, top, right and bottom (exclusive).
struct Rect {
    int left;
    int top;
    int right;
    int bottom;
};

// Where the title writes its notices: the notice window from (75, 300),
// its text from (90, 318).
inline constexpr Rect kNoticeText{76, 301, 724, 340};

// What one visit to the title showed before its menu: every notice, as the
// pixels of kNoticeText row by row, in the order they came.
struct TitleVisit {
    std::vector<Screen> notices;
};

// When the player switches the abilities of a play.
enum class AbilityTiming {
    AtStart,       // in the first frames of the play, right after speed 32
    AtCountdown,   // each as soon as its lock countdown shows under its icon
};

// What a play or a replay showed.
struct PlayRecord {
    int frames = 0;                  // from its first dark frame to the screen it returned to
    std::vector<int> switched;       // abilities switched on, in the order of the clicks
    // Every line of the heroine's seen in the message window, each as the
    // pattern of its white text pixels (so the same words typed as far give
    // the same pattern wherever and whenever they show).
    std::set<std::uint64_t> heroineLines;
};

class RoadPlayer {
public:
    // noteLines: whether plays and replays keep the heroine's lines, which
    // takes reading the whole screen every frame.
    RoadPlayer(int frameBudget, bool noteLines);

    // The road, in order.
    void SkipLogo();
    // Waits for the title's menu and dismisses every notice on the way.  The
    // first visit must show no notice: it keeps the title as the reference.
    void ReadTitle(TitleVisit* visit);
    // StartGame, a free play at speed 32 with the given abilities switched
    // on, until the title is back.
    void Play(std::vector<int> abilities, AbilityTiming timing, PlayRecord* record);
    // "Library", until the gallery has faded in.
    void OpenLibrary();
    // A click on the ending's cell and its replay at speed 32, until the
    // gallery is back.
    void Replay(int ending, PlayRecord* record);
    // The gallery's Return button, then the title.
    void LeaveLibrary();
    void Exit();
    // Runs at its place in the road, between two steps (to look at the save
    // file, for instance).
    void Then(std::function<void()> action);

    // Plays the road; WinMain's exit code.
    int Run();
    // The road was walked to its end before the frame budget ran out.
    bool Finished() const { return steps.empty() && !player.OverBudget(); }
    int Frames() const { return player.Frame(); }

private:
    using Step = std::function<bool()>;   // true when done

    void Add(Step step) { steps.push_back(std::move(step)); }
    void OnWatch();
    void OnStep();
    // The screen as the last frame drew it, read at most once a frame; and
    // one pixel of it, read alone unless the screen is read already.
    const Screen& Current();
    std::uint32_t Probe(int x, int y) const;
    // The screen is the same as when it was read before.
    bool Still();
    bool IsBlack() const;
    bool Matches(const Screen& reference, const Rect& region, std::initializer_list<Rect> excluded);
    bool TitleShows();
    bool GalleryShows();
    bool CountdownShows(int ability);
    void NoteHeroineLine(PlayRecord& record);
    bool PlayStep(const std::vector<int>& abilities, AbilityTiming timing, PlayRecord& record, bool replay);

    mouse_player::MousePlayer player;
    std::deque<Step> steps;
    bool noteLines;
    Screen screen;        // read in frame readFrame
    Screen previous;      // read before it
    int readFrame = -1;
    int titleFrames = 0;  // frames in a row that showed the title
    Screen title;         // the title's menu without notices
    Screen gallery;       // the gallery faded in

    // The play or replay in hand, and the abilities still to switch in it.
    PlayRecord* playing = nullptr;
    std::vector<int> pending;
};

}  // namespace road
