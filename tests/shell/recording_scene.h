// A scene that writes every operation it receives into a shared log and
// answers NextScene from a script of ids, for the container and frame-loop
// tests.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "shell/state_base.h"

class RecordingScene : public StateBase {
public:
    RecordingScene(std::string name, SceneId ownId, std::vector<std::string>& log)
        : name(std::move(name)), ownId(ownId), log(log)
    {
    }

    void Update() override
    {
        log.push_back(name + ".Update");
        if (onUpdate) {
            onUpdate();
        }
    }
    void Draw() override { log.push_back(name + ".Draw"); }
    void AfterDraw() override { log.push_back(name + ".AfterDraw"); }
    void BeforeNextScene() override { log.push_back(name + ".BeforeNextScene"); }
    void Enter() override { log.push_back(name + ".Enter"); }
    SceneId NextScene() override
    {
        log.push_back(name + ".NextScene");
        if (answers.empty()) {
            return ownId;
        }
        const SceneId answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    }

    std::vector<SceneId> answers;       // next answers, then its own id
    std::function<void()> onUpdate;

private:
    std::string name;
    SceneId ownId;
    std::vector<std::string>& log;
};
