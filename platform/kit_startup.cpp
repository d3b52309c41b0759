// Starting and shutting down the kit: SDL, the window and its renderer, the
// back buffer, sound, fonts and pictures, then the file layer on top.
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

#include "platform/draw_state.h"
#include "platform/font.h"
#include "platform/kit_context.h"
#include "platform/picture.h"
#include "platform/sound.h"
#include "shell/data_file.h"
#include "shell/kit.h"
#include "shell/stream_table.h"

namespace kit {
namespace {

// The byte size of the buffer the start-up directory is recorded in.
constexpr std::size_t kStartDirectoryBytes = 3072;

void ReportSetUpFailure(const char* what)
{
    std::fprintf(stderr, "Velmiran: %s: %s\n", what, SDL_GetError());
}

bool IsHeadlessDriver()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver != nullptr && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

SDL_Renderer* CreateRenderer(SDL_Window* window)
{
    // Without a display the software renderer is the one that always works
    // and draws the same pixels on every machine.
    if (!IsHeadlessDriver()) {
        if (SDL_Renderer* accelerated =
                SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE)) {
            return accelerated;
        }
    } else {
        // Otherwise SDL would start a GL context just to show the window's
        // pixels, which nobody sees.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
}

bool OpenWindow(KitContext& context)
{
    const KitSettings& settings = context.settings;
    Uint32 flags = SDL_WINDOW_RESIZABLE;
    if (!settings.windowed) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    context.window = SDL_CreateWindow(settings.captionUtf8.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      settings.screenWidth, settings.screenHeight, flags);
    if (context.window == nullptr) {
        ReportSetUpFailure("cannot open the window");
        return false;
    }
    context.renderer = CreateRenderer(context.window);
    if (context.renderer == nullptr) {
        ReportSetUpFailure("cannot create a renderer");
        return false;
    }
    context.backBuffer = SDL_CreateTexture(context.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                           settings.screenWidth, settings.screenHeight);
    if (context.backBuffer == nullptr) {
        ReportSetUpFailure("cannot create the back buffer");
        return false;
    }
    SDL_SetTextureScaleMode(context.backBuffer, SDL_ScaleModeLinear);
    SDL_SetRenderTarget(context.renderer, context.backBuffer);
    SDL_SetRenderDrawColor(context.renderer, 0, 0, 0, 255);
    SDL_RenderClear(context.renderer);
    return true;
}

void CloseWindow(KitContext& context)
{
    if (context.backBuffer) SDL_DestroyTexture(context.backBuffer);
    if (context.renderer) SDL_DestroyRenderer(context.renderer);
    if (context.window) SDL_DestroyWindow(context.window);
    context.backBuffer = nullptr;
    context.renderer = nullptr;
    context.window = nullptr;
}

bool StartLibraries()
{
    if (TTF_Init() != 0) {
        std::fprintf(stderr, "Velmiran: cannot start the font renderer: %s\n", TTF_GetError());
        return false;
    }
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    return true;
}

void ResetFrameState(KitContext& context)
{
    context.windowClosed = false;
    context.mouse = MouseState{};
    context.startTicks = SDL_GetTicks64();
    context.headless.virtualMilliseconds = 0;
    ResetDrawState();
}

void StartFileLayer(KitContext& context)
{
    ArchiveFs_Initialize();
    StreamTable_Select();
    char16_t directory[kStartDirectoryBytes / sizeof(char16_t)] = {};
    StreamTable_GetCurrentDir(directory, sizeof directory);
    directory[std::size(directory) - 1] = u'\0';
    context.startDirectory = directory;
    DataFile_Initialize();
}

void StopFileLayer(const KitContext& context)
{
    DataFile_Terminate();
    StreamTable_ChangeDir(context.startDirectory.c_str());
    ArchiveFs_Terminate();
}

// Undoes whatever part of the start-up has been done.
void TearDown(KitContext& context)
{
    StopPictures();
    StopFonts();
    StopSound();
    if (TTF_WasInit()) TTF_Quit();
    IMG_Quit();
    CloseWindow(context);
    SDL_Quit();
    context.initialised = false;
}

}  // namespace
}  // namespace kit

int ChangeWindowMode(int windowed)
{
    kit::Kit().settings.windowed = windowed != 0;
    return 0;
}

int SetScreenMode(int width, int height, int /*colorBits*/, int /*refreshRate*/)
{
    // Pictures are always drawn in 32-bit colour; the frame rate is the
    // game's own pacing.
    if (width <= 0 || height <= 0) return -1;
    kit::KitSettings& settings = kit::Kit().settings;
    settings.screenWidth = width;
    settings.screenHeight = height;
    return 0;
}

int InitializeKit()
{
    kit::KitContext& context = kit::Kit();
    if (context.initialised) return -1;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        kit::ReportSetUpFailure("cannot start SDL");
        return -1;
    }
    if (!kit::OpenWindow(context) || !kit::StartLibraries() || !kit::StartPictures() || !kit::StartFonts()) {
        kit::TearDown(context);
        return -1;
    }
    kit::StartSound();
    kit::ResetFrameState(context);
    context.initialised = true;
    kit::StartFileLayer(context);
    return 0;
}

int ShutdownKit()
{
    kit::KitContext& context = kit::Kit();
    if (!context.initialised) return -1;
    kit::StopFileLayer(context);
    kit::TearDown(context);
    return 0;
}

int SetWindowCaption(const char* shiftJisCaption)
{
    kit::KitContext& context = kit::Kit();
    context.settings.captionUtf8 = Kit_ShiftJisToUtf8(shiftJisCaption ? shiftJisCaption : "");
    if (context.window) SDL_SetWindowTitle(context.window, context.settings.captionUtf8.c_str());
    return 0;
}

int SetWindowIconResource(int /*resourceId*/)
{
    // Linux executables carry no icon resources: the window gets a small
    // square in the game's colours instead.
    constexpr int kIconSize = 32;
    SDL_Window* window = kit::Kit().window;
    if (window == nullptr) return -1;
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, kIconSize, kIconSize, 32, SDL_PIXELFORMAT_ARGB8888);
    if (icon == nullptr) return -1;
    SDL_FillRect(icon, nullptr, SDL_MapRGB(icon->format, 0x2E, 0x4A, 0x8C));
    const SDL_Rect inner{8, 8, kIconSize - 16, kIconSize - 16};
    SDL_FillRect(icon, &inner, SDL_MapRGB(icon->format, 0xF2, 0xC1, 0x4E));
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
    return 0;
}
