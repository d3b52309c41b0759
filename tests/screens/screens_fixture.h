// The menus with the real kit running headless, in a temporary game folder
// that is the working directory while a test runs.  The folder holds the
// four interface sounds (long tones, so nothing ends while a test looks at
// it) and whatever pictures a test writes; the play world is built once,
// without data, for the pause menu to draw.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "shell/state_base.h"
#include "tests/support/headless_kit.h"
#include "tests/support/temp_dir.h"

class ScreensTest : public HeadlessKitTest {
protected:
    static void SetUpTestSuite();

    void SetUp() override;
    void TearDown() override;

    // A long tone as a WAV file under the game folder.
    static void WriteSound(const std::string& relativePath);
    // A picture of one colour (0xRRGGBB) under the game folder.
    static void WritePicture(const std::string& relativePath, int w, int h, std::uint32_t color);

    // One frame as the frame loop runs it, after the queued events are read.
    static SceneId Frame(StateBase& scene);
    // The mouse moves to (x, y) with both buttons up; one frame.
    SceneId MoveTo(StateBase& scene, int x, int y);
    // The left button seen up over (x, y) for a frame, then pressed: the
    // answer of the frame in which it went down.  Sounds of the first frame
    // are dropped.
    SceneId ClickAt(StateBase& scene, int x, int y);
    // The same with the right button, wherever the mouse is.
    SceneId RightClick(StateBase& scene);

    // The interface sounds started since the last call ("cursor", "enter",
    // "error", "back"), each named once for every start; they are stopped
    // again.
    static std::vector<std::string> TakeSystemSounds();

    // Fresh save record: nothing seen or unlocked, levels 5 and 10.
    static void ResetSaveRecord();

    int mouseX = 0;
    int mouseY = 0;

private:
    std::unique_ptr<TempGameDir> dir;
};

using Sounds = std::vector<std::string>;

// The top-left corners of the gallery's cells, by ending id: three columns
// and five rows of 220 x 80.
struct GalleryCell {
    int x;
    int y;
};
inline constexpr GalleryCell kGalleryCells[15] = {
    {40, 60},  {280, 60},  {520, 60},  {40, 148}, {280, 148}, {520, 148}, {40, 236}, {280, 236},
    {520, 236}, {40, 324}, {280, 324}, {520, 324}, {40, 412}, {280, 412}, {520, 412},
};
