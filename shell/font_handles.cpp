/*
 * Holds sixteen kit font handles in a table that runs parallel to kFonts, the face and size table.
 * Create fills each slot from its kFonts entry, the lookups read slots by index, and DeleteFonts
 * passes every slot to DeleteKitHandle. Slots stay -1 until Create runs, so a lookup made before
 * it gives -1.
 */
#include "shell/font_handles.h"

#include "shell/kit.h"

namespace FontHandles {

int handles[kCount] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

namespace {

struct FontFace {
    const char* face;
    int size;
};

constexpr const char* kOneP = "M+ 1p medium";
constexpr const char* kOneM = "M+ 1m medium";

constexpr FontFace kFonts[kCount] = {
    {kOneP, 12}, {kOneP, 13}, {kOneP, 14}, {kOneP, 15}, {kOneP, 16}, {kOneP, 18}, {kOneP, 20}, {kOneP, 22},
    {kOneP, 24}, {kOneP, 26}, {kOneP, 27}, {kOneP, 28}, {kOneP, 29}, {kOneP, 30}, {kOneP, 31}, {kOneM, 18},
};
constexpr int kOneMIndex = kCount - 1;

constexpr int kDefaultThickness = -1;
constexpr int kAntiAliased = 2;
constexpr int kDefaultCharSet = -1;
constexpr int kDefaultEdge = -1;
constexpr int kNotItalic = 0;
constexpr int kNewHandle = -1;

}  // namespace

int OnePMedium(int size)
{
    // Stops before the last slot, so the 18-pixel "M+ 1m medium" face is never returned here;
    // OnePMedium(18) finds index 5.
    for (int i = 0; i < kOneMIndex; ++i) {
        if (kFonts[i].size == size) {
            return handles[i];
        }
    }
    return -1;
}

int OneMMedium18()
{
    return handles[kOneMIndex];
}

void Create()
{
    for (int i = 0; i < kCount; ++i) {
        handles[i] = CreateFontToHandle(kFonts[i].face, kFonts[i].size, kDefaultThickness, kAntiAliased,
                                        kDefaultCharSet, kDefaultEdge, kNotItalic, kNewHandle);
    }
}

}  // namespace FontHandles

void CreateFonts()
{
    FontHandles::Create();
}

void DeleteFonts()
{
    for (const int handle : FontHandles::handles) {
        DeleteKitHandle(handle);
    }
}
