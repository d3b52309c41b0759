// Scenes: every screen of the game is a StateBase, driven once per frame by
// the frame loop (Update, Draw, AfterDraw, BeforeNextScene, NextScene) and
// told when it becomes current (Enter).
#pragma once

using SceneId = int;

namespace Scene {
constexpr SceneId Logo = 1000;
constexpr SceneId Title = 2000;
constexpr SceneId Game = 3000;
constexpr SceneId Field = 3100;
constexpr SceneId FreePlay = 3110;
constexpr SceneId Replay = 3120;
constexpr SceneId Pause = 3130;
constexpr SceneId Settings = 3131;
constexpr SceneId ReturnConfirm = 3132;
constexpr SceneId Gallery = 4000;
constexpr SceneId EndingsGrid = 4100;
}  // namespace Scene

class StateBase {
public:
    virtual ~StateBase() = default;

    virtual void Update() = 0;
    virtual void Draw() = 0;
    virtual void AfterDraw() {}
    // The scene to show next; its own id to stay.
    virtual SceneId NextScene() = 0;
    virtual void BeforeNextScene() {}
    // Runs when the scene becomes current (not for the very first scene).
    virtual void Enter() {}
};

// Set by the title's "Exit"; the frame loop then saves and ends the program.
extern bool QuitRequested;
// The field child a play enters: Scene::FreePlay or Scene::Replay.
extern SceneId FieldStartScene;
// The ending chosen in the gallery for a replay, -1 for none.
extern int LibraryEndingId;
