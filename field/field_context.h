// The play world: one record for the whole run, built once at start-up by
// CreateFieldObjects, reset at the start of every play by ResetField,
// advanced once a frame by UpdateField and drawn by FieldContext::Draw (a
// free play) or FieldContext::DrawLibrary (the replay of an ending).
//
// It owns the field objects, holds the play's flags, the game speed, the
// scroll state, the camera and the flash overlay, and keeps the events and
// the face pictures that the event scripts fill.  There is exactly one, so
// its members are static; they are released at exit in the reverse order of
// their declaration.
#pragma once

#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

#include "script/event.h"
#include "shell/state_base.h"

class Heroin;
class TrafficLight;
class ObjectManager;
class InformationWindow;
class CharaMessageWindow;
class SpeedSelector;
class AutoToggle;

struct FieldContext {
    static bool runOver;              // set by the script that ends the play
    static int blackWindowGraph;      // dimming layer of the pause menu
    static int whiteBackGraph;        // backdrop drawn first
    static int libraryFrameGraph;     // frame drawn over a replay
    static int speed;                 // this frame's game speed: 1, 2, 8 or 32
    static int appliedSpeed;          // the speed last pushed into the objects
    static int serialEventBusy;       // the serial-event lock, 0 free
    // Movement unit of this frame, 20 x speed; the information window and
    // the scenery may shorten it within the frame.
    static int scrollStep;
    static bool scrollActive;         // the scenery of the current layer still scrolls
    static int cameraX;               // added to scenery, heroine and traffic light
    static int cameraY;               // 0 in a free play, -80 in a replay
    static SceneId pauseReturnScene;  // the play scene that opened the pause menu
    static int endingId;              // 0..14, or -1 while no ending is set
    static std::unique_ptr<Heroin> heroin;
    static std::unique_ptr<TrafficLight> trafficLight;
    static std::unique_ptr<ObjectManager> objectManager;
    static std::unique_ptr<InformationWindow> informationWindow;
    static std::unique_ptr<CharaMessageWindow> charaMessageWindow;
    static std::unique_ptr<SpeedSelector> speedSelector;
    static std::unique_ptr<AutoToggle> autoToggle;
    static int flashKind;             // which flash picture: 0 or 1
    static bool flashFading;
    static bool flashVisible;
    static bool flashUp;
    static int flashLevel;            // alpha 0..255
    static int flashStep;
    static int flashMultiplier;       // the game speed applied to the flash ramp
    static std::array<int, 2> flashGraphs;
    static std::vector<Event> events;                    // in event-list order
    static std::unordered_map<int, int> faceGraphics;    // face id -> picture

    static void Draw();
    static void DrawLibrary();
};

// Builds every field object once and hands the world to the event scripts.
void CreateFieldObjects();
// The first step of every play start.
void ResetField();
// One frame of a play: the Update of the free play and of the replay.
void UpdateField();
// Turns FieldContext::speed into the per-frame multipliers of every object.
void ApplyGameSpeed();
