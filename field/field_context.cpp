/*
 * Holds the single play world and the functions that build, reset, advance and draw it.
 * CreateFieldObjects builds every object once and hands the script world its pointer, and
 * ResetField puts them back to a play's starting state. UpdateField reads the speed selector and
 * pushes a changed speed through ApplyGameSpeed. It then runs the events, the information window,
 * the toggle, the scenery scroll or the heroine's walk, the heroine's animation and the traffic
 * light. Draw and DrawLibrary share the scenery and the button and flash helpers; only Draw adds
 * the information window.
 */
#include "field/field_context.h"

#include "field/auto_toggle.h"
#include "field/field_script_world.h"
#include "field/heroin.h"
#include "field/information_window.h"
#include "field/object_manager.h"
#include "field/pause_button.h"
#include "field/picture_release.h"
#include "field/speed_selector.h"
#include "field/traffic_light.h"
#include "script/chara_message_window.h"
#include "script/command_creators.h"
#include "shell/kit.h"
#include "shell/screen_fade.h"
#include "shell/sound_table.h"

// Declared in the order of the record, so that exit releases the objects in
// the reverse order.
bool FieldContext::runOver = false;
int FieldContext::blackWindowGraph = 0;
int FieldContext::whiteBackGraph = 0;
int FieldContext::libraryFrameGraph = 0;
int FieldContext::speed = 0;
int FieldContext::appliedSpeed = 0;
int FieldContext::serialEventBusy = 0;
int FieldContext::scrollStep = 0;
bool FieldContext::scrollActive = true;
int FieldContext::cameraX = 0;
int FieldContext::cameraY = 0;
SceneId FieldContext::pauseReturnScene = Scene::FreePlay;
int FieldContext::endingId = -1;
std::unique_ptr<Heroin> FieldContext::heroin;
std::unique_ptr<TrafficLight> FieldContext::trafficLight;
std::unique_ptr<ObjectManager> FieldContext::objectManager;
std::unique_ptr<InformationWindow> FieldContext::informationWindow;
std::unique_ptr<CharaMessageWindow> FieldContext::charaMessageWindow;
std::unique_ptr<SpeedSelector> FieldContext::speedSelector;
std::unique_ptr<AutoToggle> FieldContext::autoToggle;
int FieldContext::flashKind = 0;
bool FieldContext::flashFading = false;
bool FieldContext::flashVisible = false;
bool FieldContext::flashUp = false;
int FieldContext::flashLevel = 0;
int FieldContext::flashStep = 0;
int FieldContext::flashMultiplier = 1;
std::array<int, 2> FieldContext::flashGraphs{};
std::vector<Event> FieldContext::events;
std::unordered_map<int, int> FieldContext::faceGraphics;

namespace {

constexpr const char* kBlackWindowPath = "Data/SystemFiles/BlackWindow.png";
constexpr const char* kWhiteBackPath = "Data/SystemFiles/WhiteBack.png";
constexpr const char* kLibraryFramePath = "Data/SystemFiles/LibraryFrame.png";
constexpr std::array<const char*, 2> kFlashPaths = {
    "Data/SystemFiles/flush_onara.png",
    "Data/SystemFiles/flush_ben.png",
};
constexpr const char* kToggleLockPath = "Data/SystemFiles/ToggleIcon/lock.png";

// CreateFieldObjects and ResetField both place the heroine here, so every play starts from the
// same spot.
constexpr int kHeroinStartX = 420;
constexpr int kStandingAnimation = 10;
constexpr int kStandingInterval = 10;
// scrollStep is this times the speed: speed 8 gives 160, and speed 32 gives 640.
constexpr int kScrollUnitPerSpeed = 20;
constexpr int kFastestSpeed = 32;
// At the fastest speed the message window slides and advances by 64, so
// that a message still ends within a frame or two.
constexpr int kFastestMessageStep = 64;
constexpr int kMessageWindowRestY = 352;

// Lives for the whole program, since CreateFieldObjects hands its address to the scripts.
FieldScriptWorld scriptWorld;

void StopPlayingOneShotEffects()
{
    for (const auto& [id, handle] : SoundTable::table) {
        // Only playing sounds with ids below kFirstLoopSoundId are stopped; looping sounds keep
        // going.
        if (id < kFirstLoopSoundId && IsSoundHandlePlaying(handle) != 0) {
            StopSoundHandle(handle);
        }
    }
}

// The field behind the windows: backdrop, scenery, heroine, traffic light.
void DrawScenery()
{
    // Drawn back to front: backdrop, back objects, heroine, front objects, then the traffic light.
    // The heroine therefore appears between the two object layers, and every layer uses the same
    // camera offset.
    const int cameraX = FieldContext::cameraX;
    const int cameraY = FieldContext::cameraY;
    DrawPicture(0, 0, FieldContext::whiteBackGraph, 1);
    FieldContext::objectManager->DrawBack(cameraX, cameraY);
    DrawPlayList(FieldContext::heroin->queue, cameraX, cameraY);
    FieldContext::objectManager->DrawFront(cameraX, cameraY);
    DrawPlayList(FieldContext::trafficLight->playing, cameraX, cameraY);
}

// The buttons of the play row and the flash over everything.
void DrawButtonsAndFlash()
{
    for (const SpeedButton& button : FieldContext::speedSelector->buttons) {
        DrawPicture(button.x, button.y, button.active ? button.onGraph : button.offGraph, 0);
    }
    DrawPicture(PauseButton.x, PauseButton.y, PauseButton.picture, 1);
    if (PauseButton.hover) {
        DrawPicture(PauseButton.x, PauseButton.y, PauseButton.hoverPicture, 1);
    }
    const AutoToggle& toggle = *FieldContext::autoToggle;
    // While locked, the lock picture replaces both the on and the off picture.
    const int toggleGraph = toggle.locked ? toggle.lockGraph : (toggle.active ? toggle.onGraph : toggle.offGraph);
    DrawPicture(toggle.x, toggle.y, toggleGraph, 1);

    if (FieldContext::flashVisible) {
        const int kind = FieldContext::flashKind;
        // A flashKind outside 0..1 draws nothing, but the blend mode is still set and then reset.
        const bool hasPicture = kind >= 0 && kind < static_cast<int>(FieldContext::flashGraphs.size());
        SetBlendMode(BLEND_ALPHA, FieldContext::flashLevel);
        if (hasPicture) {
            DrawPicture(0, 0, FieldContext::flashGraphs[kind], 1);
        }
        // Resetting the blend keeps later drawing, including the next frame's scenery, opaque.
        SetBlendMode(BLEND_NONE, 0);
    }
}

}  // namespace

void CreateFieldObjects()
{
    auto heroin = std::make_unique<Heroin>();
    heroin->speedMultiplier = 1;
    heroin->x = kHeroinStartX;
    heroin->walkSpeed = 0;
    heroin->LoadAnimationList();
    heroin->queue.clear();
    heroin->PlayAnimation(kStandingAnimation, -1, kStandingInterval);
    FieldContext::heroin = std::move(heroin);

    auto objects = std::make_unique<ObjectManager>();
    objects->scrollMultiplier = 0;
    objects->currentLayer = 0;
    objects->speed = 1;
    objects->aligned = false;
    objects->LoadObjectList();
    objects->ResetAnimations();
    FieldContext::objectManager = std::move(objects);

    auto light = std::make_unique<TrafficLight>();
    light->moving = false;
    light->position = 0;
    light->target = 20;
    light->step = 1;
    light->slideMultiplier = 1;
    light->speedMultiplier = 1;
    light->y = 180;
    light->LoadAnimations();
    light->playing.clear();
    FieldContext::trafficLight = std::move(light);

    FieldContext::charaMessageWindow = std::make_unique<CharaMessageWindow>();
    FieldContext::speedSelector = std::make_unique<SpeedSelector>();
    FieldContext::informationWindow = std::make_unique<InformationWindow>();

    auto toggle = std::make_unique<AutoToggle>();
    toggle->locked = false;
    // The toggle's three pictures are loaded here rather than by AutoToggle's constructor.
    toggle->lockGraph = LoadPicture(kToggleLockPath, 0);
    toggle->onGraph = LoadPicture(toggle->onPath.c_str(), 0);
    toggle->offGraph = LoadPicture(toggle->offPath.c_str(), 0);
    FieldContext::autoToggle = std::move(toggle);

    FieldContext::blackWindowGraph = LoadPicture(kBlackWindowPath, 0);
    FieldContext::whiteBackGraph = LoadPicture(kWhiteBackPath, 0);
    FieldContext::libraryFrameGraph = LoadPicture(kLibraryFramePath, 0);

    // Called last, so the scripts receive the world only after every object it refers to exists.
    SetScriptWorld(&scriptWorld);
}

void ResetField()
{
    Heroin& heroin = *FieldContext::heroin;
    heroin.speedMultiplier = 1;
    heroin.SetX(kHeroinStartX);
    heroin.walkSpeed = 0;
    heroin.queue.clear();
    heroin.PlayAnimation(kStandingAnimation, -1, kStandingInterval);

    ObjectManager& objects = *FieldContext::objectManager;
    objects.scrollMultiplier = 0;
    objects.currentLayer = 0;
    objects.speed = 1;
    objects.aligned = false;
    // Every object of every layer, not only the visible ones, returns to its startX with an empty
    // play list.
    for (auto& [layerId, layer] : objects.layers) {
        for (auto& [objectId, object] : layer) {
            object.playing.clear();
            object.x = object.startX;
        }
    }
    objects.ResetAnimations();

    TrafficLight& light = *FieldContext::trafficLight;
    light.speedMultiplier = 1;
    light.y = 180;
    light.playing.clear();

    CharaMessageWindow& window = *FieldContext::charaMessageWindow;
    window.faceGraph = 0;
    window.closing = false;
    window.messageAuto = false;
    window.forcedAuto = false;
    window.autoCounter = 0;
    window.autoWait = 0;
    window.autoStep = 1;
    window.faceX = 0;
    window.y = kMessageWindowRestY;
    window.slideTarget = kMessageWindowRestY;
    window.slideStep = 0;

    SpeedSelector& selector = *FieldContext::speedSelector;
    selector.speed = 1;
    selector.changed = false;
    for (SpeedButton& button : selector.buttons) {
        button.active = false;
    }
    // front() needs at least one button; the first button is shown as the selected speed 1.
    selector.buttons.front().active = true;

    FieldContext::informationWindow->Init();
    FieldContext::informationWindow->ChangeDestination(0);

    for (std::size_t kind = 0; kind < kFlashPaths.size(); ++kind) {
        // The flash pictures are reloaded into their existing handles at each play start.
        ReloadPicture(FieldContext::flashGraphs[kind], kFlashPaths[kind]);
    }
    FieldContext::flashMultiplier = 1;
}

void ApplyGameSpeed()
{
    const int s = FieldContext::speed;
    // Recomputed on every frame before the early return, because the information window and the
    // scenery may shorten it during the previous frame. For example, speed 2 restores it to 40.
    FieldContext::scrollStep = s * kScrollUnitPerSpeed;
    // Everything below runs only on a change of speed, so each object's multipliers are set once
    // per change.
    if (s == FieldContext::appliedSpeed) {
        return;
    }

    InformationWindow& info = *FieldContext::informationWindow;
    info.urgeGauge->speedMultiplier = s;
    for (AbilityIcon& icon : info.abilityIcons->icons) {
        icon.speed = s;
    }
    info.clock->step = s;

    Heroin& heroin = *FieldContext::heroin;
    for (SpriteAnimation& animation : heroin.queue) {
        animation.speed = s;
    }
    heroin.speedMultiplier = s;

    ObjectManager& objects = *FieldContext::objectManager;
    // Only the animations of objects visible in the current layer get the new speed. Visible ids
    // missing from the layer are skipped.
    const auto visible = objects.visible.find(objects.currentLayer);
    const auto layer = objects.layers.find(objects.currentLayer);
    if (visible != objects.visible.end() && layer != objects.layers.end()) {
        for (const int id : visible->second) {
            const auto object = layer->second.find(id);
            if (object == layer->second.end()) {
                continue;
            }
            for (auto& [animationId, animation] : object->second.animations) {
                animation.speed = s;
            }
        }
    }
    objects.speed = s;

    TrafficLight& light = *FieldContext::trafficLight;
    for (SpriteAnimation& animation : light.playing) {
        animation.speed = s;
    }
    light.slideMultiplier = s;
    light.speedMultiplier = s;

    ScreenFade::multiplier = s;
    FieldContext::flashMultiplier = s;
    CommandSpeed = s;

    CharaMessageWindow& window = *FieldContext::charaMessageWindow;
    // Only the fastest speed changes the message step: speed 8 gives 8, while speed 32 gives 64.
    const int messageStep = s == kFastestSpeed ? kFastestMessageStep : s;
    window.slideMultiplier = messageStep;
    window.autoStep = messageStep;

    // Any speed other than 1 forces the automatic advance and locks the toggle, which then ignores
    // clicks.
    const bool normalSpeed = s == 1;
    window.forcedAuto = !normalSpeed;
    FieldContext::autoToggle->locked = !normalSpeed;
    // Sound effects stay on only at speeds 1 and 2. Switching to 8 or 32 also cuts the one-shot
    // effects already playing.
    const bool effectsOn = s == 1 || s == 2;
    SoundTable::inGameEffects = effectsOn;
    if (!effectsOn) {
        StopPlayingOneShotEffects();
    }

    // Recorded last, so the next frame at the same speed takes the early return.
    FieldContext::appliedSpeed = s;
}

void UpdateField()
{
    // The selector updates first, so a speed clicked this frame takes effect in this same frame.
    FieldContext::speedSelector->Update();
    FieldContext::speed = FieldContext::speedSelector->speed;
    // userAuto is copied before the toggle's own Update, so a toggle click reaches the message
    // window only on the next frame.
    FieldContext::charaMessageWindow->userAuto = FieldContext::autoToggle->active;
    ApplyGameSpeed();
    // Each event runs in list order and is passed the shared serial-event lock.
    for (Event& event : FieldContext::events) {
        event.Update(FieldContext::serialEventBusy);
    }
    // The information window runs before the scroll, so a step it shortened at a checkpoint also
    // moves the scenery by the shortened amount.
    FieldContext::informationWindow->Update(FieldContext::scrollStep);
    FieldContext::autoToggle->Update();
    FieldContext::objectManager->Scroll(FieldContext::scrollStep, FieldContext::scrollActive);
    // The heroine walks only once the current layer's scenery has stopped scrolling.
    if (!FieldContext::scrollActive) {
        FieldContext::heroin->Walk(FieldContext::scrollStep);
    }
    FieldContext::heroin->StepAnimation();
    FieldContext::trafficLight->Update();
}

void FieldContext::Draw()
{
    // The buttons and the flash come last, so the flash covers the windows as well.
    DrawScenery();
    charaMessageWindow->Draw();
    informationWindow->Draw();
    DrawButtonsAndFlash();
}

void FieldContext::DrawLibrary()
{
    DrawScenery();
    // The replay frame covers the scenery but stays under the message window. No information
    // window is drawn.
    DrawPicture(0, 0, libraryFrameGraph, 1);
    charaMessageWindow->Draw();
    DrawButtonsAndFlash();
}
