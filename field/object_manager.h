// The scrolling scenery of a play: objects grouped by layer (one layer per
// destination; the current layer is the destination's id), each with its own
// animations, moved with a parallax factor while the scenery can scroll and
// drawn behind or in front of the heroine.  Read once at start-up from
// "Data/Object/ObjectList.csv".
#pragma once

#include <functional>
#include <set>
#include <unordered_map>
#include <vector>

#include "field/sprite_animation.h"

struct ObjectState {
    // By animation id.  A node map, so that the play list's references stay
    // valid while animations are added.
    std::unordered_map<int, SpriteAnimation> animations;
    // The play list: only its front entry is drawn and stepped.
    std::vector<std::reference_wrapper<SpriteAnimation>> playing;
    int startX = 0;    // tenths of a pixel
    int x = 0;         // tenths of a pixel
    int width = 0;     // pixels
    int id = 0;
    int parallax = 0;
    bool front = false;
};

class ObjectManager {
public:
    std::unordered_map<int, std::unordered_map<int, ObjectState>> layers;   // layer -> object id -> object
    // Layer -> objects drawn and animated.  Only ever grows: an object joins
    // the first time it comes within range and stays for the rest of the run.
    std::unordered_map<int, std::set<int>> visible;
    int scrollMultiplier = 0;   // the walking speed applied to the scroll
    int currentLayer = 0;
    int speed = 1;              // game speed given to animations it starts
    bool aligned = false;       // the end-of-scroll alignment of the current layer is done

    static constexpr const char* kListPath = "Data/Object/ObjectList.csv";

    void LoadObjectList();
    // Puts every object back on its animation 0, at its first cell, standing
    // still; the play lists must have been emptied first.
    void ResetAnimations();
    // One frame of movement.  Maintains active, and in the frame in which the
    // scenery reaches its end shortens step to what is left for the heroine.
    void Scroll(int& step, bool& active);
    void AdvanceAnimations();
    void DrawBack(int cameraX, int cameraY) const;
    void DrawFront(int cameraX, int cameraY) const;
    // loops -1 is endless; animation -1 empties the object's play list.  Ids
    // that no list line defined change nothing.
    void SetAnimation(int layer, int object, int animation, int loops);

private:
    void DrawLayer(bool inFront, int cameraX, int cameraY) const;
};
