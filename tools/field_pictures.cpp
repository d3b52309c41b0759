#include "asset_output.h"
#include "picture_set.h"
#include "placeholder_art.h"

#include <string>

using namespace palette;

namespace {

// The urge bar row: the bar pictures lie at (0, 69) under the panel, which
// leaves this window open over them; the clock and the percentage are
// written into it. 431 pixels of the bar are 100 %.
constexpr int kBarTop = 69;
constexpr int kBarWidth = 539;
constexpr int kBarHeight = 34;
constexpr int kBarFull = 431;
constexpr int kPanelHeight = 165;

void InformationPanel(AssetOutput& out, FontCache& fonts) {
    Canvas panel(800, kPanelHeight, kNavy, fonts);
    panel.FillRect(0, kPanelHeight - 4, 800, 4, kPinkPale);
    // The route line of destinations 0 to 2 (x 29 to 771); the marker stands on it.
    panel.FillRect(29, 47, 743, 3, kGreyLight);
    for (const int stop : {29, 428, 724, 771}) {
        panel.FillRect(stop - 1, 42, 3, 12, kGreyLight);
    }
    panel.FillRect(0, kBarTop, kBarWidth, kBarHeight, kClear);
    panel.Frame(0, kBarTop - 2, kBarWidth + 2, kBarHeight + 4, 2, kPinkPale);
    out.Picture(panel, "SystemFiles/InformationWindow.png");

    struct Destination {
        const char* file;
        const char* label;
        Rgba color;
    };
    const Destination destinations[] = {
        {"Dist_School", "学校前バス停", kOrange},
        {"Dist_Bus", "バス", kNavyLight},
        {"Dist_Resident", "住宅街", kBrown},
        {"Dist_ConvStore", "コンビニ", kYellow},
        {"Dist_Park", "公園", kGreen},
        {"Dist_OpenSpace", "空地", kTeal},
        {"Dist_House", "自宅", kPink},
    };
    for (const Destination& destination : destinations) {
        Canvas plate(110, 28, kClear, fonts);
        Plate(plate, 0, 0, 110, 28, Shade(destination.color, 0.75), kWhite, destination.label, 14);
        out.Picture(plate, std::string("SystemFiles/") + destination.file + ".png");
    }

    // Drawn at (x + remaining − 3, 30): a pin whose point is at x 3.
    Canvas marker(7, 16, kClear, fonts);
    marker.FillRect(0, 0, 7, 9, kPink);
    marker.FillPolygon({{0, 9}, {7, 9}, {3, 16}}, kPink);
    out.Picture(marker, "SystemFiles/PosIcon.png");
}

// The urge percentage is written over the bar, from (410, 68) at its largest
// to about x 480, in colours up to pure red: the bar is dark under it.
constexpr int kTextLeft = 404;
constexpr int kTextRight = 492;
constexpr int kTextTop = 4;
constexpr int kTextBottom = 30;

void UrgeGauge(AssetOutput& out, FontCache& fonts) {
    Canvas fill(kBarWidth, kBarHeight, kClear, fonts);
    for (int x = 0; x < kBarWidth; ++x) {
        const int percent = x * 100 / kBarFull;
        const Rgba color = percent >= 100 ? Rgba{150, 30, 30, 255}
                         : percent >= 80  ? Rgba{170, 80, 40, 255}
                         : percent >= 60  ? Rgba{160, 100, 30, 255}
                         : percent >= 40  ? Rgba{130, 110, 20, 255}
                                          : Rgba{40, 120, 80, 255};
        fill.FillRect(x, 0, 1, kBarHeight, color);
        if (x >= kTextLeft && x < kTextRight) {
            fill.FillRect(x, kTextTop, 1, kTextBottom - kTextTop, Shade(color, 0.3));
        }
    }
    out.Picture(fill, "SystemFiles/UnkoGauge.png");

    // Tenths along the bottom edge; the 100 % mark at both edges, clear of
    // the percentage between them.
    Canvas ticks(kBarWidth, kBarHeight, kClear, fonts);
    for (int tenth = 1; tenth < 10; ++tenth) {
        ticks.FillRect(tenth * kBarFull / 10, kBarHeight - 6, 1, 6, WithAlpha(kWhite, 160));
    }
    ticks.FillRect(kBarFull - 1, 0, 3, kTextTop, kRed);
    ticks.FillRect(kBarFull - 1, kTextBottom, 3, kBarHeight - kTextBottom, kRed);
    out.Picture(ticks, "SystemFiles/FixedGauge.png");

    // Slides right with the urge, covering the part of the bar not yet filled.
    Canvas cover(kBarWidth, kBarHeight, Rgba{36, 36, 44, 255}, fonts);
    cover.FillRect(0, 0, 2, kBarHeight, kWhite);
    out.Picture(cover, "SystemFiles/MoveGauge.png");

    Canvas icon(24, 24, kClear, fonts);
    icon.FillEllipse(12, 19, 10, 4, kBrown);
    icon.FillEllipse(12, 13, 7, 4, Shade(kBrown, 1.15));
    icon.FillEllipse(12, 8, 4, 3, Shade(kBrown, 1.3));
    out.Picture(icon, "SystemFiles/UnkoIcon.png");
}

void AbilityIcons(AssetOutput& out, FontCache& fonts) {
    struct Ability {
        const char* name;
        const char* label;
        Rgba color;
    };
    const Ability abilities[] = {
        {"TrafficLight", "信", kRed},
        {"Train", "踏", kYellow},
        {"TrafficJam", "渋", kOrange},
        {"EmpToilet", "使", kTeal},
        {"TrafficLightW", "歩", kGreen},
    };
    for (const Ability& ability : abilities) {
        Canvas on(30, 30, kClear, fonts);
        IconTile(on, Shade(ability.color, 0.85), kWhite, ability.label, 16);
        out.Picture(on, std::string("SystemFiles/AbilityIcon/") + ability.name + "_Active.png");

        Canvas off(30, 30, kClear, fonts);
        IconTile(off, kGreyDark, Shade(ability.color, 0.85), ability.label, 16);
        out.Picture(off, std::string("SystemFiles/AbilityIcon/") + ability.name + "_NonActive.png");
    }

    Canvas unavailable(30, 30, kClear, fonts);
    IconTile(unavailable, Rgba{50, 50, 56, 255}, kGrey, "?", 16);
    out.Picture(unavailable, "SystemFiles/AbilityIcon/NonActiveIcon.png");

    // Over the icon's upper right, at (x + 16, y − 5).
    Canvas lock(18, 18, kClear, fonts);
    lock.Frame(5, 1, 8, 9, 2, kYellow);
    lock.FillRect(3, 8, 12, 9, kYellow);
    lock.FillRect(8, 11, 2, 3, kBlack);
    out.Picture(lock, "SystemFiles/AbilityIcon/Lock.png");

    // At (x − 20, y + 25) under the icon; "Lockまで" at (x − 15, y + 45) and
    // the seconds at (x, y + 60) are written into it.
    Canvas balloon(70, 52, kClear, fonts);
    balloon.FillPolygon({{26, 0}, {20, 10}, {34, 10}}, WithAlpha(kRed, 230));
    balloon.FillRect(0, 10, 70, 42, WithAlpha(kRed, 230));
    balloon.Frame(0, 10, 70, 42, 2, kWhite);
    out.Picture(balloon, "SystemFiles/AbilityIcon/Fukidashi.png");
}

void FieldButtons(AssetOutput& out, FontCache& fonts) {
    for (const int speed : {1, 2, 8, 32}) {
        const std::string label = "x" + std::to_string(speed);
        Canvas on(40, 40, kClear, fonts);
        IconTile(on, kPink, kWhite, label, 16);
        out.Picture(on, "SystemFiles/SpeedIcon/Speedx" + std::to_string(speed) + ".png");

        Canvas off(40, 40, kClear, fonts);
        IconTile(off, kNavyLight, kGrey, label, 16);
        out.Picture(off, "SystemFiles/SpeedIcon/Speedx" + std::to_string(speed) + "_nonact.png");
    }

    Canvas pause(30, 30, kClear, fonts);
    Plate(pause, 0, 0, 30, 30, kNavyLight, kWhite);
    pause.FillRect(9, 8, 4, 14, kWhite);
    pause.FillRect(17, 8, 4, 14, kWhite);
    out.Picture(pause, "SystemFiles/Pause.png");

    Canvas autoOn(51, 29, kClear, fonts);
    Plate(autoOn, 0, 0, 51, 29, kTeal, kWhite, "AUTO", 12);
    out.Picture(autoOn, "SystemFiles/ToggleIcon/on.png");

    Canvas autoOff(51, 29, kClear, fonts);
    Plate(autoOff, 0, 0, 51, 29, kGreyDark, kGrey, "AUTO", 12, kGreyLight);
    out.Picture(autoOff, "SystemFiles/ToggleIcon/off.png");

    Canvas autoLocked(51, 29, kClear, fonts);
    Plate(autoLocked, 0, 0, 51, 29, Shade(kTeal, 0.6), kYellow, "AUTO", 12, kYellow);
    out.Picture(autoLocked, "SystemFiles/ToggleIcon/lock.png");
}

void MessageWindow(AssetOutput& out, FontCache& fonts) {
    // Box at (127, 472) when up, to the right edge and the bottom.
    Canvas box(673, 128, kClear, fonts);
    box.FillRect(0, 0, 673, 128, WithAlpha(kNavy, 225));
    box.Frame(0, 0, 673, 128, 3, kPinkPale);
    box.FillRect(8, 40, 200, 2, kPinkPale);
    out.Picture(box, "SystemFiles/MessageWindow.png");

    // Face window at (0, 472); the face itself at (1, 473), 125 × 126.
    Canvas face(127, 128, kClear, fonts);
    face.Frame(0, 0, 127, 128, 1, kPinkPale);
    face.FillRect(1, 1, 125, 126, WithAlpha(kNavyLight, 200));
    out.Picture(face, "SystemFiles/FaceWindow.png");

    Canvas enter(24, 16, kClear, fonts);
    enter.FillPolygon({{0, 0}, {24, 0}, {12, 16}}, kPink);
    out.Picture(enter, "SystemFiles/Enter.png");
}

void Overlays(AssetOutput& out, FontCache& fonts) {
    Canvas black(800, 600, kBlack, fonts);
    out.Picture(black, "SystemFiles/BlackWindow.png");

    Canvas back(800, 600, kWhite, fonts);
    back.VerticalGradient(0, 0, 800, 600, Rgba{214, 234, 250, 255}, Rgba{250, 250, 250, 255});
    out.Picture(back, "SystemFiles/WhiteBack.png");

    // The replay frame: the buttons sit on its top band at y 20.
    Canvas frame(800, 600, kClear, fonts);
    frame.FillRect(0, 0, 800, 70, kNavy);
    frame.FillRect(0, 66, 800, 4, kPinkPale);
    frame.Text(24, 20, "Library  -  replay", 22, kWhite);
    frame.FillRect(0, 70, 8, 530, kNavy);
    frame.FillRect(792, 70, 8, 530, kNavy);
    frame.FillRect(0, 592, 800, 8, kNavy);
    out.Picture(frame, "SystemFiles/LibraryFrame.png");

    Canvas gas(800, 600, Rgba{200, 210, 90, 255}, fonts);
    gas.Label("ぷぅ…", 96, Rgba{90, 100, 20, 255});
    out.Picture(gas, "SystemFiles/flush_onara.png");

    Canvas mess(800, 600, Rgba{120, 80, 40, 255}, fonts);
    mess.Label("……", 96, Rgba{230, 200, 160, 255});
    out.Picture(mess, "SystemFiles/flush_ben.png");
}

}  // namespace

void MakeFieldPictures(AssetOutput& out, FontCache& fonts) {
    InformationPanel(out, fonts);
    UrgeGauge(out, fonts);
    AbilityIcons(out, fonts);
    FieldButtons(out, fonts);
    MessageWindow(out, fonts);
    Overlays(out, fonts);
}
