// The window side of the kit: the message pump and the mouse it reads, the
// clock, the caption, the log switch and the back-buffer snapshot.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "shell/kit.h"
#include "tests/support/headless_kit.h"
#include "tests/support/temp_dir.h"

namespace {

using WindowTest = HeadlessKitTest;

// The kit's one window; SDL numbers windows afresh in every session.
SDL_Window* TheWindow()
{
    // Scans IDs from 1 for the first live window rather than keeping an ID between sessions.
    for (Uint32 id = 1; id < 10000; ++id) {
        if (SDL_Window* window = SDL_GetWindowFromID(id)) return window;
    }
    return nullptr;
}

int PumpAndReadButtons()
{
    // EXPECT rather than ASSERT, since a fatal assertion cannot return from a function that
    // returns int.
    EXPECT_EQ(PumpWindowMessages(), 0);
    return GetMouseButtons();
}

TEST_F(WindowTest, MouseButtonsAreSeenAsThePumpReadsThem)
{
    struct Step {
        const char* name;
        std::function<void()> push;     // pushed by the frame hook, before the pump reads
        int buttons;
    };
    const Step steps[] = {
        {"nothing yet", [] {}, 0},
        {"a quick left click within one frame", [] {
             // Press and release both arrive before one pump; the press must still be reported for
             // that frame, then gone on the next.
             headless::PushMouseButton(MOUSE_LEFT, true, 10, 10);
             headless::PushMouseButton(MOUSE_LEFT, false, 10, 10);
         }, MOUSE_LEFT},
        {"seen once", [] {}, 0},
        {"right pressed", [] { headless::PushMouseButton(MOUSE_RIGHT, true, 10, 10); }, MOUSE_RIGHT},
        {"right held", [] {}, MOUSE_RIGHT},
        {"left pressed too", [] { headless::PushMouseButton(MOUSE_LEFT, true, 10, 10); }, MOUSE_LEFT | MOUSE_RIGHT},
        {"right released", [] { headless::PushMouseButton(MOUSE_RIGHT, false, 10, 10); }, MOUSE_LEFT},
        {"left released", [] { headless::PushMouseButton(MOUSE_LEFT, false, 10, 10); }, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // The hook is replaced at every step, so an empty step pushes nothing and shows what state
        // is held over.
        headless::SetFrameHook(step.push);
        EXPECT_EQ(PumpAndReadButtons(), step.buttons);
    }
}

TEST_F(WindowTest, MousePositionIsInScreenCoordinatesEvenInAScaledWindow)
{
    headless::SetFrameHook([] { headless::PushMouseMotion(123, 456); });
    ASSERT_EQ(PumpWindowMessages(), 0);
    int x = -1, y = -1;
    GetMousePosition(&x, &y);
    EXPECT_EQ(x, 123);
    EXPECT_EQ(y, 456);

    // A window twice the screen's size shows the screen scaled by two.
    SDL_Window* window = TheWindow();
    ASSERT_NE(window, nullptr);
    // The screen is 800 x 600, so a 1600 x 1200 window scales it by two.
    SDL_SetWindowSize(window, 1600, 1200);
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    if (width != 1600 || height != 1200) GTEST_SKIP() << "this video driver does not resize";
    headless::SetFrameHook([window] {
        SDL_Event event{};
        // A raw button event at window point (200,100), tagged with this window's ID; halved, it
        // is screen point (100,50).
        event.button.type = SDL_MOUSEBUTTONDOWN;
        event.button.windowID = SDL_GetWindowID(window);
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = 200;
        event.button.y = 100;
        SDL_PushEvent(&event);
    });
    ASSERT_EQ(PumpWindowMessages(), 0);
    GetMousePosition(&x, &y);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 50);
    EXPECT_EQ(GetMouseButtons(), MOUSE_LEFT);
}

TEST_F(WindowTest, ClosingTheWindowEndsTheLoopForGood)
{
    headless::SetFrameHook([] { headless::PushWindowClose(); });
    EXPECT_NE(PumpWindowMessages(), 0);
    // With the hook cleared no new close arrives, so a nonzero result here means the close was
    // kept.
    headless::SetFrameHook(nullptr);
    EXPECT_NE(PumpWindowMessages(), 0) << "still closed on the next turn";
    // Presenting and reading the keyboard still succeed after the close.
    EXPECT_EQ(PresentBackBuffer(), 0);
    char keys[256];
    EXPECT_EQ(SnapshotKeyboard(keys), 0);
}

TEST_F(WindowTest, SleepMovesTheVirtualClockOnWithoutWaiting)
{
    // With the virtual clock, Sleep adds its argument to the count, so even an hour-long sleep
    // returns at once.
    headless::UseVirtualClock(true);
    const int start = GetMillisecondCount();
    Sleep(16);
    EXPECT_EQ(GetMillisecondCount(), start + 16);
    Sleep(3'600'000);
    EXPECT_EQ(GetMillisecondCount(), start + 16 + 3'600'000);
}

TEST_F(WindowTest, CaptionIsShownAsUtf8)
{
    SetWindowCaption("Velmiran");
    EXPECT_EQ(headless::WindowCaption(), "Velmiran");
    // Double-byte text is converted to UTF-8 before it reaches the window.
    SetWindowCaption("\x83\x65\x83\x58\x83\x67");
    EXPECT_EQ(headless::WindowCaption(), "\xE3\x83\x86\xE3\x82\xB9\xE3\x83\x88");
    EXPECT_EQ(SetWindowIconResource(111), 0);
}

TEST_F(WindowTest, MessageBoxWithoutADisplayGoesToStandardErrorAsUtf8)
{
    ::testing::internal::CaptureStderr();
    // With no display, the text and caption are written to stderr in UTF-8 and IDOK is returned.
    EXPECT_EQ(MessageBoxA(nullptr, "\x83\x74\x83\x48\x83\x93\x83\x67\x93\xC7\x8D\x9E\x8E\xB8\x94\x73",
                          "\x83\x47\x83\x89\x81\x5B", MB_OK),
              static_cast<int>(IDOK));
    const std::string written = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(written.find("\xE3\x82\xA8\xE3\x83\xA9\xE3\x83\xBC"), std::string::npos) << written;
    EXPECT_NE(written.find("\xE3\x83\x95\xE3\x82\xA9\xE3\x83\xB3\xE3\x83\x88\xE8\xAA\xAD\xE8\xBE\xBC\xE5\xA4\xB1"
                           "\xE6\x95\x97"),
              std::string::npos)
        << written;
}

TEST_F(WindowTest, BackBufferSnapshotIsSavedAsPng)
{
    TempDir dir;
    const std::string picture = dir.Path("dot.png");
    // 0xFF3366CC in ARGB8888 is opaque with RGB 0x3366CC.
    SDL_Surface* dot = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(dot, nullptr, 0xFF3366CC);
    IMG_SavePNG(dot, picture.c_str());
    SDL_FreeSurface(dot);
    const int handle = LoadPicture(picture.c_str(), 0);
    ASSERT_GT(handle, 0);
    // The 2 x 2 dot covers (700..701, 500..501); the pixel read below is its (1,1).
    DrawPicture(700, 500, handle, 1);

    const std::string shot = dir.Path("shot.png");
    ASSERT_TRUE(headless::SaveBackBufferPng(shot.c_str()));
    SDL_Surface* saved = IMG_Load(shot.c_str());
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->w, 800);
    EXPECT_EQ(saved->h, 600);
    Uint8 r = 0, g = 0, b = 0;
    // Converting to ARGB8888 fixes the pixel layout before a row is indexed, since saved's format
    // follows the PNG.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(saved, SDL_PIXELFORMAT_ARGB8888, 0);
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + 501 * argb->pitch);
    SDL_GetRGB(row[701], argb->format, &r, &g, &b);
    // Alpha is dropped; only the RGB bytes are compared.
    EXPECT_EQ((r << 16) | (g << 8) | b, 0x3366CC);
    SDL_FreeSurface(argb);
    SDL_FreeSurface(saved);
}

TEST_F(WindowTest, TheLogFileIsWrittenOnlyWhileSwitchedOn)
{
    TempDir dir;
    {
        // Log.txt is written to the current directory, so these calls run from inside the
        // temporary one.
        const ScopedCurrentDir inDir(dir.Root());
        EnableLogFile(1);
        WriteKitLog("kept\n");
        EnableLogFile(0);
        WriteKitLog("dropped\n");
    }

    std::ifstream log(dir.Path("Log.txt"), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "kept\n");
}

TEST(KitLifetime, StartsOnceAndStopsOnce)
{
    ASSERT_TRUE(headless_kit::Start());
    // A second start and a second stop are each refused.
    EXPECT_EQ(InitializeKit(), -1) << "already running";
    headless_kit::Stop();
    EXPECT_EQ(ShutdownKit(), -1) << "already stopped";
    EXPECT_EQ(PumpWindowMessages(), -1);
    // Once stopped, every call is refused, even with a handle number that could have been live.
    EXPECT_EQ(DrawPicture(0, 0, 1, 1), -1);
    EXPECT_EQ(LoadPicture("anything.png", 0), -1);
    ASSERT_TRUE(headless_kit::Start());
    EXPECT_EQ(PumpWindowMessages(), 0) << "a closed window does not outlive the kit";
    headless_kit::Stop();
}

TEST(KitLifetime, AStartWithoutAVideoDriverFailsAndLeavesTheKitStartable)
{
    const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
    // Keeps the previous driver name, or offscreen if none was set, to restore after the failing
    // start.
    const std::string saved = chosen ? chosen : "offscreen";
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(InitializeKit(), -1);
    EXPECT_NE(::testing::internal::GetCapturedStderr(), "") << "the failure is reported";
    setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    // The failed start left nothing running, so shutdown is refused, and a normal start afterwards
    // still works.
    EXPECT_EQ(ShutdownKit(), -1);
    ASSERT_TRUE(headless_kit::Start());
    headless_kit::Stop();
}

}  // namespace
