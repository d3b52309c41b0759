// Screenshots of what a new player sees, from the real game: start-up, frame
// loop and a copy of an assembled game folder, run headless on the virtual
// clock and driven only by pushed mouse events, as the end-to-end tests do.
//
//   screenshots GAME_FOLDER OUTPUT_FOLDER
//
// The copy starts from a save in which every skill and ending is new, so the
// title has notices and the gallery has every ending.  Pictures written:
//   title-notice.png          the title with the first unlock notice
//   gallery-information.png   the gallery with END1's description
//   replay-ENDnn.png          each ending's replay at its last message
//   crossroads-wait.png       a free play with the red-light and the
//                             pedestrian-light skills on, waiting at the
//                             crossroads' red light
//   play-red-percent.png      the same play at the front door, urge above 100 %
//   free-END3.png             that play's ending at its last message
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <SDL.h>
#include <SDL_image.h>

#include "platform/headless.h"
#include "shell/save_data.h"
#include "tests/support/mouse_player.h"
#include "tests/support/temp_dir.h"
#include "tests/support/title_screen.h"

namespace {

using mouse_player::MousePlayer;
using mouse_player::Screen;
using namespace title_screen;

constexpr int kFrameBudget = 200000;
constexpr int kEndingCount = 15;

// Where the gallery and the play draw what the tool clicks.
constexpr int kReturnX = 725, kReturnY = 35;         // the gallery's Return button
constexpr int kRedLightIconX = 215, kPedestrianLightIconX = 415, kIconY = 135;
// The logo runs 257 frames and the title fades in at once; by this frame
// the first notice is up.
constexpr int kNoticeFrame = 300;

// Colours of our own pictures that tell the screens apart.
constexpr std::uint32_t kGalleryCream = 0xFAF4E4;      // the gallery's background, at (4, 300)
constexpr std::uint32_t kMessageBorder = 0xFAC8DC;     // the message window's top border, fully up
constexpr std::uint32_t kRed = 0xFF0000;               // the urge percentage from 100 %
constexpr std::uint32_t kCrossroadsGrey = 0x46464E;    // the crossroads sign, standing at x 0

std::uint32_t Pixel(const Screen& screen, int x, int y)
{
    return screen[static_cast<std::size_t>(y) * kScreenWidth + x];
}

bool InGallery(const Screen& screen)
{
    return Pixel(screen, 4, 300) == kGalleryCream;
}

bool AtCrossroads(const Screen& screen)
{
    return Pixel(screen, 30, 250) == kCrossroadsGrey && Pixel(screen, 110, 250) == kCrossroadsGrey;
}

bool MessageUp(const Screen& screen)
{
    return Pixel(screen, 428, 473) == kMessageBorder;
}

// The percentage is drawn from x 410 to about 470 on the bar row.
bool PercentIsRed(const Screen& screen)
{
    int red = 0;
    for (int y = 64; y < 104; ++y) {
        for (int x = 405; x < 495; ++x) {
            red += Pixel(screen, x, y) == kRed ? 1 : 0;
        }
    }
    return red > 20;
}

bool SavePng(const Screen& screen, const std::filesystem::path& path)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth, kScreenHeight, 32, SDL_PIXELFORMAT_RGB888);
    if (surface == nullptr) return false;
    for (int y = 0; y < kScreenHeight; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < kScreenWidth; ++x) row[x] = Pixel(screen, x, y);
    }
    const bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    std::printf("%s %s\n", saved ? "wrote" : "FAILED", path.c_str());
    return saved;
}

// Every skill and ending new: the title announces them all, the gallery
// shows every ending and every ability icon can be switched.
void WriteSaveWithEverythingNew()
{
    for (int& state : SaveData::skillStates) state = SaveData::kStateNew;
    for (int& state : SaveData::endingStates) state = SaveData::kStateNew;
    WriteSaveFile(SaveData::Serialize(), SaveDataPath);
}

std::string EndingName(int ending)
{
    char name[16];
    std::snprintf(name, sizeof name, "END%02d", ending + 1);
    return name;
}

class Photographer {
public:
    explicit Photographer(std::filesystem::path out) : out(std::move(out)), player(kFrameBudget)
    {
        player.step = [this] { Step(); };
    }

    int Run() { return mouse_player::PlayGame(player); }
    int Failures() const { return failures; }
    // False when the frame budget ran out before the last picture.
    bool Finished() const { return stage == Stage::Done; }

private:
    enum class Stage {
        Logo,
        Notices,        // the queued clicks dismiss every notice
        Gallery,        // waiting for the gallery's fade in
        ReplayLeaving,  // a cell was clicked; the gallery fades out
        Replaying,      // until the gallery shows again
        ToTitle,
        StartingPlay,
        Playing,        // a free play with two skills on
        Done,
    };

    void Shoot(const Screen& screen, const std::string& name)
    {
        if (!SavePng(screen, out / name)) ++failures;
    }

    void Wait(int frames) { resumeAt = player.Frame() + frames; }

    void Step()
    {
        if (player.Frame() < resumeAt) return;
        const Screen screen = headless::ReadBackBuffer();
        switch (stage) {
        case Stage::Logo:
            if (player.Frame() >= kNoticeFrame) {
                Shoot(screen, "title-notice.png");
                for (int notice = 0; notice < SaveData::kSkillCount + kEndingCount; ++notice) {
                    player.Click(kIdleX, kIdleY);
                }
                stage = Stage::Notices;
                Wait(10);
            }
            break;
        case Stage::Notices:
            player.Click(kLibraryX, kLibraryY);
            stage = Stage::Gallery;
            Wait(60);
            break;
        case Stage::Gallery:
            if (!hovered) {
                headless::PushMouseMotion(150, 100);   // over END1's cell
                hovered = true;
                Wait(3);
            } else if (InGallery(screen)) {
                Shoot(screen, "gallery-information.png");
                StartReplay();
            }
            break;
        case Stage::ReplayLeaving:
            if (!InGallery(screen)) stage = Stage::Replaying;
            break;
        case Stage::Replaying:
            if (MessageUp(screen)) {
                lastMessage = screen;
            } else if (InGallery(screen)) {
                Shoot(lastMessage, "replay-" + EndingName(ending) + ".png");
                ++ending;
                if (ending < kEndingCount) {
                    StartReplay();
                } else {
                    player.Click(kReturnX, kReturnY);
                    stage = Stage::ToTitle;
                    Wait(60);
                }
            }
            break;
        case Stage::ToTitle:
            player.Click(kStartGameX, kStartGameY);
            stage = Stage::StartingPlay;
            Wait(120);
            break;
        case Stage::StartingPlay:
            player.Click(kRedLightIconX, kIconY);
            player.Click(kPedestrianLightIconX, kIconY);
            stage = Stage::Playing;
            break;
        case Stage::Playing:
            if (AtCrossroads(screen) && ++crossroadsFrames == 150) {
                // The light has turned red; she waits.
                Shoot(screen, "crossroads-wait.png");
            }
            if (MessageUp(screen)) {
                lastMessage = screen;
                quietFrames = 0;
                if (!shotRedPercent && PercentIsRed(screen)) {
                    // A second after it turned red.
                    redSince = redSince < 0 ? player.Frame() : redSince;
                    if (player.Frame() - redSince >= 60) {
                        Shoot(screen, "play-red-percent.png");
                        shotRedPercent = true;
                    }
                }
            } else if (shotRedPercent && ++quietFrames > 400) {
                // The ending's pauses between messages are shorter than
                // this: the play is over and the title is back.
                Shoot(lastMessage, "free-END3.png");
                headless::PushWindowClose();
                stage = Stage::Done;
            }
            break;
        case Stage::Done:
            break;
        }
    }

    void StartReplay()
    {
        const int x = (ending % 3) * 240 + 40 + 110;
        const int y = (ending / 3) * 88 + 60 + 40;
        player.Click(x, y);
        stage = Stage::ReplayLeaving;
    }

    std::filesystem::path out;
    MousePlayer player;
    Stage stage = Stage::Logo;
    int resumeAt = 0;
    bool hovered = false;
    int ending = 0;
    Screen lastMessage;
    bool shotRedPercent = false;
    int redSince = -1;
    int quietFrames = 0;
    int crossroadsFrames = 0;
    int failures = 0;
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s GAME_FOLDER OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const std::filesystem::path gameFolder = std::filesystem::absolute(argv[1]);
    const std::filesystem::path out = std::filesystem::absolute(argv[2]);
    if (!std::filesystem::exists(gameFolder / "Data")) {
        std::fprintf(stderr, "no Data folder in %s\n", gameFolder.c_str());
        return 2;
    }
    std::filesystem::create_directories(out);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);

    const TempGameDir game(gameFolder);
    WriteSaveWithEverythingNew();
    Photographer photographer(out);
    const int exitCode = photographer.Run();
    if (exitCode != 0 || photographer.Failures() != 0 || !photographer.Finished()) {
        std::fprintf(stderr, "the game ended with %d; %d pictures failed; %s\n", exitCode, photographer.Failures(),
                     photographer.Finished() ? "all taken" : "the play stopped before the last picture");
        return 1;
    }
    return 0;
}
