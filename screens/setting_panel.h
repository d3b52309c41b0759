// The volume settings panel: the music and sound-effect levels 0..10, each
// with a down and an up arrow and a row of level icons.
#pragma once

#include <array>
#include <string>

#include "shell/button.h"

extern const std::string VolumeUpPicturePath;
extern const std::string VolumeDownPicturePath;

class SettingPanel {
public:
    static constexpr int kLevelIconCount = 10;

    int windowGraph = -1;
    std::array<int, kLevelIconCount> levelGraphs{};   // index k: level k + 1
    int bgmLevel = 10;
    int bgmMax = 10;
    int bgmMin = 0;
    int seLevel = 10;
    int seMax = 10;
    int seMin = 0;
    Button bgmUpButton;
    Button bgmDownButton;
    Button seUpButton;
    Button seDownButton;

    // Builds the arrows and loads the window, arrow and level pictures.
    SettingPanel();

    // Takes both levels from the save record, clamped to their bounds.
    void LoadLevels();
    // The four arrows, asked in every frame; a music change is heard at
    // once, a sound-effect change waits for ApplySoundEffectLevel.
    void Update();
    void Draw() const;
    // Stores the sound-effect level in the save record and applies it to
    // the effects paused with the play.
    void ApplySoundEffectLevel() const;

private:
    void DrawLevelRow(int level, int y) const;
};
