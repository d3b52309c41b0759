// The play world with the real kit running headless: mouse input arrives as
// SDL events pushed into the queue and read by PumpWindowMessages, and text
// draws with the M+ fonts.  Every test starts and ends with the left button
// up and the mouse in the top-left corner, away from every field button.
#pragma once

#include <algorithm>
#include <iterator>

#include <gtest/gtest.h>

#include "platform/headless.h"
#include "shell/font_handles.h"
#include "shell/kit.h"
#include "tests/field/field_fixture.h"
#include "tests/support/headless_kit.h"

// What the mouse does in one frame.
enum class Mouse { Move, Press, Release, Hold };

struct MouseFrame {
    Mouse action;
    int x;
    int y;
};

class FieldKitTest : public FieldTest {
protected:
    void SetUp() override
    {
        FieldTest::SetUp();
        ASSERT_TRUE(headless_kit::RegisterMplusFonts());
        ASSERT_TRUE(headless_kit::Start());
        CreateFonts();
        Feed({Mouse::Release, 0, 0});
    }

    void TearDown() override
    {
        Feed({Mouse::Release, 0, 0});
        DeleteFonts();
        std::fill(std::begin(FontHandles::handles), std::end(FontHandles::handles), -1);
        headless_kit::Stop();
        FieldTest::TearDown();
    }

    // Pushes the frame's events and reads them, as the frame loop does.
    static void Feed(const MouseFrame& frame)
    {
        switch (frame.action) {
        case Mouse::Move: headless::PushMouseMotion(frame.x, frame.y); break;
        case Mouse::Press: headless::PushMouseButton(MOUSE_LEFT, true, frame.x, frame.y); break;
        case Mouse::Release: headless::PushMouseButton(MOUSE_LEFT, false, frame.x, frame.y); break;
        case Mouse::Hold: break;
        }
        PumpWindowMessages();
    }
};
