/*
 * Runs the gallery through a three-phase cycle: fade in on Enter, run the grid, fade out, then
 * hand the chosen scene up. Update steps the shared ScreenFade while fading, and NextScene ends a
 * fade phase when ScreenFade::active falls. The grid is built and loaded once, in the constructor.
 * The child table owns it, while selection keeps a plain pointer to it.
 */
#include "screens/m_state_gallary.h"

#include <memory>

#include "screens/gl_state_selection.h"
#include "shell/screen_fade.h"

namespace {

// Sixteen steps from one bound to the other.
constexpr int kFadeStep = 16;

}  // namespace

mStateGallary::mStateGallary() : ContainerScene(Scene::Gallery)
{
    auto grid = std::make_unique<glStateSelection>();
    grid->LoadPictures();
    selection = grid.get();
    children.Add(Scene::EndingsGrid, std::move(grid));
    children.MakeCurrent(Scene::EndingsGrid);
}

void mStateGallary::Update()
{
    if (phase == kRunning) {
        children.ForwardUpdate();
    } else {
        ScreenFade::Step();
    }
}

SceneId mStateGallary::NextScene()
{
    switch (phase) {
    case kFadeIn:
        if (!ScreenFade::active) {
            phase = kRunning;
        }
        break;
    case kRunning: {
        StateBase* const child = children.Current();
        if (child == nullptr) {
            break;
        }
        lastChildScene = child->NextScene();
        // Only a scene that leaves the gallery starts the fade out; any other answer, including
        // 4100, goes to the container's own resolution.
        if (lastChildScene == Scene::Title || lastChildScene == Scene::Game) {
            ScreenFade::Start(false, kFadeStep);
            exitScene = lastChildScene;
            phase = kFadeOut;
            break;
        }
        return children.Resolve(lastChildScene, ownId);
    }
    case kFadeOut:
        if (!ScreenFade::active) {
            // The exit scene is handed up only once the fade out has ended, so the next scene
            // begins dark, and the phase is already back at fade in for the next visit.
            phase = kFadeIn;
            return exitScene;
        }
        break;
    default:
        break;
    }
    return ownId;
}

void mStateGallary::Enter()
{
    phase = kFadeIn;
    children.EnterChild(Scene::EndingsGrid);
    // From the brightness the scene before left: dark after the title's
    // fade out and after a confirmed return from a replay.
    ScreenFade::Start(true, kFadeStep);
}
