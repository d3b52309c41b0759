// The kit running headless in a temporary game folder that holds the message
// window's three pictures as solid blocks of known colours, with the game's
// font handles made from the M+ fonts.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "shell/font_handles.h"
#include "shell/kit.h"
#include "tests/support/headless_kit.h"
#include "tests/support/temp_dir.h"

namespace message_kit {

constexpr std::uint32_t kBoxColor = 0x0000FF;
constexpr std::uint32_t kCursorColor = 0x00FF00;
constexpr std::uint32_t kFaceWindowColor = 0xFFFF00;
constexpr std::uint32_t kFaceColor = 0xFF00FF;

// A width x height 24-bit BMP of one colour.
inline std::string SolidBmp(int width, int height, std::uint32_t color)
{
    const int rowBytes = (width * 3 + 3) / 4 * 4;
    const int pixelBytes = rowBytes * height;
    std::string bmp;
    const auto put32 = [&bmp](std::uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8) {
            bmp += static_cast<char>((value >> shift) & 0xFF);
        }
    };
    const auto put16 = [&bmp](std::uint32_t value) {
        bmp += static_cast<char>(value & 0xFF);
        bmp += static_cast<char>((value >> 8) & 0xFF);
    };
    bmp += "BM";
    put32(54 + pixelBytes);
    put32(0);
    put32(54);
    put32(40);
    put32(width);
    put32(height);
    put16(1);
    put16(24);
    put32(0);
    put32(pixelBytes);
    put32(2835);
    put32(2835);
    put32(0);
    put32(0);
    for (int y = 0; y < height; ++y) {
        std::string row;
        for (int x = 0; x < width; ++x) {
            row += static_cast<char>(color & 0xFF);
            row += static_cast<char>((color >> 8) & 0xFF);
            row += static_cast<char>((color >> 16) & 0xFF);
        }
        row.resize(static_cast<std::size_t>(rowBytes), '\0');
        bmp += row;
    }
    return bmp;
}

}  // namespace message_kit

class MessageKitTest : public ::testing::Test {
protected:
    MessageKitTest()
    {
        // The pictures are in place before the kit starts in the folder.
        dir.Write("Data/SystemFiles/MessageWindow.png", message_kit::SolidBmp(20, 10, message_kit::kBoxColor));
        dir.Write("Data/SystemFiles/Enter.png", message_kit::SolidBmp(6, 6, message_kit::kCursorColor));
        dir.Write("Data/SystemFiles/FaceWindow.png", message_kit::SolidBmp(8, 8, message_kit::kFaceWindowColor));
        dir.Write("Data/FaceGraphic/Face.png", message_kit::SolidBmp(4, 4, message_kit::kFaceColor));
    }

    void SetUp() override
    {
        ASSERT_TRUE(headless_kit::RegisterMplusFonts());
        ASSERT_TRUE(headless_kit::Start());
        CreateFonts();
        ASSERT_GT(FontHandles::OnePMedium(16), 0);
    }

    void TearDown() override
    {
        DeleteFonts();
        std::fill(std::begin(FontHandles::handles), std::end(FontHandles::handles), -1);
        headless_kit::Stop();
    }

    TempGameDir dir;
};
