#include "field/ability_icon.h"

#include <utility>

#include "field/picture_release.h"
#include "shell/kit.h"
#include "shell/save_data.h"

AbilityIcon::AbilityIcon(std::string activePicturePath, std::string inactivePicturePath, int x, int id)
    : ImageButton(std::move(activePicturePath), std::move(inactivePicturePath), x, 30, 30), id(id)
{
}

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

// The countdown and the clicks come with the ability icons' own work.
void AbilityIcon::Update() {}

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
    LoadSaveData();
    for (std::size_t k = 0; k < icons.size(); ++k) {
        const int state = SaveData::skillStates[k];
        icons[k].available = state == SaveData::kStateNew || state == SaveData::kStateAnnounced;
    }
}

// Drawn with the information window, which is not drawn yet.
void AbilityIconList::Draw() const {}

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
