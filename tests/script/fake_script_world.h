// A play world for the script tests: keeps the values operands read and
// records every other call as a line of text, and installs itself as the
// script world for its lifetime.  The message window is built on first use,
// so only the tests that show messages need the kit running.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "script/chara_message_window.h"
#include "script/script_world.h"

// Getters return the public fields directly. Every setter and action records a call line, and the
// setters for urge, travelled and flash also update the field that the matching getter reads.
class FakeScriptWorld : public ScriptWorld {
public:
    // Installing in the constructor and clearing in the destructor ties the script world to this
    // object's lifetime. Tests that switch worlds destroy the old one first, because its
    // destructor clears the setting.
    FakeScriptWorld() { SetScriptWorld(this); }
    ~FakeScriptWorld() override { SetScriptWorld(nullptr); }
    // Copying is deleted because a copy would not install itself, yet its destructor would still
    // clear the script world.
    FakeScriptWorld(const FakeScriptWorld&) = delete;
    FakeScriptWorld& operator=(const FakeScriptWorld&) = delete;

    int UrgeValue() const override { return urge; }
    void SetUrgeValue(int value) override { Record("SetUrgeValue", {value}); urge = value; }
    int TravelledDistance() const override { return travelled; }
    void SetTravelledDistance(int distance) override { Record("SetTravelledDistance", {distance}); travelled = distance; }

    void ChangeLayer(int layer) override { Record("ChangeLayer", {layer}); }
    void SetObjectAnimation(int layer, int objectId, int animationId, int loops) override
    {
        Record("SetObjectAnimation", {layer, objectId, animationId, loops});
    }
    void PlayHeroinAnimation(int animationId, int loops, int interval) override
    {
        Record("PlayHeroinAnimation", {animationId, loops, interval});
    }
    void PlaceHeroin(int x) override { Record("PlaceHeroin", {x}); }
    void SetTrafficLightAnimation(int animationId, int loops) override
    {
        Record("SetTrafficLightAnimation", {animationId, loops});
    }
    void StartTrafficLightSlide(int position, int target, int step) override
    {
        Record("StartTrafficLightSlide", {position, target, step});
    }
    void StartAbilityLock(int index) override { Record("StartAbilityLock", {index}); }
    void SetUrgeTarget(int target, int rate) override { Record("SetUrgeTarget", {target, rate}); }
    void SetClock(int hours, int minutes) override { Record("SetClock", {hours, minutes}); }
    void SetEndingId(int endingId) override { Record("SetEndingId", {endingId}); }
    void EndPlay() override { Record("EndPlay", {}); }
    void SetWalkingSpeed(int speed) override { Record("SetWalkingSpeed", {speed}); }
    void SetCameraX(int x) override { Record("SetCameraX", {x}); }
    FlashOverlay Flash() const override { return flash; }
    void SetFlash(const FlashOverlay& value) override
    {
        // Records visible as 1 or 0 so the call line holds only integers.
        Record("SetFlash", {value.level, value.visible ? 1 : 0});
        flash = value;
    }

    CharaMessageWindow& MessageWindow() override
    {
        if (!window) {
            window = std::make_unique<CharaMessageWindow>();
        }
        return *window;
    }
    // operator[] inserts 0 for an id not in faces, so an unknown face id returns 0 and adds an
    // entry to the map.
    int FaceGraphic(int faceId) override { return faces[faceId]; }

    int urge = 0;
    int travelled = 0;
    FlashOverlay flash;
    std::vector<std::string> calls;
    std::unique_ptr<CharaMessageWindow> window;
    std::unordered_map<int, int> faces;

private:
    // Joins the name and each value with single spaces, for example "SetClock 7 30", or gives just
    // the name for a call with no values such as EndPlay.
    void Record(const std::string& name, const std::vector<int>& values)
    {
        std::string call = name;
        for (const int value : values) {
            call += " " + std::to_string(value);
        }
        calls.push_back(call);
    }
};
