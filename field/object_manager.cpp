#include "field/object_manager.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "script/token_reading.h"
#include "shell/list_file.h"

namespace {

constexpr std::size_t kListFieldCount = 14;

// An object joins the drawn set once it stands no further left of the
// screen's left edge than this plus its own width.
constexpr std::int64_t kVisibleReach = 800;

// Positions are in tenths of a pixel.
constexpr int kTenths = 10;

// Copies beyond this cannot be meant: the scenery of a destination is a few
// dozen strips, and a broken count would fill memory with pictures.
constexpr int kMaxCopies = 1024;

// One line of the object list (column 3, a name for the reader, is not read).
struct ObjectLine {
    int layer;
    int firstId;
    int animation;
    std::string picture;
    int cellWidth;
    int cellHeight;
    int cells;
    int firstX;     // tenths of a pixel
    int y;
    int interval;
    int parallax;
    bool front;
    int copies;

    explicit ObjectLine(const std::vector<std::string>& fields)
        : layer(ReadNumberToken(fields[0])),
          firstId(ReadNumberToken(fields[1])),
          animation(ReadNumberToken(fields[2])),
          picture(fields[4]),
          cellWidth(ReadNumberToken(fields[5])),
          cellHeight(ReadNumberToken(fields[6])),
          cells(ReadNumberToken(fields[7])),
          firstX(ReadNumberToken(fields[8])),
          y(ReadNumberToken(fields[9])),
          interval(ReadNumberToken(fields[10])),
          parallax(ReadNumberToken(fields[11])),
          front(IsTrueFlag(fields[12])),
          copies(std::min(ReadNumberToken(fields[13]), kMaxCopies))
    {
    }
};

int WrappingSubtract(int a, int b)
{
    return static_cast<int>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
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
        const ObjectLine line(fields);
        std::unordered_map<int, ObjectState>& layer = layers[line.layer];
        for (int i = 0; i < line.copies; ++i) {
            // The copies stand side by side, each one cell width further left.
            const int id = WrappingAdd(line.firstId, i);
            const int leftShift = WrappingMultiply(line.cellWidth, i);
            const auto [entry, isNew] = layer.try_emplace(id);
            ObjectState& object = entry->second;
            if (isNew) {
                object.startX = WrappingSubtract(line.firstX, WrappingMultiply(kTenths, leftShift));
                object.x = object.startX;
                object.width = line.cellWidth;
                object.id = id;
                object.parallax = line.parallax;
                object.front = line.front;
            }
            object.animations.insert_or_assign(
                line.animation,
                SpriteAnimation(line.picture.c_str(), line.cellWidth, line.cellHeight, line.cells, 1,
                                WrappingSubtract(line.firstX / kTenths, leftShift), line.y, line.interval));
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
