/*
 * Holds the field as its only child and, on Enter, enters the field, which starts a play.
 */
#include "field/m_state_game.h"

#include <utility>

mStateGame::mStateGame(std::unique_ptr<StateBase> field) : ContainerScene(Scene::Game)
{
    children.Add(Scene::Field, std::move(field));
    children.MakeCurrent(Scene::Field);
}

void mStateGame::Enter()
{
    children.EnterChild(Scene::Field);
}
