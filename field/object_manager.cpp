#include "field/object_manager.h"

// The scenery comes with its own work: no object is read, nothing scrolls or
// animates, and nothing is drawn.

void ObjectManager::LoadObjectList() {}

void ObjectManager::ResetAnimations() {}

void ObjectManager::Scroll(int& /*step*/, bool& /*active*/) {}

void ObjectManager::AdvanceAnimations() {}

void ObjectManager::DrawBack(int /*cameraX*/, int /*cameraY*/) const {}

void ObjectManager::DrawFront(int /*cameraX*/, int /*cameraY*/) const {}

void ObjectManager::SetAnimation(int /*layer*/, int /*object*/, int /*animation*/, int /*loops*/) {}
