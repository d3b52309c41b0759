// The fifteen endings as the gallery shows them: thumbnail, title and
// description of each, and the hover frame that marks its cell.
#pragma once

#include <string>
#include <vector>

#include "shell/button.h"

struct LibraryEntry {
    // 220 x 80, no picture of its own; the gallery moves it to the entry's
    // cell when it is built.
    Button button;
    int id;                     // ending 0..14, shown as END id + 1
    std::string thumbnailPath;
    // Three Shift-JIS lines, drawn as data text: a percent sign is stored
    // doubled and shows once.
    std::string title;
    // Two or three Shift-JIS lines shown while the mouse is over a seen
    // ending.
    std::string description;
    int thumbnailGraph = 0;
};

// The endings in id order, built at program start.
extern std::vector<LibraryEntry> LibraryEntries;

// An ending counts as seen once it has been reached (newly or announced).
bool IsEndingSeen(int id);

// Top-left corner of the grid cell of ending id: three columns, five rows.
int LibraryCellX(int id);
int LibraryCellY(int id);
