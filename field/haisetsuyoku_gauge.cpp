#include "field/haisetsuyoku_gauge.h"

#include "field/picture_release.h"
#include "shell/kit.h"

HaisetsuyokuBar::HaisetsuyokuBar()
    : fixedGraph(LoadPicture("Data/SystemFiles/FixedGauge.png", 0)),
      moveGraph(LoadPicture("Data/SystemFiles/MoveGauge.png", 0)),
      gaugeGraph(LoadPicture("Data/SystemFiles/UnkoGauge.png", 0))
{
}

// Drawn with the information window, which is not drawn yet.
void HaisetsuyokuBar::Draw() {}

void HaisetsuyokuBar::ReleasePictures()
{
    ReleasePicture(fixedGraph);
    ReleasePicture(moveGraph);
    ReleasePicture(gaugeGraph);
}

HaisetsuyokuGauge::HaisetsuyokuGauge()
    : iconGraph(LoadPicture("Data/SystemFiles/UnkoIcon.png", 0)), bar(std::make_unique<HaisetsuyokuBar>())
{
}

// Moving the urge toward its target comes with the urge gauge's own work.
void HaisetsuyokuGauge::Step() {}

void HaisetsuyokuGauge::DrawPercent() {}

void HaisetsuyokuGauge::ReleasePictures()
{
    ReleasePicture(iconGraph);
    bar->ReleasePictures();
}
