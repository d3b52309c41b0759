/*
 * Each frame, the panel moves by step times slideMultiplier and is snapped onto target once it
 * passes it. Every queued animation then takes the panel's x, and only the play list's front entry
 * is stepped. SetAnimation queues copies of table entries, so the table itself never advances.
 */
#include "field/traffic_light.h"

#include "script/token_reading.h"

namespace {

constexpr int kCellWidth = 80;
constexpr int kCellHeight = 130;
constexpr int kListInterval = 10;

}  // namespace

void TrafficLight::LoadAnimations()
{
    LoadAnimationTable(kListPath, AnimationSheet{kCellWidth, kCellHeight, position, y, kListInterval}, animations);
}

void TrafficLight::SetAnimation(int id, int loops)
{
    if (id == -1) {
        playing.clear();
        return;
    }
    const auto entry = animations.find(id);
    if (entry == animations.end()) {
        return;
    }
    SpriteAnimation& started = playing.emplace_back(entry->second);
    started.speed = speedMultiplier;
    started.limited = loops != -1;
    if (started.limited) {
        started.loopLimit = loops;
    }
}

void TrafficLight::Update()
{
    if (moving) {
        position = WrappingAdd(position, WrappingMultiply(step, slideMultiplier));
        // Whether the panel has passed depends on its direction: with step 1 and slideMultiplier 8
        // the panel goes 0, 8, 16, 24 and is then put back to 20.
        const bool passed = step > 0 ? position > target : position < target;
        if (passed) {
            position = target;
            moving = false;
        }
    }
    for (SpriteAnimation& animation : playing) {
        animation.x = position;
    }
    StepPlayList(playing);
}
