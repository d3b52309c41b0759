// The play world as the event scripts see it.
//
// Commands and condition operands change and read the play world, which the
// field subsystem builds above this one.  Scripts reach it only through this
// interface; the field implements it over its play-world record and installs
// it with SetScriptWorld once the world is built.  Every operation acts on the
// objects of the play that is running at the moment of the call, so nothing
// here may be cached across plays.
#pragma once

class CharaMessageWindow;

// The full-screen flash picture of a play and its opacity ramp.
struct FlashOverlay {
    int kind = 0;           // which picture; only 0 and 1 have one
    bool fading = false;    // the level is ramping
    bool visible = false;   // the picture is drawn
    bool up = false;        // the ramp rises
    int level = 0;          // opacity 0..255
    int step = 0;           // level change per frame before the multiplier
    int multiplier = 1;     // the game speed
};

class ScriptWorld {
public:
    virtual ~ScriptWorld() = default;

    // Live values that condition operands and "<var>" read and write.
    virtual int UrgeValue() const = 0;                      // the urge bar of this play, 1000000 = 100 %
    virtual void SetUrgeValue(int value) = 0;
    virtual int TravelledDistance() const = 0;              // towards the current destination
    virtual void SetTravelledDistance(int distance) = 0;    // checkpoints untouched

    // Scenery layer and destination at once: the layer becomes the current
    // one, then the destination of the same id.  Only ids 0..6 reach here.
    virtual void ChangeLayer(int layer) = 0;
    // Unknown animation and object ids must be ignored by the implementation.
    virtual void SetObjectAnimation(int layer, int objectId, int animationId, int loops) = 0;
    virtual void PlayHeroinAnimation(int animationId, int loops, int interval) = 0;
    // Moves the heroine and every animation of hers, playing or queued.
    virtual void PlaceHeroin(int x) = 0;
    virtual void SetTrafficLightAnimation(int animationId, int loops) = 0;
    // Puts the traffic-light panel at the start of a slide and sets it moving.
    virtual void StartTrafficLightSlide(int position, int target, int step) = 0;
    // Starts the lock countdown of the ability icon at index 0..4.
    virtual void StartAbilityLock(int index) = 0;
    virtual void SetUrgeTarget(int target, int rate) = 0;
    virtual void SetClock(int hours, int minutes) = 0;
    // Only -1 (none) and the ending ids 0..14 reach here.
    virtual void SetEndingId(int endingId) = 0;
    // The play is over; the play scene ends it.
    virtual void EndPlay() = 0;

    // Scenery scroll multiplier, heroine walking speed and distance-gauge
    // speed, written together.
    virtual void SetWalkingSpeed(int speed) = 0;
    virtual void SetCameraX(int x) = 0;
    virtual FlashOverlay Flash() const = 0;
    virtual void SetFlash(const FlashOverlay& flash) = 0;

    // The one character message window of the play world.
    virtual CharaMessageWindow& MessageWindow() = 0;
    // The picture of a face id.  An id the face table lacks is entered with
    // handle 0, which draws nothing.
    virtual int FaceGraphic(int faceId) = 0;
};

// The world that commands and operands act on; null until the field builds it.
ScriptWorld* CurrentScriptWorld();
void SetScriptWorld(ScriptWorld* world);
