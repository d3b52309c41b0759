/*
 * Defines the shared scene globals: no quit, free play, no ending.
 */
#include "shell/state_base.h"

bool QuitRequested = false;
SceneId FieldStartScene = Scene::FreePlay;
int LibraryEndingId = -1;
