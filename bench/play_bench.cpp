// A whole session of the real game, headless, as a player would run it:
// start-up, the title, a number of free plays at x32 each back to the
// title, then the gallery and Exit, driven only by pushed mouse events on
// the virtual clock.  Prints the time to the first drawn frame, the cost of
// a frame on the title, the field and the gallery, and what the kit holds
// (picture bytes, resident memory, live handles) after start-up and after
// each play.
//
//   scripts/run_bench.sh play [--plays N]   (Release build in build/bench)
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "tests/support/mouse_player.h"
#include "tests/support/temp_dir.h"
#include "tests/support/title_screen.h"

namespace {

using Clock = std::chrono::steady_clock;
using mouse_player::MousePlayer;
using mouse_player::Screen;
using namespace title_screen;

constexpr int kDefaultPlays = 20;

// Where the play and the gallery draw what the bench clicks (screen pixels).
constexpr int kSpeedX32X = 700, kSpeedX32Y = 140;
constexpr int kGalleryReturnX = 725, kGalleryReturnY = 35;

// The logo runs 257 frames; the title menu is up well before this one.
constexpr int kMenuFrame = 300;
// Frames the bench stays on the title menu before each choice, moving the
// mouse over the items, and in the gallery, moving over the grid.
constexpr int kTitleDwell = 60;
constexpr int kGalleryDwell = 600;
// Gallery frames left out while its fade in runs.
constexpr int kGalleryFadeFrames = 20;
// The speed button is clicked again this often while a play runs, so that
// a click that fell into a fade still takes.
constexpr int kSpeedClickEvery = 30;

double Milliseconds(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

// Resident memory now, from /proc, and its peak so far, in KiB.
long ResidentKiB()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

long PeakResidentKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

struct Snapshot {
    std::string when;
    headless::KitUsage kit;
    long residentKiB;
    long peakKiB;
};

Snapshot TakeSnapshot(std::string when)
{
    const long resident = ResidentKiB();
    // The kernel's peak lags the count /proc gives by a few pages.
    return Snapshot{std::move(when), headless::ReadKitUsage(), resident, std::max(resident, PeakResidentKiB())};
}

struct FrameCosts {
    std::vector<double> title;
    std::vector<double> field;
    std::vector<double> gallery;
};

void PrintCosts(const char* scene, std::vector<double> costs)
{
    if (costs.empty()) {
        std::printf("  %-8s no frames\n", scene);
        return;
    }
    std::sort(costs.begin(), costs.end());
    const auto at = [&](double fraction) {
        return costs[std::min(costs.size() - 1, static_cast<std::size_t>(fraction * costs.size()))];
    };
    std::printf("  %-8s %7zu frames  median %6.3f ms  p99 %6.3f ms  worst %7.3f ms\n", scene, costs.size(), at(0.5),
                at(0.99), costs.back());
}

double MiB(std::size_t bytes)
{
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

void PrintSnapshots(const std::vector<Snapshot>& snapshots)
{
    std::printf("\n%-14s %12s %12s %6s %6s %10s %10s %8s %8s\n", "when", "pictures MiB", "decoded MiB", "ratio",
                "files", "RSS MiB", "peak MiB", "pictures", "sounds");
    for (const Snapshot& s : snapshots) {
        const double ratio = s.kit.decodedPictureBytes
                                 ? static_cast<double>(s.kit.pictureBytes) / s.kit.decodedPictureBytes
                                 : 0.0;
        std::printf("%-14s %12.2f %12.2f %6.2f %6d %10.1f %10.1f %8d %8d\n", s.when.c_str(), MiB(s.kit.pictureBytes),
                    MiB(s.kit.decodedPictureBytes), ratio, s.kit.pictureFiles, s.residentKiB / 1024.0,
                    s.peakKiB / 1024.0, s.kit.pictureHandles, s.kit.soundHandles);
    }
}

int ParsePlays(int argc, char** argv)
{
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--plays") == 0) return std::max(1, std::atoi(argv[i + 1]));
    }
    return kDefaultPlays;
}

// The session, frame by frame: what the bench is waiting for and where the
// cost of each frame goes.
class Session {
public:
    explicit Session(int plays) : plays_(plays), player_(plays * 20000 + 20000) {}

    int Run()
    {
        player_.step = [this] { Step(); };
        start_ = Clock::now();
        const int exitCode = mouse_player::PlayGame(player_);
        finished_ = stage_ == Stage::Exiting;
        return exitCode;
    }

    bool Finished() const { return finished_; }
    Clock::duration StartUp() const { return firstFrame_ - start_; }
    const FrameCosts& Costs() const { return costs_; }
    const std::vector<Snapshot>& Snapshots() const { return snapshots_; }
    int PlaysDone() const { return playsDone_; }

private:
    enum class Stage { Logo, TitleMenu, Playing, Notices, Gallery, LeavingGallery, Exiting };

    void Step()
    {
        const Clock::time_point entered = Clock::now();
        const int frame = player_.Frame();
        if (frame == 2) firstFrame_ = entered;
        // Only a frame that followed the last step directly is timed: a
        // click in between spans several frames.
        const bool timed = frame == lastFrame_ + 1;
        const double cost = Milliseconds(entered - left_);

        const Screen screen = headless::ReadBackBuffer();
        Observe(screen, frame, timed, cost);
        previous_ = screen;

        lastFrame_ = player_.Frame();
        left_ = Clock::now();
    }

    void Observe(const Screen& screen, int frame, bool timed, double cost)
    {
        switch (stage_) {
        case Stage::Logo:
            if (frame == kMenuFrame) {
                titleMenu_ = screen;
                snapshots_.push_back(TakeSnapshot("start-up"));
                EnterTitleMenu();
            }
            break;
        case Stage::TitleMenu:
            if (timed) costs_.title.push_back(cost);
            DwellOnTitle();
            break;
        case Stage::Playing:
            if (!SameTitleBackground(screen, titleMenu_)) {
                ++framesAway_;
                if (timed) costs_.field.push_back(cost);
                if (framesAway_ % kSpeedClickEvery == 0) player_.Click(kSpeedX32X, kSpeedX32Y);
            } else if (framesAway_ > 0 && screen == previous_) {
                stage_ = Stage::Notices;
            }
            break;
        case Stage::Notices:
            if (SameWhere(screen, titleMenu_, InNotice)) {
                ++playsDone_;
                snapshots_.push_back(TakeSnapshot("after play " + std::to_string(playsDone_)));
                EnterTitleMenu();
            } else {
                player_.Click(kIdleX, kIdleY);
            }
            break;
        case Stage::Gallery:
            ++dwell_;
            if (timed && dwell_ > kGalleryFadeFrames) costs_.gallery.push_back(cost);
            if (dwell_ < kGalleryDwell) {
                // Across the grid, row by row, so that descriptions show.
                headless::PushMouseMotion(40 + (dwell_ * 7) % 700, 60 + (dwell_ / 100) * 88 % 440);
            } else {
                player_.Click(kGalleryReturnX, kGalleryReturnY);
                stage_ = Stage::LeavingGallery;
            }
            break;
        case Stage::LeavingGallery:
            if (SameTitleBackground(screen, titleMenu_) && screen == previous_) {
                snapshots_.push_back(TakeSnapshot("after gallery"));
                player_.Click(kExitX, kExitY);
                stage_ = Stage::Exiting;
            }
            break;
        case Stage::Exiting:
            break;
        }
    }

    void EnterTitleMenu()
    {
        stage_ = Stage::TitleMenu;
        dwell_ = 0;
    }

    void DwellOnTitle()
    {
        if (++dwell_ < kTitleDwell) {
            // Down the menu and back, so the hover pictures are drawn.
            headless::PushMouseMotion(120, kMenuTop + (dwell_ * 6) % (kMenuBottom - kMenuTop));
            return;
        }
        if (playsDone_ < plays_) {
            player_.Click(kStartGameX, kStartGameY);
            framesAway_ = 0;
            stage_ = Stage::Playing;
        } else {
            player_.Click(kLibraryX, kLibraryY);
            dwell_ = 0;
            stage_ = Stage::Gallery;
        }
    }

    int plays_;
    MousePlayer player_;
    Stage stage_ = Stage::Logo;
    Screen titleMenu_;
    Screen previous_;
    int framesAway_ = 0;
    int dwell_ = 0;
    int playsDone_ = 0;
    int lastFrame_ = -1;
    bool finished_ = false;
    Clock::time_point start_;
    Clock::time_point firstFrame_;
    Clock::time_point left_;
    FrameCosts costs_;
    std::vector<Snapshot> snapshots_;
};

}  // namespace

int main(int argc, char** argv)
{
    const int plays = ParsePlays(argc, argv);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const TempGameDir game(VELMIRAN_GAME_DIR);

    Session session(plays);
    const int exitCode = session.Run();

    std::printf("whole play: %d free plays at x32, then the gallery (exit code %d)\n", session.PlaysDone(),
                exitCode);
    std::printf("start-up to the first drawn frame: %.1f ms\n", Milliseconds(session.StartUp()));
    std::printf("frame cost:\n");
    PrintCosts("title", session.Costs().title);
    PrintCosts("field", session.Costs().field);
    PrintCosts("gallery", session.Costs().gallery);
    PrintSnapshots(session.Snapshots());
    if (!session.Finished() || session.PlaysDone() != plays) {
        std::fprintf(stderr, "the session did not reach Exit after %d plays\n", plays);
        return 1;
    }
    return exitCode;
}
