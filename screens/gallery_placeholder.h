// Stands in for the gallery (4000) until it is built: hands the title back
// at once, so that choosing "Library" returns to the title instead of
// leaving it dark.
#pragma once

#include "shell/state_base.h"

class GalleryPlaceholder : public StateBase {
public:
    void Update() override {}
    void Draw() override {}
    SceneId NextScene() override { return Scene::Title; }
};
