#include "field/object_manager.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "script/token_reading.h"
#include "shell/list_file.h"

namespace {

constexpr std::size_t kListFieldCount = 14;

// Columns of an object-list line.
enum ObjectColumn : std::size_t {
    kLayerColumn = 0,
    kObjectColumn = 1,
    kAnimationColumn = 2,
    kPictureColumn = 4,
    kCellWidthColumn = 5,
    kCellHeightColumn = 6,
    kCellCountColumn = 7,
    kXColumn = 8,
    kYColumn = 9,
    kIntervalColumn = 10,
    kParallaxColumn = 11,
    kFrontColumn = 12,
    kCopiesColumn = 13,
};

// An object joins the drawn set once it stands no further left of the
// screen's left edge than this plus its own width.
constexpr std::int64_t kVisibleReach = 800;

// Positions are in tenths of a pixel.
constexpr int kTenths = 10;

// Copies beyond this cannot be meant: the scenery of a destination is a few
// dozen strips, and a broken count would fill memory with pictures.
constexpr int kMaxCopies = 4096;

int WrappingSubtract(int a, int b)
{
    return static_cast<int>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

int Column(const std::vector<std::string>& fields, ObjectColumn column)
{
    return ReadNumberToken(fields[column]);
}

void PlaceAnimations(ObjectState& object)
{
    for (auto& [id, animation] : object.animations) {
        animation.x = object.x / kTenths;
    }
}

}  // namespace

void ObjectManager::LoadObjectList()
{
    ListFile list(kListPath);
    if (!list.IsOpen()) {
        return;
    }
    layers.clear();
    list.ForEachRecord(kListFieldCount, [this](const std::vector<std::string>& fields) {
        const int copies = std::min(Column(fields, kCopiesColumn), kMaxCopies);
        const int cellWidth = Column(fields, kCellWidthColumn);
        const int firstId = Column(fields, kObjectColumn);
        const int firstX = Column(fields, kXColumn);
        std::unordered_map<int, ObjectState>& layer = layers[Column(fields, kLayerColumn)];
        for (int i = 0; i < copies; ++i) {
            // The copies stand side by side, each one cell width further left.
            const int id = WrappingAdd(firstId, i);
            const int x = WrappingSubtract(firstX, WrappingMultiply(kTenths, WrappingMultiply(cellWidth, i)));
            const auto [entry, isNew] = layer.try_emplace(id);
            ObjectState& object = entry->second;
            if (isNew) {
                object.startX = x;
                object.x = x;
                object.width = cellWidth;
                object.id = id;
                object.parallax = Column(fields, kParallaxColumn);
                object.front = IsTrueFlag(fields[kFrontColumn]);
            }
            const int animationX = WrappingSubtract(firstX / kTenths, WrappingMultiply(cellWidth, i));
            object.animations.insert_or_assign(
                Column(fields, kAnimationColumn),
                SpriteAnimation(fields[kPictureColumn].c_str(), cellWidth, Column(fields, kCellHeightColumn),
                                Column(fields, kCellCountColumn), 1, animationX, Column(fields, kYColumn),
                                Column(fields, kIntervalColumn)));
        }
    });
}

void ObjectManager::ResetAnimations()
{
    for (auto& [layerId, layer] : layers) {
        for (auto& [objectId, object] : layer) {
            SpriteAnimation& standing = object.animations[0];
            standing.frame = 0;
            standing.counter = 0;
            standing.limited = false;
            standing.loopLimit = 1;
            standing.loops = 0;
            standing.finished = false;
            standing.playing = false;
            object.playing.push_back(standing);
        }
    }
}

void ObjectManager::Scroll(int& step, bool& active)
{
    const auto layer = layers.find(currentLayer);
    if (layer == layers.end() || layer->second.empty()) {
        // Nothing to scroll: the scenery stands at its end and the heroine
        // walks by the full step.
        active = false;
        aligned = true;
        AdvanceAnimations();
        return;
    }
    std::unordered_map<int, ObjectState>& objects = layer->second;

    if (active) {
        const int movement = WrappingMultiply(scrollMultiplier, step);
        std::set<int>& shown = visible[currentLayer];
        for (auto& [id, object] : objects) {
            object.x = WrappingAdd(object.x, WrappingMultiply(object.parallax, movement));
            PlaceAnimations(object);
        }
        for (const auto& [id, object] : objects) {
            if (object.x / kTenths >= -kVisibleReach - object.width) {
                shown.insert(id);
            }
        }
    }

    const auto leftmost = std::min_element(objects.begin(), objects.end(),
                                           [](const auto& a, const auto& b) { return a.second.x < b.second.x; });
    const int m = leftmost->second.x;
    if (m < 0) {
        active = true;
        aligned = false;
    } else {
        active = false;
        if (!aligned) {
            // The leftmost object stands exactly at the left edge; what the
            // scenery overshot is left over for the heroine's walk.  With no
            // walking speed the scenery did not move, so the step stays whole.
            for (auto& [id, object] : objects) {
                object.x -= m;
                PlaceAnimations(object);
            }
            if (m == 0) {
                step = 0;
            } else if (scrollMultiplier != 0) {
                step = WrappingSubtract(step, m / scrollMultiplier);
            }
            aligned = true;
        }
    }

    AdvanceAnimations();
}

void ObjectManager::AdvanceAnimations()
{
    const auto shown = visible.find(currentLayer);
    const auto layer = layers.find(currentLayer);
    if (shown == visible.end() || layer == layers.end()) {
        return;
    }
    for (const int id : shown->second) {
        const auto object = layer->second.find(id);
        if (object != layer->second.end()) {
            StepPlayList(object->second.playing);
        }
    }
}

void ObjectManager::DrawBack(int cameraX, int cameraY) const
{
    DrawLayer(false, cameraX, cameraY);
}

void ObjectManager::DrawFront(int cameraX, int cameraY) const
{
    DrawLayer(true, cameraX, cameraY);
}

void ObjectManager::DrawLayer(bool inFront, int cameraX, int cameraY) const
{
    const auto shown = visible.find(currentLayer);
    const auto layer = layers.find(currentLayer);
    if (shown == visible.end() || layer == layers.end()) {
        return;
    }
    for (const int id : shown->second) {
        const auto object = layer->second.find(id);
        if (object != layer->second.end() && object->second.front == inFront) {
            DrawPlayList(object->second.playing, cameraX, cameraY);
        }
    }
}

void ObjectManager::SetAnimation(int layer, int object, int animation, int loops)
{
    const auto objects = layers.find(layer);
    if (objects == layers.end()) {
        return;
    }
    const auto target = objects->second.find(object);
    if (target == objects->second.end()) {
        return;
    }
    ObjectState& state = target->second;
    if (animation == -1) {
        state.playing.clear();
        return;
    }
    const auto entry = state.animations.find(animation);
    if (entry == state.animations.end()) {
        return;
    }
    SpriteAnimation& started = entry->second;
    started.limited = loops != -1;
    if (started.limited) {
        started.loopLimit = loops;
    }
    started.speed = speed;
    started.playing = true;
    started.finished = false;
    state.playing.push_back(started);
}
