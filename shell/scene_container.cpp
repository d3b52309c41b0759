/*
 * Finds scenes by id and forwards each frame call of a container to its current child. The
 * container owns its children through a SceneTable; current is only a pointer into that table.
 * ForwardNextScene passes the child's answer to Resolve, which switches among the children
 * internally and reports the container's own id upward.
 */
#include "shell/scene_container.h"

StateBase* FindScene(const SceneTable& table, SceneId id)
{
    const auto found = table.find(id);
    return found == table.end() ? nullptr : found->second.get();
}

void SceneContainer::Add(SceneId id, std::unique_ptr<StateBase> scene)
{
    // Replaces any scene already held under id.
    children[id] = std::move(scene);
}

bool SceneContainer::Holds(SceneId id) const
{
    return children.contains(id);
}

StateBase* SceneContainer::Find(SceneId id) const
{
    return FindScene(children, id);
}

void SceneContainer::MakeCurrent(SceneId id)
{
    current = Find(id);
}

void SceneContainer::EnterChild(SceneId id)
{
    MakeCurrent(id);
    if (current != nullptr) {
        current->Enter();
    }
}

void SceneContainer::ForwardUpdate() const
{
    if (current != nullptr) {
        current->Update();
    }
}

void SceneContainer::ForwardDraw() const
{
    if (current != nullptr) {
        current->Draw();
    }
}

void SceneContainer::ForwardAfterDraw() const
{
    if (current != nullptr) {
        current->AfterDraw();
    }
}

void SceneContainer::ForwardBeforeNextScene() const
{
    if (current != nullptr) {
        current->BeforeNextScene();
    }
}

SceneId SceneContainer::ForwardNextScene(SceneId ownId)
{
    if (current == nullptr) {
        return ownId;
    }
    return Resolve(current->NextScene(), ownId);
}

SceneId SceneContainer::Resolve(SceneId answer, SceneId ownId)
{
    StateBase* const child = Find(answer);
    if (child == nullptr) {
        // An id that no child holds, such as a top-level scene, is left for the level above to
        // settle.
        return answer;
    }
    // When a child answers its own id, it stays current without a second Enter.
    if (child != current) {
        current = child;
        current->Enter();
    }
    return ownId;
}
