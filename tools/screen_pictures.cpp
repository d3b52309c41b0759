#include "asset_output.h"
#include "picture_set.h"
#include "placeholder_art.h"

#include <string>

using namespace palette;

namespace {

void Logo(AssetOutput& out, FontCache& fonts) {
    // Drawn at (280, 255) on black: centred on the 800 × 600 screen.
    Canvas logo(240, 90, kClear, fonts);
    logo.FillCircle(38, 45, 30, kPink);
    logo.FillCircle(38, 45, 20, kCream);
    logo.FillPolygon({{30, 32}, {30, 58}, {52, 45}}, kPink);
    logo.Text(80, 14, "Velmiran", 34, kWhite);
    logo.Text(82, 58, "placeholder works", 14, kPinkPale);
    out.Picture(logo, "SystemFiles/logo.png");
}

void HouseRow(Canvas& canvas, int baseline, Rgba color, int seed) {
    for (int x = -20; x < canvas.Width(); x += 70 + (seed * 13 + x) % 40) {
        const int w = 50 + (x * 7 + seed) % 30;
        const int h = 40 + (x * 3 + seed * 11) % 50;
        canvas.FillRect(x, baseline - h, w, h, color);
        canvas.FillPolygon({{x - 6, baseline - h}, {x + w / 2, baseline - h - 24}, {x + w + 6, baseline - h}}, color);
    }
}

void Title(AssetOutput& out, FontCache& fonts) {
    Canvas title(800, 600, kNavy, fonts);
    title.VerticalGradient(0, 0, 800, 420, Rgba{70, 60, 140, 255}, Rgba{250, 160, 110, 255});
    title.FillCircle(640, 330, 60, Rgba{255, 220, 150, 255});
    HouseRow(title, 430, Rgba{60, 46, 90, 255}, 3);
    title.FillRect(0, 430, 800, 170, Rgba{52, 44, 70, 255});
    title.FillRect(0, 500, 800, 6, Rgba{230, 220, 200, 255});
    title.Text(400, 90, "Velmiran", 72, kWhite, Align::Center);
    title.Text(400, 190, "家まで、あと少し", 28, kCream, Align::Center);
    // The menu labels are white text without pictures of their own: give them
    // a dark bed to stand on.  Its top is the first item's top (y 350), so
    // that the notice window above it (from y 300) stays clear of it.
    title.FillRect(40, 350, 217, 170, Rgba{20, 20, 40, 255});
    title.Frame(40, 350, 217, 170, 2, kPinkPale);
    out.Picture(title, "SystemFiles/Title.png");

    Canvas cursor(197, 50, kClear, fonts);
    SelectionFrame(cursor, kPink);
    cursor.FillPolygon({{180, 15}, {180, 35}, {192, 25}}, kPink);
    out.Picture(cursor, "SystemFiles/TitleSelCursol.png");

    // The unlock notice window at (75, 300); its text starts at (90, 318).
    // 48 rows hold the 18-pixel line and end two rows above the menu bed.
    Canvas notice(650, 48, kNavy, fonts);
    Plate(notice, 0, 0, 650, 48, kNavy, kPink);
    notice.FillPolygon({{626, 18}, {640, 18}, {633, 30}}, kPink);
    out.Picture(notice, "SystemFiles/InfomationWindow.png");
}

struct EndingLook {
    const char* place;
    Rgba color;
};

void Gallery(AssetOutput& out, FontCache& fonts) {
    Canvas window(800, 600, kCream, fonts);
    window.FillRect(0, 0, 800, 52, kNavy);
    window.Text(40, 12, "Library", 24, kWhite);
    // Grid cells at x 40 + 240·col, y 60 + 88·row, 220 × 80.
    for (int id = 0; id < 15; ++id) {
        const int x = (id % 3) * 240 + 40;
        const int y = (id / 3) * 88 + 60;
        window.FillRect(x - 2, y - 2, 224, 84, kGreyLight);
        window.FillRect(x, y, 220, 80, kWhite);
    }
    // "Information" at (50, 508) and the description from (60, 525): three
    // lines of the 16-pixel font, 24 rows apart, end at y 597, so the box
    // runs to the bottom of the screen.
    Plate(window, 40, 500, 720, 100, kWhite, kNavyLight);
    out.Picture(window, "SystemFiles/LibraryWindow.png");

    const EndingLook endings[15] = {
        {"自宅", kPink},        {"自宅", kPink},        {"自宅", kPink},
        {"通学路", kOrange},    {"空地", kGreen},       {"空地", kGreen},
        {"公園", kTeal},        {"公園", kTeal},        {"公園", kTeal},
        {"コンビニ", kYellow},  {"コンビニ", kYellow},  {"コンビニ", kYellow},
        {"コンビニ", kYellow},  {"コンビニ", kYellow},  {"バス車内", kNavyLight},
    };
    for (int id = 0; id < 15; ++id) {
        Canvas thumbnail(100, 80, kWhite, fonts);
        Plate(thumbnail, 0, 0, 100, 80, Shade(endings[id].color, 0.8), kNavy);
        thumbnail.Text(50, 12, "END" + std::to_string(id + 1), 20, kWhite, Align::Center);
        thumbnail.Text(50, 46, endings[id].place, 14, kWhite, Align::Center);
        out.Picture(thumbnail, "SystemFiles/LibraryData/Thumbnail" + std::to_string(id) + ".png");
    }

    Canvas locked(220, 80, kGreyLight, fonts);
    Plate(locked, 0, 0, 220, 80, kGreyLight, kGrey);
    locked.FillRect(30, 36, 34, 26, kGreyDark);
    locked.Frame(36, 18, 22, 24, 5, kGreyDark);
    locked.Text(80, 28, "LOCKED", 20, kGreyDark);
    out.Picture(locked, "SystemFiles/LibraryData/ThumbnailLock.png");

    Canvas cellCursor(220, 80, kClear, fonts);
    SelectionFrame(cellCursor, kPink);
    out.Picture(cellCursor, "SystemFiles/RectCursol.png");

    Canvas back(30, 30, kClear, fonts);
    Plate(back, 0, 0, 30, 30, kNavyLight, kWhite);
    back.FillPolygon({{6, 15}, {15, 7}, {15, 23}}, kWhite);
    back.FillRect(15, 12, 10, 6, kWhite);
    out.Picture(back, "SystemFiles/Return.png");
}

void PauseMenu(AssetOutput& out, FontCache& fonts) {
    // At (50, 190); its items sit at (50, 200), (50, 230) and (50, 260).
    Canvas window(150, 110, kNavy, fonts);
    Plate(window, 0, 0, 150, 110, kNavy, kPinkPale);
    out.Picture(window, "SystemFiles/PauseWindowMain.png");

    Canvas filter(150, 110, kBlack, fonts);
    out.Picture(filter, "SystemFiles/PauseWindowMain_filter.png");

    Canvas cursor(140, 30, kClear, fonts);
    SelectionFrame(cursor, kPink);
    out.Picture(cursor, "SystemFiles/PauseSelCursol.png");

    Canvas smallCursor(80, 30, kClear, fonts);
    SelectionFrame(smallCursor, kPink);
    out.Picture(smallCursor, "SystemFiles/PauseSelCursolS.png");

    // The return confirmation at (190, 190): question at (205, 205), answers
    // at (370, 240) and (370, 270).
    Canvas question(280, 120, kNavy, fonts);
    Plate(question, 0, 0, 280, 120, kNavy, kPinkPale);
    out.Picture(question, "SystemFiles/SystemMessageWindow.png");
}

void Settings(AssetOutput& out, FontCache& fonts) {
    // At (190, 190): labels at x 200, "-" at 290, level icons from 330 by 16,
    // "+" at 496, rows at y 210 and 270.
    Canvas window(360, 120, kNavy, fonts);
    Plate(window, 0, 0, 360, 120, kNavy, kPinkPale);
    for (const int row : {20, 80}) {
        window.FillRect(138, row, 162, 31, kNavyLight);
    }
    out.Picture(window, "SystemFiles/SettingWindow.png");

    for (int level = 1; level <= 10; ++level) {
        Canvas bar(14, 31, kClear, fonts);
        const int height = 9 + level * 2;
        bar.FillRect(2, 31 - height, 10, height, level > 8 ? kOrange : kTeal);
        out.Picture(bar, "SystemFiles/SettingIcon/Volume" + std::to_string(level) + ".png");
    }

    Canvas up(31, 31, kClear, fonts);
    Plate(up, 0, 0, 31, 31, kNavyLight, kWhite);
    up.FillRect(8, 14, 15, 3, kWhite);
    up.FillRect(14, 8, 3, 15, kWhite);
    out.Picture(up, "SystemFiles/SettingIcon/VolumeUp.png");

    Canvas down(31, 31, kClear, fonts);
    Plate(down, 0, 0, 31, 31, kNavyLight, kWhite);
    down.FillRect(8, 14, 15, 3, kWhite);
    out.Picture(down, "SystemFiles/SettingIcon/VolumeDown.png");
}

}  // namespace

void MakeScreenPictures(AssetOutput& out, FontCache& fonts) {
    Logo(out, fonts);
    Title(out, fonts);
    Gallery(out, fonts);
    PauseMenu(out, fonts);
    Settings(out, fonts);
}
