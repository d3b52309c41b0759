#include "asset_output.h"
#include "picture_set.h"
#include "placeholder_art.h"

#include <string>
#include <vector>

using namespace palette;

namespace {

// ---- The heroine: 360 × 360 cells, facing left, feet near the cell bottom.

constexpr int kHeroineCell = 360;
constexpr Rgba kUniform{40, 52, 96, 255};
constexpr Rgba kSock{245, 245, 245, 255};
constexpr Rgba kShoe{70, 40, 30, 255};

struct Pose {
    int stride = 0;        // signed horizontal swing of the legs, pixels
    int bob = 0;           // body raised (negative) or lowered
    int lean = 0;          // upper body shifted left
    bool handsOnBelly = false;
    bool kneesTogether = false;
    int crouch = 0;        // how far the hips sink
};

void Leg(Canvas& cell, int hipX, int hipY, int footX, int footY) {
    cell.Line(hipX, hipY, footX, footY - 30, 14, kSkin);
    cell.Line(footX, footY - 34, footX, footY - 8, 14, kSock);
    cell.FillEllipse(footX - 6, footY - 4, 14, 6, kShoe);
}

// No label on her cells: they are on screen in every frame of a play.
void Heroine(Canvas& cell, int left, const Pose& pose) {
    const int ground = 345;
    const int hipY = 280 + pose.bob + pose.crouch;
    const int shoulderY = 150 + pose.bob + pose.crouch;
    const int headY = 108 + pose.bob + pose.crouch;
    const int bodyX = left + 178 - pose.lean;

    // Legs first so the skirt covers the hips.
    const int spread = pose.kneesTogether ? 4 : 12;
    Leg(cell, bodyX - spread, hipY, bodyX - spread - pose.stride, ground);
    Leg(cell, bodyX + spread, hipY, bodyX + spread + pose.stride, ground);

    // Pony tail and back hair, then the head.
    cell.FillEllipse(bodyX + 52, headY + 22, 16, 40, kHair);
    cell.FillEllipse(bodyX + 6, headY - 2, 48, 50, kHair);
    cell.FillCircle(bodyX - 2, headY + 4, 38, kSkin);
    cell.FillPolygon({{bodyX - 44, headY - 6}, {bodyX - 30, headY - 44}, {bodyX + 30, headY - 48},
                      {bodyX + 50, headY - 4}, {bodyX + 10, headY - 20}, {bodyX - 20, headY - 10}},
                     kHair);
    cell.FillEllipse(bodyX - 22, headY + 6, 4, 7, Rgba{50, 40, 60, 255});
    cell.FillEllipse(bodyX - 26, headY + 20, 7, 4, kPinkPale);
    cell.Line(bodyX - 34, headY + 28, bodyX - 24, headY + 28, 2, Rgba{160, 80, 80, 255});

    // Sailor uniform: blouse, collar, ribbon, pleated skirt.
    cell.FillRect(bodyX - 8, shoulderY - 12, 16, 14, kSkin);
    cell.FillPolygon({{bodyX - 30, shoulderY}, {bodyX + 30, shoulderY}, {bodyX + 34, hipY - 50},
                      {bodyX - 34, hipY - 50}},
                     kWhite);
    cell.FillPolygon({{bodyX - 30, shoulderY}, {bodyX + 30, shoulderY}, {bodyX + 36, shoulderY + 26},
                      {bodyX - 2, shoulderY + 40}, {bodyX - 36, shoulderY + 26}},
                     kUniform);
    cell.FillPolygon({{bodyX - 14, shoulderY + 30}, {bodyX + 10, shoulderY + 30}, {bodyX - 2, shoulderY + 52}},
                     kPink);
    cell.FillPolygon({{bodyX - 36, hipY - 52}, {bodyX + 36, hipY - 52}, {bodyX + 52, hipY + 6},
                      {bodyX - 52, hipY + 6}},
                     kUniform);
    for (int pleat = -36; pleat <= 36; pleat += 18) {
        cell.Line(bodyX + pleat / 2, hipY - 48, bodyX + pleat, hipY + 4, 1, kNavyLight);
    }

    // The near arm: down at the side, or folded over the belly.
    if (pose.handsOnBelly) {
        cell.Line(bodyX - 4, shoulderY + 8, bodyX - 20, shoulderY + 60, 12, kWhite);
        cell.Line(bodyX - 20, shoulderY + 60, bodyX - 40, hipY - 56, 11, kSkin);
    } else {
        const int swing = pose.stride / 2;
        cell.Line(bodyX + 2, shoulderY + 8, bodyX + 6 + swing, shoulderY + 70, 12, kWhite);
        cell.Line(bodyX + 6 + swing, shoulderY + 70, bodyX + 8 + swing, hipY - 30, 11, kSkin);
    }
}

struct Sheet {
    int id;
    const char* file;
    int columns;
    int rows;
    std::vector<Pose> poses;  // one per cell, row by row
};

void HeroineSheets(AssetOutput& out, FontCache& fonts) {
    const std::vector<Sheet> sheets = {
        {10, "Heroin_Stand", 2, 1, {Pose{}, Pose{0, 2, 0}}},
        {11, "Heroin_Walk", 2, 2, {Pose{14, 0}, Pose{0, -4}, Pose{-14, 0}, Pose{0, -4}}},
        {12, "Heroin_Fidget", 4, 1,
         {Pose{0, 0, 4, true, true}, Pose{3, 2, 6, true, true}, Pose{0, 0, 4, true, true},
          Pose{-3, 2, 6, true, true}}},
        {13, "Heroin_Run", 4, 1, {Pose{26, 0, 10}, Pose{0, -8, 10}, Pose{-26, 0, 10}, Pose{0, -8, 10}}},
        {14, "Heroin_Crouch", 2, 1, {Pose{0, 0, 18, true, true, 30}, Pose{0, 0, 20, true, true, 34}}},
    };
    for (const Sheet& sheet : sheets) {
        Canvas canvas(kHeroineCell * sheet.columns, kHeroineCell * sheet.rows, kClear, fonts);
        const int cells = sheet.columns * sheet.rows;
        for (int index = 0; index < cells; ++index) {
            Canvas cell(kHeroineCell, kHeroineCell, kClear, fonts);
            Heroine(cell, 0, sheet.poses[static_cast<std::size_t>(index)]);
            canvas.Paste(cell, (index % sheet.columns) * kHeroineCell, (index / sheet.columns) * kHeroineCell);
        }
        out.Picture(canvas, std::string("Animation/") + sheet.file + ".png");
    }
}

// ---- The traffic-light panel: 80 × 130 cells with three lamps.

enum Lamp { kLampRed = 1, kLampYellow = 2, kLampGreen = 4 };

void SignalCell(Canvas& sheet, int left, int lit, const std::string& tag) {
    Plate(sheet, left, 0, 80, 130, kGreyDark, kBlack);
    const struct {
        int bit;
        int y;
        Rgba on;
    } lamps[] = {{kLampRed, 24, kRed}, {kLampYellow, 60, kYellow}, {kLampGreen, 96, kGreen}};
    for (const auto& lamp : lamps) {
        sheet.FillCircle(left + 40, lamp.y, 15, kBlack);
        sheet.FillCircle(left + 40, lamp.y, 13, (lit & lamp.bit) != 0 ? lamp.on : Shade(lamp.on, 0.3));
    }
    sheet.Text(left + 40, 114, tag, 10, kGreyLight, Align::Center);
}

void TrafficLightSheets(AssetOutput& out, FontCache& fonts) {
    const struct {
        const char* file;
        std::vector<int> cells;
    } sheets[] = {
        {"Signal_Red", {kLampRed}},
        {"Signal_Green", {kLampGreen}},
        {"Signal_Change", {kLampGreen, kLampYellow, kLampRed}},
        {"Signal_Blink", {kLampGreen, 0}},
    };
    for (const auto& sheet : sheets) {
        Canvas canvas(80 * static_cast<int>(sheet.cells.size()), 130, kClear, fonts);
        for (std::size_t i = 0; i < sheet.cells.size(); ++i) {
            SignalCell(canvas, 80 * static_cast<int>(i), sheet.cells[i], sheet.file + 7);
        }
        out.Picture(canvas, std::string("SystemFiles/TrafficLight/") + sheet.file + ".png");
    }
}

// ---- Scenery: street strips 400 × 515 drawn from y 165 (tall enough to reach
// the bottom in a replay, whose camera is 80 pixels up), landmarks standing on
// the pavement line (screen y 465, strip y 300), and front poles.

constexpr int kStripWidth = 400;
constexpr int kStripHeight = 515;
constexpr int kPavement = 300;

struct Street {
    const char* file;
    const char* label;
    Rgba sky;
    Rgba building;
    int seed;
};

void StreetStrip(AssetOutput& out, FontCache& fonts, const Street& street) {
    Canvas strip(kStripWidth, kStripHeight, kWhite, fonts);
    strip.VerticalGradient(0, 0, kStripWidth, kPavement, street.sky, Shade(street.sky, 1.4));
    for (int x = 10; x < kStripWidth; x += 130) {
        const int h = 110 + (x * 7 + street.seed * 31) % 90;
        const int w = 100;
        strip.FillRect(x, kPavement - h, w, h, street.building);
        strip.FillPolygon({{x - 8, kPavement - h}, {x + w / 2, kPavement - h - 30}, {x + w + 8, kPavement - h}},
                          Shade(street.building, 0.7));
        for (int wy = kPavement - h + 16; wy < kPavement - 40; wy += 34) {
            strip.FillRect(x + 16, wy, 22, 18, Shade(street.sky, 1.6));
            strip.FillRect(x + 62, wy, 22, 18, Shade(street.sky, 1.6));
        }
    }
    strip.FillRect(0, kPavement, kStripWidth, 40, Rgba{196, 190, 180, 255});
    strip.FillRect(0, kPavement + 40, kStripWidth, kStripHeight - kPavement - 40, Rgba{96, 96, 104, 255});
    for (int x = 20; x < kStripWidth; x += 100) {
        strip.FillRect(x, kPavement + 90, 50, 6, kWhite);
    }
    strip.Text(8, 6, street.label, 14, Shade(street.sky, 0.4));
    out.Picture(strip, std::string("Object/") + street.file + ".png");
}

void Landmark(AssetOutput& out, FontCache& fonts, const char* file, int w, int h, Rgba color,
              const std::string& label) {
    Canvas mark(w, h, kClear, fonts);
    Plate(mark, 0, 0, w, h, color, kBlack);
    mark.Label(label, w >= 200 ? 24 : 16, kWhite);
    out.Picture(mark, std::string("Object/") + file + ".png");
}

void Scenery(AssetOutput& out, FontCache& fonts) {
    const Street streets[] = {
        {"SchoolRoad", "通学路", Rgba{150, 200, 240, 255}, Rgba{200, 170, 140, 255}, 1},
        {"BusWindow", "バス車内", Rgba{120, 180, 230, 255}, Rgba{150, 160, 180, 255}, 2},
        {"Residential", "住宅街", Rgba{170, 200, 235, 255}, Rgba{220, 190, 160, 255}, 3},
        {"ShopStreet", "商店街", Rgba{250, 190, 140, 255}, Rgba{190, 150, 130, 255}, 4},
        {"ParkSide", "公園", Rgba{160, 215, 200, 255}, Rgba{90, 150, 90, 255}, 5},
        {"OpenLot", "空地", Rgba{240, 200, 150, 255}, Rgba{160, 140, 100, 255}, 6},
        {"HomeStreet", "自宅前", Rgba{230, 170, 150, 255}, Rgba{210, 170, 170, 255}, 7},
    };
    for (const Street& street : streets) {
        StreetStrip(out, fonts, street);
    }

    // Landmarks: the place each destination ends at.
    Canvas busStop(90, 240, kClear, fonts);
    busStop.FillRect(40, 60, 10, 180, kGrey);
    busStop.FillCircle(45, 40, 38, kBlack);
    busStop.FillCircle(45, 40, 35, kWhite);
    busStop.Text(45, 22, "バス停", 16, kNavy, Align::Center);
    busStop.FillRect(20, 180, 50, 60, kGreyDark);
    out.Picture(busStop, "Object/BusStop.png");

    Landmark(out, fonts, "Crossroads", 120, 260, kGreyDark, "交差点");
    Landmark(out, fonts, "ConvStore", 360, 300, Rgba{60, 140, 90, 255}, "コンビニ");
    {
        // Animation 1 of the shop: the door opening, two cells.
        Canvas door(720, 300, kClear, fonts);
        for (int cell = 0; cell < 2; ++cell) {
            Plate(door, cell * 360, 0, 360, 300, Rgba{60, 140, 90, 255}, kBlack, "コンビニ", 24);
            door.FillRect(cell * 360 + 140, 180, 80, 118, cell == 0 ? kGreyLight : kYellow);
        }
        out.Picture(door, "Object/ConvStore_Door.png");
    }
    Landmark(out, fonts, "PublicToilet", 240, 260, Rgba{90, 120, 160, 255}, "公衆トイレ");
    Landmark(out, fonts, "OpenLotSign", 160, 200, kBrown, "空地");
    Landmark(out, fonts, "HomeDoor", 300, 320, kPink, "自宅");

    // A utility pole with clear space after it, so copies stand 700 apart.
    Canvas pole(700, kStripHeight, kClear, fonts);
    pole.FillRect(20, 0, 24, kPavement + 20, Rgba{120, 110, 100, 255});
    pole.FillRect(0, 40, 64, 8, Rgba{100, 90, 80, 255});
    out.Picture(pole, "Object/Pole.png");
}

// ---- Faces: 125 × 126, drawn inside the face window.

struct Face {
    const char* file;
    const char* label;
    Rgba hair;
    Rgba back;
    int mood;  // 0 calm, 1 smile, 2 worried, 3 desperate
};

void FacePicture(AssetOutput& out, FontCache& fonts, const Face& face) {
    Canvas picture(125, 126, face.back, fonts);
    picture.FillEllipse(62, 60, 48, 50, face.hair);
    picture.FillCircle(62, 66, 38, kSkin);
    picture.FillPolygon({{24, 56}, {40, 24}, {84, 22}, {102, 56}, {70, 40}, {50, 44}}, face.hair);
    const Rgba eye{50, 40, 60, 255};
    if (face.mood == 1) {
        picture.Line(40, 70, 50, 64, 2, eye);
        picture.Line(50, 64, 58, 70, 2, eye);
        picture.Line(68, 70, 76, 64, 2, eye);
        picture.Line(76, 64, 86, 70, 2, eye);
    } else {
        picture.FillEllipse(48, 68, 4, 7, eye);
        picture.FillEllipse(78, 68, 4, 7, eye);
    }
    if (face.mood >= 2) {
        picture.Line(40, 56, 54, 60, 2, eye);
        picture.Line(86, 56, 72, 60, 2, eye);
        picture.FillEllipse(96, 52, 4, 8, Rgba{140, 200, 250, 255});
    }
    if (face.mood == 3) {
        picture.FillEllipse(63, 90, 8, 5, Rgba{160, 60, 60, 255});
    } else {
        picture.Line(56, 88, 70, 88, 2, Rgba{160, 80, 80, 255});
    }
    picture.FillRect(0, 108, 125, 18, WithAlpha(kBlack, 140));
    picture.Text(62, 108, face.label, 12, kWhite, Align::Center);
    out.Picture(picture, std::string("FaceGraphic/") + face.file + ".png");
}

void Faces(AssetOutput& out, FontCache& fonts) {
    const Face faces[] = {
        {"Heroine_Normal", "柚凪", kHair, kPinkPale, 0},
        {"Heroine_Smile", "柚凪", kHair, kPinkPale, 1},
        {"Heroine_Worried", "柚凪", kHair, kPinkPale, 2},
        {"Heroine_Desperate", "柚凪", kHair, kPinkPale, 3},
        {"Friend", "友達", Rgba{30, 30, 30, 255}, Rgba{200, 230, 210, 255}, 1},
        {"Clerk", "店員", Rgba{120, 90, 60, 255}, Rgba{220, 220, 240, 255}, 0},
        {"Driver", "運転手", Rgba{60, 60, 70, 255}, Rgba{210, 210, 210, 255}, 0},
    };
    for (const Face& face : faces) {
        FacePicture(out, fonts, face);
    }
}

}  // namespace

void MakeWorldPictures(AssetOutput& out, FontCache& fonts) {
    HeroineSheets(out, fonts);
    TrafficLightSheets(out, fonts);
    Scenery(out, fonts);
    Faces(out, fonts);
}
