/*
 * Defines the destination and checkpoint tables and the panel built from them. Init makes one
 * distance gauge per destination row, adds each checkpoint's distance to its destination's gauge
 * and copies the current destination's gauge into activeGauge. Update and Draw work only on that
 * copy. ChangeDestination writes the copy's progress back into the map before loading another
 * destination, so travel toward each destination survives a switch.
 */
#include "field/information_window.h"

#include "field/picture_release.h"
#include "shell/font_handles.h"
#include "shell/kit.h"

// Columns follow DestinationRow: id, label, total, metres, gaugeLength, x, y. Init keys the gauges
// by the id column.
const std::array<DestinationRow, 7> DestinationTable = {{
    {0, "\x8Aw\x8DZ\x91O\x82\xCC\x83o\x83X\x92\xE2\x82\xDC\x82\xC5", 41000, 50, 47, 724, 30},   // 学校前のバス停まで
    {1, "\x8D\x7E\x8E\xD4\x97\x5C\x92\xE8\x82\xCC\x83o\x83X\x92\xE2\x82\xDC\x82\xC5", 1000000, 2100, 296, 428, 30},   // 降車予定のバス停まで
    {2, "\x8E\xA9\x91\xEE\x82\xDC\x82\xC5", 275000, 335, 399, 29, 30},   // 自宅まで
    {3, "\x83R\x83\x93\x83r\x83j\x83g\x83\x43\x83\x8C\x82\xDC\x82\xC5", 15900, 20, 0, 428, 30},   // コンビニトイレまで
    {4, "\x8C\xF6\x8FO\x83g\x83\x43\x83\x8C\x82\xDC\x82\xC5", 15900, 20, 0, 600, 30},   // 公衆トイレまで
    {5, "\x8B\xF3\x92n\x92\x5B\x82\xDC\x82\xC5", 12250, 20, 0, 600, 30},   // 空地端まで
    {6, "\x8E\xA9\x91\xEE\x83g\x83\x43\x83\x8C\x82\xDC\x82\xC5", 9900, 20, 0, 600, 30},   // 自宅トイレまで
}};

// Each row gives its destination id and a travelled distance that Init appends to that gauge's
// checkpoints, in table order.
const std::array<CheckpointRow, 6> CheckpointTable = {{
    {"\x8Aw\x8DZ\x91O\x83o\x83X\x92\xE2", 0, 41000},   // 学校前バス停
    {"\x83R\x83\x93\x83r\x83j\x83h\x83\x41\x91O", 3, 14200},   // コンビニドア前
    {"\x83R\x83\x93\x83r\x83j\x8C\xC2\x8E\xBA\x93\xE0", 3, 15900},   // コンビニ個室内
    {"\x8C\xF6\x89\x80\x83h\x83\x41\x91O", 4, 14200},   // 公園ドア前
    {"\x8C\xF6\x89\x80\x8C\xC2\x8E\xBA\x93\xE0", 4, 15900},   // 公園個室内
    {"\x8B\xF3\x92n", 5, 12250},   // 空地
}};

namespace {

constexpr std::array<const char*, InformationWindow::kDestinationCount> kDestinationPicturePaths = {
    "Data/SystemFiles/Dist_School.png",   "Data/SystemFiles/Dist_Bus.png",  "Data/SystemFiles/Dist_Resident.png",
    "Data/SystemFiles/Dist_ConvStore.png", "Data/SystemFiles/Dist_Park.png", "Data/SystemFiles/Dist_OpenSpace.png",
    "Data/SystemFiles/Dist_House.png",
};

// Drawn for any destination without a picture of its own.
constexpr int kFallbackDestinationGraph = 2;
// Only the first three destinations lie on the route line.
constexpr int kLastRouteDestination = 2;
// The marker's point is this far right of its picture's left edge.
constexpr int kMarkerPointX = 3;

bool IsDestination(int id)
{
    return id >= 0 && id < InformationWindow::kDestinationCount;
}

}  // namespace

InformationWindow::InformationWindow() : panelGraph(LoadPicture("Data/SystemFiles/InformationWindow.png", 0))
{
    for (int id = 0; id < kDestinationCount; ++id) {
        destinationGraphs[id] = LoadPicture(kDestinationPicturePaths[id], 0);
    }
    Init();
}

void InformationWindow::Init()
{
    // Every play start builds these again; the old ones' pictures go first.
    for (const DestinationRow& row : DestinationTable) {
        // On the first Init, operator[] creates an empty slot, which is why the picture release is
        // guarded.
        std::shared_ptr<DistanceGauge>& stored = gauges[row.id];
        if (stored) {
            ReleasePicture(stored->posIconGraph);
        }
        stored = std::make_shared<DistanceGauge>(row.total, row.gaugeLength, row.metres, row.x, row.y, row.label);
    }
    for (const CheckpointRow& row : CheckpointTable) {
        // The gauges were just rebuilt, so checkpoints never pile up across play starts.
        gauges[row.destination]->checkpoints.push_back(row.travelled);
    }
    // An out-of-range destination falls back to 0 before it indexes the map.
    if (!IsDestination(currentDestination)) {
        currentDestination = 0;
    }
    // A copy, not a pointer: later changes to the active gauge reach the map only through
    // ChangeDestination.
    activeGauge = *gauges[currentDestination];

    // Old pictures are released before the gauge and icons holding their handles are replaced.
    if (urgeGauge) {
        urgeGauge->ReleasePictures();
    }
    if (abilityIcons) {
        abilityIcons->ReleasePictures();
    }
    urgeGauge = std::make_unique<HaisetsuyokuGauge>();
    abilityIcons = std::make_unique<AbilityIconList>();
    clock = std::make_unique<ClockDisplay>();
}

void InformationWindow::ChangeDestination(int id)
{
    if (!IsDestination(id)) {
        return;
    }
    DistanceGauge& stored = *gauges[currentDestination];
    // Saves the progress and checkpoints of the destination being left, so returning to it resumes
    // there.
    stored.travelled = activeGauge.travelled;
    stored.checkpoints = activeGauge.checkpoints;
    activeGauge = *gauges[id];
    currentDestination = id;
}

void InformationWindow::Update(int& scrollStep)
{
    activeGauge.Advance(scrollStep);
    activeGauge.UpdateRemainingLength();
    urgeGauge->Step();
    for (AbilityIcon& icon : abilityIcons->icons) {
        icon.Update();
    }
    clock->Tick();
}

void InformationWindow::Draw()
{
    urgeGauge->bar->Draw();
    DrawPicture(0, 0, panelGraph, 1);
    DrawPicture(20, 15, DestinationGraph(), 1);
    DrawDistance();
    clock->Draw();
    urgeGauge->DrawPercent();
    abilityIcons->Draw();
    urgeGauge->DrawCaution();
}

int InformationWindow::DestinationGraph() const
{
    return destinationGraphs[IsDestination(currentDestination) ? currentDestination : kFallbackDestinationGraph];
}

void InformationWindow::DrawDistance() const
{
    const DistanceGauge& gauge = activeGauge;
    // Only destinations 0..2 draw the position marker.
    if (currentDestination <= kLastRouteDestination) {
        // The marker's point lands on x plus remainingLength: x 50 and remaining 200 draw the
        // picture at 247.
        DrawPicture(gauge.x + gauge.remainingLength - kMarkerPointX, gauge.y, gauge.posIconGraph, 1);
    }
    const unsigned white = MakeColor(255, 255, 255);
    DrawTextFormat(20, 110, white, FontHandles::OnePMedium(12), "%s", gauge.name.c_str());
    DrawTextFormat(80, 130, white, FontHandles::OnePMedium(20), "%d", gauge.MetresLeft());
    DrawTextFormat(140, 135, white, FontHandles::OnePMedium(16), "m");
}
