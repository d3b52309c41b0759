// Runs the real platform kit without a display or a sound card, as the game
// starts it, for tests that draw, play or click.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace headless_kit {

// The M+ fonts of Debian's fonts-mplus; the game folder ships them as
// "Data/Resource/mplus-1p-medium.ttf" and "Data/Resource/mplus-1m-medium.ttf".
inline constexpr const char* kMplus1pPath = "/usr/share/fonts/opentype/mplus/Mplus1-Medium.otf";
inline constexpr const char* kMplus1mPath = "/usr/share/fonts/opentype/mplus/Mplus1Code-Medium.otf";

// Switches SDL to its offscreen video and dummy audio drivers unless the
// environment chose others, then starts the kit as the game does: no log
// file, windowed, 800 x 600, drawing to the back buffer.  False on failure.
bool Start();
// Shuts the kit down and clears the test controls (frame hook, virtual clock).
void Stop();

// Registers a font file with AddFontMemResourceEx; false when the file
// cannot be read or is no font.  Registrations last for the process.
bool RegisterFontFile(const std::string& path);
// Registers both M+ fonts (1p first, so it is the fallback face).
bool RegisterMplusFonts();

}  // namespace headless_kit

// A test fixture with the kit running for every test.
class HeadlessKitTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(headless_kit::Start()); }
    void TearDown() override { headless_kit::Stop(); }
};
