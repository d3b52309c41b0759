/*
 * Carries out the event scripts' reads and writes on the play world by reaching through
 * FieldContext's static pointers at each call. It reaches the information window, object manager,
 * heroine, traffic light and message window this way. No method keeps a pointer of its own, so
 * each call acts on whatever gauges the window's Init last built. Most operations are a single
 * write or a forwarded call. ChangeLayer, StartAbilityLock and SetEndingId add one extra step or a
 * range check, and SetWalkingSpeed writes one speed into three objects.
 */
#include "field/field_script_world.h"

#include "field/ability_icon.h"
#include "field/field_context.h"
#include "field/heroin.h"
#include "field/information_window.h"
#include "field/object_manager.h"
#include "field/traffic_light.h"
#include "shell/save_data.h"

namespace {

// Both the urge gauge and its bar are rebuilt at every play start, so the reference returned here
// must not be held across one.
HaisetsuyokuBar& UrgeBar()
{
    return *FieldContext::informationWindow->urgeGauge->bar;
}

// The window holds the active gauge by value, so this is the copy that ChangeDestination swaps in,
// not a gauge from the per-destination map.
DistanceGauge& ActiveGauge()
{
    return FieldContext::informationWindow->activeGauge;
}

}  // namespace

int FieldScriptWorld::UrgeValue() const
{
    return UrgeBar().value;
}

void FieldScriptWorld::SetUrgeValue(int value)
{
    UrgeBar().value = value;
}

int FieldScriptWorld::TravelledDistance() const
{
    return ActiveGauge().travelled;
}

void FieldScriptWorld::SetTravelledDistance(int distance)
{
    ActiveGauge().travelled = distance;
}

void FieldScriptWorld::ChangeLayer(int layer)
{
    // The object layer and the destination gauge switch together. An id outside 0..6 still changes
    // the layer but leaves the destination as it was.
    FieldContext::objectManager->currentLayer = layer;
    FieldContext::informationWindow->ChangeDestination(layer);
}

void FieldScriptWorld::SetObjectAnimation(int layer, int objectId, int animationId, int loops)
{
    FieldContext::objectManager->SetAnimation(layer, objectId, animationId, loops);
}

void FieldScriptWorld::PlayHeroinAnimation(int animationId, int loops, int interval)
{
    FieldContext::heroin->PlayAnimation(animationId, loops, interval);
}

void FieldScriptWorld::PlaceHeroin(int x)
{
    FieldContext::heroin->SetX(x);
}

void FieldScriptWorld::SetTrafficLightAnimation(int animationId, int loops)
{
    FieldContext::trafficLight->SetAnimation(animationId, loops);
}

void FieldScriptWorld::StartTrafficLightSlide(int position, int target, int step)
{
    TrafficLight& light = *FieldContext::trafficLight;
    light.position = position;
    light.target = target;
    light.step = step;
    light.moving = true;
}

void FieldScriptWorld::StartAbilityLock(int index)
{
    std::vector<AbilityIcon>& icons = FieldContext::informationWindow->abilityIcons->icons;
    // An index outside the icon list is ignored rather than written past the vector.
    if (index < 0 || index >= static_cast<int>(icons.size())) {
        return;
    }
    icons[index].lockCountdown = true;
}

void FieldScriptWorld::SetUrgeTarget(int target, int rate)
{
    HaisetsuyokuGauge& gauge = *FieldContext::informationWindow->urgeGauge;
    gauge.target = target;
    gauge.rate = rate;
}

void FieldScriptWorld::SetClock(int hours, int minutes)
{
    ClockDisplay& clock = *FieldContext::informationWindow->clock;
    clock.hours = hours;
    clock.minutes = minutes;
}

void FieldScriptWorld::SetEndingId(int endingId)
{
    // Only "none" and the ids of the ending table are kept: the end of the
    // play indexes the save record with it.
    if (endingId < -1 || endingId >= SaveData::kEndingCount) {
        // With -1 as none, -1 and 0..kEndingCount-1 are kept. For example -2 or kEndingCount is
        // dropped and the previous id stays.
        return;
    }
    FieldContext::endingId = endingId;
}

void FieldScriptWorld::EndPlay()
{
    // Only raises the flag; gStateField::Enter clears it again at the next play start.
    FieldContext::runOver = true;
}

void FieldScriptWorld::SetWalkingSpeed(int speed)
{
    // One speed drives the scenery's scroll multiplier, the heroine's walk and the distance gauge,
    // so all three move in step.
    FieldContext::objectManager->scrollMultiplier = speed;
    FieldContext::heroin->walkSpeed = speed;
    ActiveGauge().speed = speed;
}

void FieldScriptWorld::SetCameraX(int x)
{
    FieldContext::cameraX = x;
}

FlashOverlay FieldScriptWorld::Flash() const
{
    // A snapshot copy: changing the returned value affects nothing until it is passed back through
    // SetFlash.
    FlashOverlay flash;
    flash.kind = FieldContext::flashKind;
    flash.fading = FieldContext::flashFading;
    flash.visible = FieldContext::flashVisible;
    flash.up = FieldContext::flashUp;
    flash.level = FieldContext::flashLevel;
    flash.step = FieldContext::flashStep;
    flash.multiplier = FieldContext::flashMultiplier;
    return flash;
}

void FieldScriptWorld::SetFlash(const FlashOverlay& flash)
{
    FieldContext::flashKind = flash.kind;
    FieldContext::flashFading = flash.fading;
    FieldContext::flashVisible = flash.visible;
    FieldContext::flashUp = flash.up;
    FieldContext::flashLevel = flash.level;
    FieldContext::flashStep = flash.step;
    FieldContext::flashMultiplier = flash.multiplier;
}

CharaMessageWindow& FieldScriptWorld::MessageWindow()
{
    return *FieldContext::charaMessageWindow;
}

int FieldScriptWorld::FaceGraphic(int faceId)
{
    return FieldContext::faceGraphics[faceId];
}
