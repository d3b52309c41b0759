// Scene tables and the container rule.  The frame loop holds the top-level
// scenes in a SceneTable; a container scene (the game, the field, the
// gallery, the pause menu) holds its children in a SceneContainer, which
// forwards the per-frame operations to the current child and settles the
// child's answer among its own children before anything goes up.
#pragma once

#include <memory>
#include <unordered_map>

#include "shell/state_base.h"

// Owns its scenes; they live as long as the table.
using SceneTable = std::unordered_map<SceneId, std::unique_ptr<StateBase>>;

// The scene under id, or null.
StateBase* FindScene(const SceneTable& table, SceneId id);

class SceneContainer {
public:
    void Add(SceneId id, std::unique_ptr<StateBase> scene);
    bool Holds(SceneId id) const;
    StateBase* Find(SceneId id) const;

    StateBase* Current() const { return current; }
    // Makes the child under id current without running its Enter (used while
    // building and when an Enter runs the child's Enter later itself).  An id
    // the container does not hold leaves no current child.
    void MakeCurrent(SceneId id);
    // No child current: the owner takes input itself.
    void ClearCurrent() { current = nullptr; }
    // Makes the child under id current and always runs its Enter: a
    // container's own Enter restarts its starting child.
    void EnterChild(SceneId id);

    // Update, Draw, AfterDraw and BeforeNextScene of the current child; with
    // no current child they do nothing.
    void ForwardUpdate() const;
    void ForwardDraw() const;
    void ForwardAfterDraw() const;
    void ForwardBeforeNextScene() const;

    // Asks the current child for the next scene and settles the answer with
    // Resolve.  With no current child the container stays (ownId).
    SceneId ForwardNextScene(SceneId ownId);
    // An answer naming one of the children makes it current (its Enter runs
    // only when it was not current already) and the container answers ownId,
    // so the level above sees no change; any other answer goes up unchanged.
    SceneId Resolve(SceneId answer, SceneId ownId);

    const SceneTable& Children() const { return children; }

private:
    SceneTable children;
    StateBase* current = nullptr;
};

// A container scene that forwards every per-frame operation to its current
// child.  Subclasses add children in their constructor and write their own
// Enter (which picks the starting child).
class ContainerScene : public StateBase {
public:
    explicit ContainerScene(SceneId ownId) : ownId(ownId) {}

    void Update() override { children.ForwardUpdate(); }
    void Draw() override { children.ForwardDraw(); }
    void AfterDraw() override { children.ForwardAfterDraw(); }
    SceneId NextScene() override { return children.ForwardNextScene(ownId); }
    void BeforeNextScene() override { children.ForwardBeforeNextScene(); }

protected:
    const SceneId ownId;
    SceneContainer children;
};
