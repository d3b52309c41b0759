// A picture strip cut into equal cells, shown one cell at a time; its
// counter grows by the game speed every frame.  Used by the scenery, the
// heroine and the traffic light.
//
// Owners keep play lists of animations: only the front entry is drawn and
// stepped, and a finished front entry makes way for the next one.
#pragma once

#include <unordered_map>
#include <vector>

struct SpriteAnimation {
    std::vector<int> frames;   // one picture handle per cell
    int interval = 0;          // the counter must exceed it to advance a cell
    int counter = 0;
    int speed = 1;             // counter increment per frame: the game speed
    int frame = 0;             // index of the cell shown
    bool limited = false;      // plays loopLimit loops, else endless
    int loopLimit = 1;
    int loops = 0;
    bool finished = false;
    bool playing = false;
    int x = 0;                 // before the camera offset
    int y = 0;
    int w = 0;
    int h = 0;

    // No cells: what an owner makes for an animation id that no list defined.
    SpriteAnimation() = default;
    // Cuts the picture into columns x rows cells of cellWidth x cellHeight.
    // A picture that fails to load leaves cells of -1, which draw nothing.
    SpriteAnimation(const char* path, int cellWidth, int cellHeight, int columns, int rows, int x, int y,
                    int interval);

    // One frame: advances at most one cell, however large the speed.
    void Step();
    // The picture handle of the cell shown, or -1 when there is none.
    int CurrentCell() const;
    // The current cell at its position moved by the camera, with transparency.
    void Draw(int cameraX, int cameraY) const;
};

// One frame of a play list: the front entry is stepped and, once finished,
// removed, so that the next entry shows from this frame on.  Works on lists
// of animations and of references to them.
template <typename PlayList>
void StepPlayList(PlayList& list)
{
    if (list.empty()) {
        return;
    }
    SpriteAnimation& front = list.front();
    front.Step();
    if (front.finished) {
        list.erase(list.begin());
    }
}

// Draws the front entry of a play list; an empty list draws nothing.
template <typename PlayList>
void DrawPlayList(const PlayList& list, int cameraX, int cameraY)
{
    if (list.empty()) {
        return;
    }
    const SpriteAnimation& front = list.front();
    front.Draw(cameraX, cameraY);
}

// What an animation list leaves to the program: the size, place and pace of
// every cell of its sheets.
struct AnimationSheet {
    int cellWidth;
    int cellHeight;
    int x;
    int y;
    int interval;
};

// Reads an animation list (lines of id, name, sheet path, columns, rows) into
// table, every entry playing.  A list that cannot be opened changes nothing;
// otherwise the table is emptied first and a later line replaces an earlier
// one with the same id.
void LoadAnimationTable(const char* path, const AnimationSheet& sheet, std::unordered_map<int, SpriteAnimation>& table);
