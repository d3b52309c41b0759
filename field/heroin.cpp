/*
 * Loads the heroine's animation table from the list file and plays copies of its entries through a
 * queue that StepPlayList advances. Walk and SetX keep the heroine's x equal to the x of every
 * table and queued animation.
 */
#include "field/heroin.h"

#include "script/token_reading.h"

namespace {

constexpr int kCellSize = 360;
constexpr int kListX = 420;
constexpr int kListY = 260;
constexpr int kListInterval = 10;

}  // namespace

void Heroin::LoadAnimationList()
{
    LoadAnimationTable(kListPath, AnimationSheet{kCellSize, kCellSize, kListX, kListY, kListInterval}, animations);
}

void Heroin::PlayAnimation(int id, int loops, int interval)
{
    if (id == -1) {
        queue.clear();
        return;
    }
    const auto entry = animations.find(id);
    if (entry == animations.end()) {
        return;
    }
    // The table entry is copied, so its own counters stay untouched and the same id can be queued
    // more than once.
    SpriteAnimation& queued = queue.emplace_back(entry->second);
    queued.speed = speedMultiplier;
    queued.interval = interval;
    queued.limited = loops != -1;
    if (queued.limited) {
        queued.loopLimit = loops;
    }
}

void Heroin::Walk(int scrollStep)
{
    // Speeds are in tenths: walkSpeed 20 and step 3 give 60 / 10, a move of 6 pixels left.
    SetX(WrappingAdd(x, -(WrappingMultiply(walkSpeed, scrollStep) / 10)));
}

void Heroin::StepAnimation()
{
    StepPlayList(queue);
}

void Heroin::SetX(int newX)
{
    x = newX;
    for (auto& [id, animation] : animations) {
        animation.x = newX;
    }
    for (SpriteAnimation& animation : queue) {
        animation.x = newX;
    }
}
