/*
 * Holds the music and sound-effect levels of the settings panel and moves them with four arrow
 * buttons. Update asks all four arrows every frame. A music change goes at once to the save
 * record, the music player and the applied volume. A sound-effect change stays in seLevel until
 * ApplySoundEffectLevel stores and applies it. LoadLevels refills both levels from the save
 * record, and Draw shows the window, the labels, the arrows and one icon per level step.
 */
#include "screens/setting_panel.h"

#include <algorithm>

#include "shell/font_handles.h"
#include "shell/kit.h"
#include "shell/save_data.h"
#include "shell/sound_table.h"

const std::string VolumeUpPicturePath = "Data/SystemFiles/SettingIcon/VolumeUp.png";
const std::string VolumeDownPicturePath = "Data/SystemFiles/SettingIcon/VolumeDown.png";

namespace {

constexpr int kArrowSize = 31;
constexpr int kUpX = 496;
constexpr int kDownX = 290;
constexpr int kBgmRowY = 210;
constexpr int kSeRowY = 270;
constexpr int kWindowX = 190;
constexpr int kWindowY = 190;
constexpr int kLabelX = 200;
constexpr int kLabelOffsetY = 7;
constexpr int kIconLeft = 330;
constexpr int kIconPitch = 16;
constexpr unsigned kLabelColor = 0xFFFFFF;

// One arrow: true when it was clicked and the level could move, which is
// when the cursor sound plays.  The level moves by delta, clamped.
bool StepLevel(Button& arrow, int& level, int delta, int minimum, int maximum)
{
    // An unclicked arrow leaves the level untouched and plays nothing.
    if (!arrow.IsClicked()) {
        return false;
    }
    // At level 10 with maximum 10 and delta +1, atBound is true: no sound plays, the clamp keeps
    // 10, and false is returned.
    const bool atBound = delta < 0 ? level == minimum : level == maximum;
    if (!atBound) {
        SystemSounds::Play(SystemSounds::ButtonCursol);
    }
    level = std::clamp(level + delta, minimum, maximum);
    return !atBound;
}

}  // namespace

SettingPanel::SettingPanel()
    : bgmUpButton(VolumeUpPicturePath, "", kUpX, kBgmRowY, kArrowSize, kArrowSize),
      bgmDownButton(VolumeDownPicturePath, "", kDownX, kBgmRowY, kArrowSize, kArrowSize),
      seUpButton(VolumeUpPicturePath, "", kUpX, kSeRowY, kArrowSize, kArrowSize),
      seDownButton(VolumeDownPicturePath, "", kDownX, kSeRowY, kArrowSize, kArrowSize)
{
    windowGraph = LoadPicture("Data/SystemFiles/SettingWindow.png", 0);
    for (Button* const arrow : {&bgmUpButton, &bgmDownButton, &seUpButton, &seDownButton}) {
        arrow->LoadPictures();
    }
    for (int k = 0; k < kLevelIconCount; ++k) {
        // Files Volume1 to Volume10 fill indices 0 to 9, so index k holds the icon of level k + 1.
        const std::string path = "Data/SystemFiles/SettingIcon/Volume" + std::to_string(k + 1) + ".png";
        levelGraphs[static_cast<std::size_t>(k)] = LoadPicture(path.c_str(), 0);
    }
}

void SettingPanel::LoadLevels()
{
    // Clamping keeps a saved value out of range from indexing past levelGraphs when the row is
    // drawn.
    bgmLevel = std::clamp(SaveData::bgmLevel, bgmMin, bgmMax);
    seLevel = std::clamp(SaveData::seLevel, seMin, seMax);
}

void SettingPanel::Update()
{
    bool bgmChanged = StepLevel(bgmDownButton, bgmLevel, -1, bgmMin, bgmMax);
    // The up arrow is asked even when the down arrow already moved the level, and || keeps either
    // result. If both report a click in one frame, level 5 goes to 4 and back to 5 yet still
    // counts as changed.
    bgmChanged = StepLevel(bgmUpButton, bgmLevel, +1, bgmMin, bgmMax) || bgmChanged;
    // The sound-effect results are dropped; the new level waits in seLevel until
    // ApplySoundEffectLevel.
    StepLevel(seDownButton, seLevel, -1, seMin, seMax);
    StepLevel(seUpButton, seLevel, +1, seMin, seMax);
    if (bgmChanged) {
        SaveData::bgmLevel = bgmLevel;
        BGMPlayer::level = bgmLevel;
        ApplyBGMVolume();
    }
}

void SettingPanel::Draw() const
{
    DrawPicture(kWindowX, kWindowY, windowGraph, 0);
    const int labelFont = FontHandles::OnePMedium(16);
    DrawTextFormat(kLabelX, kBgmRowY + kLabelOffsetY, kLabelColor, labelFont, "%s", "BGM\x89\xB9\x97\xCA");  // BGM音量
    DrawTextFormat(kLabelX, kSeRowY + kLabelOffsetY, kLabelColor, labelFont, "%s", "SE\x89\xB9\x97\xCA");    // SE音量
    bgmDownButton.Draw();
    bgmUpButton.Draw();
    seDownButton.Draw();
    seUpButton.Draw();
    DrawLevelRow(bgmLevel, kBgmRowY);
    DrawLevelRow(seLevel, kSeRowY);
}

void SettingPanel::DrawLevelRow(int level, int y) const
{
    // The icons of levels 1 to level side by side; level 0 shows none.
    for (int k = level - 1; k >= 0; --k) {
        // For level 3, k runs 2, 1, 0, placing icons at x 362, 346 and 330, each 16 pixels apart.
        DrawPicture(kIconLeft + kIconPitch * k, y, levelGraphs[static_cast<std::size_t>(k)], 1);
    }
}

void SettingPanel::ApplySoundEffectLevel() const
{
    SaveData::seLevel = seLevel;
    SetSoundLevel(seLevel);
}
