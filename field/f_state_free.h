// The free play (3110): runs the play frame by frame and, when it is over,
// records the ending and the skill unlocks, saves and returns to the title.
#pragma once

#include "shell/state_base.h"

class fStateFree : public StateBase {
public:
    void Update() override;
    void Draw() override;
    SceneId NextScene() override;
    void Enter() override;
};

// The end-of-play bookkeeping on the save record: the ending reached becomes
// newly seen (an id outside the ending table records nothing), then every
// locked skill whose unlock rule holds becomes newly unlocked.
void RecordFreePlayResult(int endingId);
