// The scrolling scenery of a play: objects grouped by layer (one layer per
// destination), each with its own animations, moved with a parallax factor
// while the scenery can scroll and drawn behind or in front of the heroine.
//
// NOT BUILT YET: the object list is not read and Scroll, the animations and
// the drawing do nothing, so the scenery stays empty and never stops
// scrolling.  The fields are here because the play world resets them, the
// game speed is pushed into them and the scripts change the current layer.
#pragma once

#include <functional>
#include <set>
#include <unordered_map>
#include <vector>

#include "field/sprite_animation.h"

struct ObjectState {
    std::unordered_map<int, SpriteAnimation> animations;   // by animation id
    // The play list: only its front entry is drawn and stepped.
    std::vector<std::reference_wrapper<SpriteAnimation>> playing;
    int startX = 0;    // tenths of a pixel
    int x = 0;         // tenths of a pixel
    int width = 0;
    int id = 0;
    int parallax = 0;
    bool front = false;
};

class ObjectManager {
public:
    std::unordered_map<int, std::unordered_map<int, ObjectState>> layers;   // layer -> object id -> object
    std::unordered_map<int, std::set<int>> visible;   // layer -> objects drawn and animated
    int scrollMultiplier = 0;   // the walking speed applied to the scroll
    int currentLayer = 0;
    int speed = 1;              // game speed given to animations it starts
    bool aligned = false;       // the end-of-scroll alignment of the current layer is done

    void LoadObjectList();
    void ResetAnimations();
    // May shorten step in the frame the scenery stops; maintains active.
    void Scroll(int& step, bool& active);
    void AdvanceAnimations();
    void DrawBack(int cameraX, int cameraY) const;
    void DrawFront(int cameraX, int cameraY) const;
    // loops -1 is endless; animation -1 empties the object's play list.
    void SetAnimation(int layer, int object, int animation, int loops);
};
