#include "tests/e2e/road_player.h"

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <utility>

#include "platform/headless.h"

namespace road {

namespace {

constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;
constexpr Rect kWholeScreen{0, 0, kScreenWidth, kScreenHeight};

// The title: menu items 197 x 50 from (50, 350), 55 apart; the notice window
// from (75, 300) with its text at (90, 318); clicks that dismiss a notice go
// away from the menu.  The title's own pictures around them (the menu's
// frame, the notice window's art) are kept out of the comparisons.
constexpr int kStartGameX = 120, kStartGameY = 375;
constexpr int kLibraryX = 120, kLibraryY = 430;
constexpr int kExitX = 120, kExitY = 485;
constexpr int kIdleX = 600, kIdleY = 560;
constexpr Rect kNoticeArea{60, 290, 740, 362};
constexpr Rect kMenuArea{0, 330, 270, 530};

// The field's buttons: speed 32 at (690, 120) in a play and (690, 20) in a
// replay, 40 x 40; ability icon k at (200 + 50k, 120), 30 x 30.  A countdown
// writes "Lockまで" in white at (x - 15, y + 45) under its icon.
constexpr int kSpeed32X = 710, kSpeed32PlayY = 140, kSpeed32ReplayY = 40;
constexpr int kFirstIconX = 200, kIconStep = 50, kIconY = 120, kIconSize = 30;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr int kCountdownTextPixels = 15;

// The message window when it is up: the speaker's name at (137, 487), the
// heroine's in 0xFF69B4; the text from (147, 522).
constexpr Rect kNameArea{137, 487, 200, 510};
constexpr Rect kTextArea{147, 518, 797, 598};
constexpr std::uint32_t kHeroineNameColor = 0xFF69B4;
constexpr int kHeroineNamePixels = 10;

// The gallery: cell n at ((n mod 3) x 240 + 40, (n div 3) x 88 + 60),
// 220 x 80; Return at (710, 20), 30 x 30.  Its band above the cells shows no
// hover and no description.
constexpr int kReturnX = 725, kReturnY = 35;
constexpr Rect kGalleryBand{0, 0, kScreenWidth, 56};

constexpr int kSampleStep = 4;   // comparisons look at every 4th pixel both ways
// A few pixels read one by one decide most frames without reading the
// whole screen: a grid of them for darkness, and some of the title's and
// the gallery's own (away from the menu, notices and cells).
constexpr int kBlackStep = 100;
constexpr int kProbes[][2] = {{10, 10}, {400, 60}, {790, 250}, {400, 590}, {10, 280}, {600, 40}};

std::uint32_t At(const Screen& screen, int x, int y)
{
    return screen[static_cast<std::size_t>(y) * kScreenWidth + x];
}

bool Inside(const Rect& r, int x, int y)
{
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// Whether two screens agree on the sampled pixels of a region, leaving out
// pixels inside any of the excluded regions.
bool Same(const Screen& a, const Screen& b, const Rect& region, std::initializer_list<Rect> excluded = {})
{
    if (a.empty() || b.empty()) {
        return false;
    }
    for (int y = region.top; y < region.bottom; y += kSampleStep) {
        for (int x = region.left; x < region.right; x += kSampleStep) {
            const bool left = std::any_of(excluded.begin(), excluded.end(),
                                          [x, y](const Rect& r) { return Inside(r, x, y); });
            if (!left && At(a, x, y) != At(b, x, y)) {
                return false;
            }
        }
    }
    return true;
}

int CountColor(const Screen& screen, const Rect& region, std::uint32_t color)
{
    int count = 0;
    for (int y = region.top; y < region.bottom; ++y) {
        for (int x = region.left; x < region.right; ++x) {
            count += At(screen, x, y) == color ? 1 : 0;
        }
    }
    return count;
}

Screen Crop(const Screen& screen, const Rect& region)
{
    Screen part;
    for (int y = region.top; y < region.bottom; ++y) {
        const auto row = screen.begin() + static_cast<std::ptrdiff_t>(y) * kScreenWidth;
        part.insert(part.end(), row + region.left, row + region.right);
    }
    return part;
}

int IconX(int ability)
{
    return kFirstIconX + kIconStep * ability;
}

}  // namespace

RoadPlayer::RoadPlayer(int frameBudget, bool noteLines) : player(frameBudget), noteLines(noteLines)
{
    player.watch = [this] { OnWatch(); };
    player.step = [this] { OnStep(); };
}

void RoadPlayer::SkipLogo()
{
    // The logo can be skipped from its 66th frame.
    Add([this] {
        if (player.Frame() < 70) {
            return false;
        }
        player.Click(kIdleX, kIdleY);
        return true;
    });
    // A title that starts at full brightness shows at once, and stays.
    Add([this] {
        if (IsBlack() || !Still()) {
            return false;
        }
        title = Current();
        return true;
    });
}

void RoadPlayer::ReadTitle(TitleVisit* visit)
{
    // The title's fade in ends one frame before its notices show: what the
    // notice window holds is judged on the second frame of the full title.
    Add([this, visit] {
        if (!TitleShows()) {
            titleFrames = 0;
            return false;
        }
        if (++titleFrames < 2) {
            return false;
        }
        titleFrames = 0;
        if (Same(Current(), title, kNoticeText)) {
            return true;   // the menu
        }
        if (visit != nullptr) {
            visit->notices.push_back(Crop(Current(), kNoticeText));
        }
        player.Click(kIdleX, kIdleY);
        return false;
    });
}

void RoadPlayer::Play(std::vector<int> abilities, AbilityTiming timing, PlayRecord* record)
{
    Add([this] {
        player.Click(kStartGameX, kStartGameY);
        return true;
    });
    Add([this, abilities, timing, record] { return PlayStep(abilities, timing, *record, false); });
}

void RoadPlayer::OpenLibrary()
{
    Add([this] {
        player.Click(kLibraryX, kLibraryY);
        return true;
    });
    // The first visit keeps the gallery as the reference.
    Add([this] {
        if (IsBlack() || !Still()) {
            return false;
        }
        if (gallery.empty()) {
            gallery = Current();
        }
        return GalleryShows();
    });
}

void RoadPlayer::Replay(int ending, PlayRecord* record)
{
    Add([this, ending] {
        player.Click((ending % 3) * 240 + 40 + 110, (ending / 3) * 88 + 60 + 40);
        return true;
    });
    Add([this, record] { return PlayStep({}, AbilityTiming::AtStart, *record, true); });
}

void RoadPlayer::LeaveLibrary()
{
    Add([this] {
        player.Click(kReturnX, kReturnY);
        return true;
    });
    ReadTitle(nullptr);
}

void RoadPlayer::Exit()
{
    Add([this] {
        player.Click(kExitX, kExitY);
        return true;
    });
}

void RoadPlayer::Then(std::function<void()> action)
{
    Add([action = std::move(action)] {
        action();
        return true;
    });
}

int RoadPlayer::Run()
{
    return mouse_player::PlayGame(player);
}

void RoadPlayer::OnWatch()
{
    if (playing != nullptr) {
        ++playing->frames;
        if (noteLines) {
            NoteHeroineLine(*playing);
        }
    }
}

void RoadPlayer::OnStep()
{
    if (!steps.empty() && steps.front()()) {
        steps.pop_front();
    }
}

const Screen& RoadPlayer::Current()
{
    if (readFrame != player.Frame()) {
        previous.swap(screen);
        headless::ReadBackBuffer(screen);
        readFrame = player.Frame();
    }
    return screen;
}

std::uint32_t RoadPlayer::Probe(int x, int y) const
{
    return readFrame == player.Frame() ? At(screen, x, y) : headless::ReadBackBufferPixel(x, y);
}

bool RoadPlayer::Still()
{
    const Screen& now = Current();
    return Same(now, previous, kWholeScreen);
}

bool RoadPlayer::IsBlack() const
{
    for (int y = 0; y < kScreenHeight; y += kBlackStep) {
        for (int x = 0; x < kScreenWidth; x += kBlackStep) {
            if (Probe(x, y) != 0) {
                return false;
            }
        }
    }
    return true;
}

bool RoadPlayer::Matches(const Screen& reference, const Rect& region, std::initializer_list<Rect> excluded)
{
    for (const auto& probe : kProbes) {
        const int x = probe[0];
        const int y = probe[1];
        const bool left = std::any_of(excluded.begin(), excluded.end(),
                                      [x, y](const Rect& r) { return Inside(r, x, y); });
        if (Inside(region, x, y) && !left && Probe(x, y) != At(reference, x, y)) {
            return false;
        }
    }
    return Same(Current(), reference, region, excluded);
}

bool RoadPlayer::TitleShows()
{
    return Matches(title, kWholeScreen, {kNoticeArea, kMenuArea});
}

// The band alone: the rest of the gallery changes with the mouse.  Matching
// it exactly means the fade in is over.
bool RoadPlayer::GalleryShows()
{
    return Matches(gallery, kGalleryBand, {});
}

bool RoadPlayer::CountdownShows(int ability)
{
    const int x = IconX(ability) - 15;
    const int y = kIconY + 45;
    return CountColor(Current(), Rect{x, y, x + 50, y + 14}, kWhite) >= kCountdownTextPixels;
}

void RoadPlayer::NoteHeroineLine(PlayRecord& record)
{
    const Screen& screen = Current();
    if (CountColor(screen, kNameArea, kHeroineNameColor) < kHeroineNamePixels) {
        return;
    }
    // FNV-1a over the positions of the white pixels.
    std::uint64_t hash = 14695981039346656037ull;
    bool any = false;
    for (int y = kTextArea.top; y < kTextArea.bottom; ++y) {
        for (int x = kTextArea.left; x < kTextArea.right; ++x) {
            if (At(screen, x, y) == kWhite) {
                any = true;
                hash = (hash ^ static_cast<std::uint64_t>(y * kScreenWidth + x)) * 1099511628211ull;
            }
        }
    }
    if (any) {
        record.heroineLines.insert(hash);
    }
}

// One frame of a play or a replay: it starts dark (the title and the gallery
// fade out before it); speed 32 is chosen in its first frames, then the
// abilities are switched, and it ends when the title or the gallery shows
// again.
bool RoadPlayer::PlayStep(const std::vector<int>& abilities, AbilityTiming timing, PlayRecord& record, bool replay)
{
    if (playing == nullptr) {
        if (!IsBlack()) {
            return false;
        }
        playing = &record;
        pending = abilities;
        player.Click(kSpeed32X, replay ? kSpeed32ReplayY : kSpeed32PlayY);
        if (timing == AbilityTiming::AtStart) {
            for (const int ability : pending) {
                player.Click(IconX(ability) + kIconSize / 2, kIconY + kIconSize / 2);
                record.switched.push_back(ability);
            }
            pending.clear();
        }
        return false;
    }
    for (auto it = pending.begin(); it != pending.end(); ++it) {
        if (CountdownShows(*it)) {
            player.Click(IconX(*it) + kIconSize / 2, kIconY + kIconSize / 2);
            record.switched.push_back(*it);
            pending.erase(it);
            return false;
        }
    }
    if (replay ? GalleryShows() : TitleShows()) {
        playing = nullptr;
        return true;
    }
    return false;
}

}  // namespace road
