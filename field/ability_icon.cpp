/*
 * Runs and draws the five ability icons. The list copies the templates, loads each icon's pictures
 * and marks an icon available from its skill state in the freshly loaded save record. Each frame,
 * Update steps an icon's lock countdown, then lets an available, unlocked icon flip on a click and
 * write 1 or 0 to its script variable. Draw shows the on, off or shared non-active picture with
 * the lock and countdown balloon, and ReleasePictures frees every handle the constructor loaded.
 */
#include "field/ability_icon.h"

#include <utility>

#include "field/picture_release.h"
#include "script/script_variables.h"
#include "shell/font_handles.h"
#include "shell/kit.h"
#include "shell/save_data.h"
#include "shell/sound_table.h"

namespace {

// A second of the countdown ends when the counter passes this; the counter
// then starts again from 0, so a second lasts 61 frames at speed 1.
constexpr int kCountdownSecondUnits = 60;

}  // namespace

// Only x and id differ between icons; the other two ImageButton arguments are 30 for each icon.
AbilityIcon::AbilityIcon(std::string activePicturePath, std::string inactivePicturePath, int x, int id)
    : ImageButton(std::move(activePicturePath), std::move(inactivePicturePath), x, 30, 30), id(id)
{
}

// Icons stand 50 pixels apart, from x 200 to 400. The order matters because the list constructor
// pairs position k with skill state k.
const std::array<AbilityIcon, 5> AbilityIconTemplates = {
    AbilityIcon("Data/SystemFiles/AbilityIcon/TrafficLight_Active.png",
                "Data/SystemFiles/AbilityIcon/TrafficLight_NonActive.png", 200, 10),
    AbilityIcon("Data/SystemFiles/AbilityIcon/Train_Active.png", "Data/SystemFiles/AbilityIcon/Train_NonActive.png",
                250, 11),
    AbilityIcon("Data/SystemFiles/AbilityIcon/TrafficJam_Active.png",
                "Data/SystemFiles/AbilityIcon/TrafficJam_NonActive.png", 300, 12),
    AbilityIcon("Data/SystemFiles/AbilityIcon/EmpToilet_Active.png",
                "Data/SystemFiles/AbilityIcon/EmpToilet_NonActive.png", 350, 13),
    AbilityIcon("Data/SystemFiles/AbilityIcon/TrafficLightW_Active.png",
                "Data/SystemFiles/AbilityIcon/TrafficLightW_NonActive.png", 400, 14),
};

void AbilityIcon::Update()
{
    // The countdown steps before the click check, so an icon locked by this frame's tick already
    // ignores a click in the same frame.
    if (lockCountdown) {
        StepCountdown();
    }
    if (!available || locked) {
        return;
    }
    if (!PollClick()) {
        return;
    }
    SystemSounds::Play(SystemSounds::ButtonBack);
    active = !active;
    // An id outside the variable array only flips the picture. For example, icon 12 switched on
    // writes 1 to ScriptVariables[12].
    if (id >= 0 && id < kScriptVariableCount) {
        ScriptVariables[id] = active ? 1 : 0;
    }
}

void AbilityIcon::StepCountdown()
{
    // Speed scales the ticks. At speed 2 the counter passes 60 at 62, after 31 frames; at speed 32
    // it passes at 64, after 2 frames. The reset to 0 drops the overshoot.
    lockCounter += speed;
    if (lockCounter > kCountdownSecondUnits) {
        --lockSeconds;
        lockCounter = 0;
    }
    // At or below 0: a countdown started again on a locked icon may tick
    // a further second away, and must end there rather than run on.
    if (lockSeconds <= 0) {
        locked = true;
        lockCountdown = false;
    }
}

AbilityIconList::AbilityIconList()
    : icons(AbilityIconTemplates.begin(), AbilityIconTemplates.end()),
      nonActiveGraph(LoadPicture("Data/SystemFiles/AbilityIcon/NonActiveIcon.png", 0)),
      balloonGraph(LoadPicture("Data/SystemFiles/AbilityIcon/Fukidashi.png", 0))
{
    for (AbilityIcon& icon : icons) {
        icon.lockGraph = LoadPicture("Data/SystemFiles/AbilityIcon/Lock.png", 0);
        icon.onGraph = LoadPicture(icon.onPath.c_str(), 0);
        icon.offGraph = LoadPicture(icon.offPath.c_str(), 0);
    }
    // The save file is read before the loop, so availability follows what the file holds now. Any
    // other skill state leaves the icon unavailable.
    LoadSaveData();
    for (std::size_t k = 0; k < icons.size(); ++k) {
        const int state = SaveData::skillStates[k];
        icons[k].available = state == SaveData::kStateNew || state == SaveData::kStateAnnounced;
    }
}

void AbilityIconList::Draw() const
{
    for (const AbilityIcon& icon : icons) {
        if (icon.available) {
            DrawPicture(icon.x, icon.y, icon.active ? icon.onGraph : icon.offGraph, 0);
            if (icon.locked) {
                DrawPicture(icon.x + 16, icon.y - 5, icon.lockGraph, 1);
            }
        } else {
            // An unavailable icon shows the shared picture whatever its active flag, yet its
            // balloon is still drawn if a countdown runs.
            DrawPicture(icon.x, icon.y, nonActiveGraph, 0);
        }
        if (icon.lockCountdown) {
            DrawBalloon(icon);
        }
    }
}

void AbilityIconList::DrawBalloon(const AbilityIcon& icon) const
{
    const unsigned white = MakeColor(255, 255, 255);
    const int font = FontHandles::OnePMedium(12);
    // The balloon sits 20 pixels left of and 25 below the icon's corner; the label and the
    // remaining seconds are printed inside it.
    DrawPicture(icon.x - 20, icon.y + 25, balloonGraph, 1);
    DrawTextFormat(icon.x - 15, icon.y + 45, white, font, "Lock\x82\xDC\x82\xC5");   // Lockまで
    DrawTextFormat(icon.x, icon.y + 60, white, font, "%d", icon.lockSeconds);
}

void AbilityIconList::ReleasePictures()
{
    ReleasePicture(nonActiveGraph);
    ReleasePicture(balloonGraph);
    for (AbilityIcon& icon : icons) {
        ReleasePicture(icon.lockGraph);
        ReleasePicture(icon.onGraph);
        ReleasePicture(icon.offGraph);
    }
}
