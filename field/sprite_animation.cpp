#include "field/sprite_animation.h"

#include <cstdint>
#include <string>

#include "script/token_reading.h"
#include "shell/kit.h"
#include "shell/list_file.h"

namespace {

// A broken list line can ask for billions of cells; no picture the kit
// loads holds that many, and taking the count at its word would exhaust
// memory before the kit could refuse the grid.
constexpr std::int64_t kMaxCells = 4096;

constexpr std::size_t kAnimationListFieldCount = 5;

int CellCount(int columns, int rows)
{
    const std::int64_t count = static_cast<std::int64_t>(columns) * rows;
    return count > 0 && count <= kMaxCells ? static_cast<int>(count) : 0;
}

}  // namespace

SpriteAnimation::SpriteAnimation(const char* path, int cellWidth, int cellHeight, int columns, int rows, int x,
                                 int y, int interval)
    : frames(static_cast<std::size_t>(CellCount(columns, rows)), -1),
      interval(interval),
      x(x),
      y(y),
      w(cellWidth),
      h(cellHeight)
{
    if (!frames.empty()) {
        LoadPictureCells(path, static_cast<int>(frames.size()), columns, rows, cellWidth, cellHeight,
                         frames.data(), 0);
    }
}

void SpriteAnimation::Step()
{
    if (!playing || (limited && finished)) {
        return;
    }
    counter += speed;
    if (counter <= interval) {
        return;
    }
    ++frame;
    // ">=" rather than "==": an animation without cells completes a loop
    // with every advance instead of counting frames past its end.
    if (frame >= static_cast<int>(frames.size())) {
        ++loops;
        frame = 0;
        if (limited && loops >= loopLimit) {
            finished = true;
        }
    }
    // The excess is dropped, so a high speed never skips a cell.
    counter = 0;
}

int SpriteAnimation::CurrentCell() const
{
    if (frame < 0 || frame >= static_cast<int>(frames.size())) {
        return -1;
    }
    return frames[static_cast<std::size_t>(frame)];
}

void SpriteAnimation::Draw(int cameraX, int cameraY) const
{
    const int cell = CurrentCell();
    if (cell == -1) {
        return;
    }
    // Positions and camera offsets come from scripts and lists and may be
    // anything; the sum wraps as 32-bit screen coordinates do.
    DrawPicture(WrappingAdd(x, cameraX), WrappingAdd(y, cameraY), cell, 1);
}

void LoadAnimationTable(const char* path, const AnimationSheet& sheet, std::unordered_map<int, SpriteAnimation>& table)
{
    ListFile list(path);
    if (!list.IsOpen()) {
        return;
    }
    table.clear();
    list.ForEachRecord(kAnimationListFieldCount, [&](const std::vector<std::string>& fields) {
        SpriteAnimation animation(fields[2].c_str(), sheet.cellWidth, sheet.cellHeight, ReadNumberToken(fields[3]),
                                  ReadNumberToken(fields[4]), sheet.x, sheet.y, sheet.interval);
        animation.playing = true;
        table.insert_or_assign(ReadNumberToken(fields[0]), std::move(animation));
    });
}
