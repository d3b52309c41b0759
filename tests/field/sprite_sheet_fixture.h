// The kit running headless in a temporary game folder that is the working
// directory while a test runs, with helpers that write the small picture
// sheets and list files the field's animations read.
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>

#include "tests/support/headless_kit.h"
#include "tests/support/temp_dir.h"

class SpriteSheetTest : public HeadlessKitTest {
protected:
    void SetUp() override
    {
        HeadlessKitTest::SetUp();
        dir = std::make_unique<TempGameDir>();
    }

    void TearDown() override
    {
        dir.reset();
        HeadlessKitTest::TearDown();
    }

    // A strip of equal cells side by side, cell i filled with colours[i]
    // (0xRRGGBB, opaque).
    static void WriteStrip(const std::string& path, int cellWidth, int cellHeight,
                           std::initializer_list<std::uint32_t> colours)
    {
        MakeParent(path);
        const int cells = static_cast<int>(colours.size());
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, cellWidth * cells, cellHeight, 32,
                                                              SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr);
        int cell = 0;
        for (const std::uint32_t colour : colours) {
            const SDL_Rect area{cell * cellWidth, 0, cellWidth, cellHeight};
            SDL_FillRect(surface, &area,
                         SDL_MapRGBA(surface->format, (colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF, 255));
            ++cell;
        }
        EXPECT_EQ(IMG_SavePNG(surface, path.c_str()), 0);
        SDL_FreeSurface(surface);
    }

    // A list file; every line ends with CR LF as the game's lists do.
    static void WriteList(const std::string& path, std::initializer_list<const char*> lines)
    {
        MakeParent(path);
        std::ofstream file(path, std::ios::binary);
        for (const char* line : lines) {
            file << line << "\r\n";
        }
    }

    std::unique_ptr<TempGameDir> dir;

private:
    static void MakeParent(const std::string& path)
    {
        const std::filesystem::path parent = std::filesystem::path(path).parent_path();
        if (!parent.empty()) {
            std::filesystem::create_directories(parent);
        }
    }
};
