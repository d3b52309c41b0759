// What a frame of a play shows, back to front: the replay leaves out the
// information window, lays its frame over the scenery and lifts the scenery
// by the camera; the flash covers everything, the buttons included.
#include <cstdint>
#include <string>

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "field/field_context.h"
#include "field/heroin.h"
#include "field/information_window.h"
#include "field/object_manager.h"
#include "field/play_row.h"
#include "field/speed_selector.h"
#include "field/traffic_light.h"
#include "platform/headless.h"
#include "script/chara_message_window.h"
#include "shell/kit.h"
#include "tests/field/field_kit_fixture.h"

namespace {

constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kBlue = 0x0000FF;     // the information window's panel
constexpr std::uint32_t kGreen = 0x00FF00;    // the replay's frame
constexpr std::uint32_t kRed = 0xFF0000;      // the heroine
constexpr std::uint32_t kCyan = 0x00FFFF;     // the x1 speed button
constexpr std::uint32_t kYellow = 0xFFFF00;   // the flash

// An opaque picture of one colour, loaded through the kit.
int MakePicture(const char* path, int width, int height, std::uint32_t colour)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        return -1;
    }
    SDL_FillRect(surface, nullptr,
                 SDL_MapRGBA(surface->format, (colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF, 255));
    const bool saved = IMG_SavePNG(surface, path) == 0;
    SDL_FreeSurface(surface);
    return saved ? LoadPicture(path, 0) : -1;
}

struct DrawRow {
    const char* name;
    bool replay;
    bool flash;
    std::uint32_t corner;       // at (20, 2): the panel in a free play, the frame in a replay
    std::uint32_t heroineLow;   // at (421, 261): the heroine without the camera
    std::uint32_t heroineHigh;  // at (421, 181): the heroine 80 pixels up
    std::uint32_t speedButton;  // inside the x1 button on the row
};

class FieldDrawTest : public FieldKitTest {
protected:
    void TearDown() override
    {
        // The pictures die with the kit; nothing may keep their handles.
        FieldContext::whiteBackGraph = -1;
        FieldContext::libraryFrameGraph = -1;
        FieldContext::flashGraphs = {-1, -1};
        FieldContext::flashVisible = false;
        FieldContext::informationWindow->panelGraph = -1;
        FieldContext::speedSelector->buttons.front().onGraph = -1;
        FieldContext::heroin->queue.clear();
        FieldContext::objectManager->currentLayer = 0;
        FieldContext::cameraY = 0;
        FieldKitTest::TearDown();
    }
};

TEST_F(FieldDrawTest, ReplayAndFlashLayers)
{
    const DrawRow rows[] = {
        {"free play", false, false, kBlue, kRed, kBlack, kCyan},
        {"replay", true, false, kGreen, kBlack, kRed, kCyan},
        {"free play under the flash", false, true, kYellow, kYellow, kYellow, kYellow},
        {"replay under the flash", true, true, kYellow, kYellow, kYellow, kYellow},
    };
    for (const DrawRow& row : rows) {
        SCOPED_TRACE(row.name);
        ResetField();
        FieldContext::whiteBackGraph = MakePicture("white.png", 10, 10, kWhite);
        FieldContext::libraryFrameGraph = MakePicture("frame.png", 30, 5, kGreen);
        FieldContext::informationWindow->panelGraph = MakePicture("panel.png", 60, 8, kBlue);
        FieldContext::speedSelector->buttons.front().onGraph = MakePicture("x1.png", 40, 40, kCyan);
        FieldContext::flashGraphs[0] = MakePicture("flash.png", 800, 600, kYellow);
        SpriteAnimation heroine;
        heroine.frames.push_back(MakePicture("heroine.png", 4, 4, kRed));
        heroine.x = 420;
        heroine.y = 260;
        FieldContext::heroin->queue = {heroine};
        // A layer without scenery, so that only the pictures above show.
        FieldContext::objectManager->currentLayer = 99;
        FieldContext::trafficLight->playing.clear();
        FieldContext::charaMessageWindow->visible = false;

        const int rowY = row.replay ? kReplayButtonRowY : kFreePlayButtonRowY;
        PlacePlayButtons(rowY);
        FieldContext::cameraY = row.replay ? -80 : 0;
        FieldContext::flashVisible = row.flash;
        FieldContext::flashKind = 0;
        FieldContext::flashLevel = 255;

        ClearBackBuffer();
        if (row.replay) {
            FieldContext::DrawLibrary();
        } else {
            FieldContext::Draw();
        }

        EXPECT_EQ(headless::ReadBackBufferPixel(5, 7), row.flash ? kYellow : (row.replay ? kWhite : kBlue))
            << "the backdrop lies under the panel";
        EXPECT_EQ(headless::ReadBackBufferPixel(20, 2), row.corner);
        EXPECT_EQ(headless::ReadBackBufferPixel(421, 261), row.heroineLow);
        EXPECT_EQ(headless::ReadBackBufferPixel(421, 181), row.heroineHigh);
        EXPECT_EQ(headless::ReadBackBufferPixel(560, rowY + 20), row.speedButton);
    }
}

}  // namespace
