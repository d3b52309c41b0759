// The play world as the event scripts reach it: every operation acts on the
// objects of the FieldContext at the moment of the call, so operands and
// commands stay valid when a play start rebuilds the gauges.
#pragma once

#include "script/script_world.h"

class FieldScriptWorld : public ScriptWorld {
public:
    int UrgeValue() const override;
    void SetUrgeValue(int value) override;
    int TravelledDistance() const override;
    void SetTravelledDistance(int distance) override;

    void ChangeLayer(int layer) override;
    void SetObjectAnimation(int layer, int objectId, int animationId, int loops) override;
    void PlayHeroinAnimation(int animationId, int loops, int interval) override;
    void PlaceHeroin(int x) override;
    void SetTrafficLightAnimation(int animationId, int loops) override;
    void StartTrafficLightSlide(int position, int target, int step) override;
    void StartAbilityLock(int index) override;
    void SetUrgeTarget(int target, int rate) override;
    void SetClock(int hours, int minutes) override;
    void SetEndingId(int endingId) override;
    void EndPlay() override;

    void SetWalkingSpeed(int speed) override;
    void SetCameraX(int x) override;
    FlashOverlay Flash() const override;
    void SetFlash(const FlashOverlay& flash) override;

    CharaMessageWindow& MessageWindow() override;
    int FaceGraphic(int faceId) override;
};
