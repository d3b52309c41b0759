/*
 * Tests how a container scene passes each frame call to its current child and settles the child's
 * NextScene answer. An answer that names a child switches to it. The Enter of the new child runs
 * only when the child actually changes, and the container then answers with its own id. Every
 * other answer, including the container's own id and ids no child uses, is handed up unchanged.
 * RecordingScene appends "name.Method" entries to a shared log, and the tests compare those logs
 * to check call order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "recording_scene.h"
#include "shell/scene_container.h"

namespace {

// A field-like container: 3100 holding 3110, 3120 and 3130, starting at 3110.
class FieldLike : public ContainerScene {
public:
    // Keeps raw pointers in scenes before ownership moves into children, so the tests can still
    // reach each child. MakeCurrent selects free without logging an Enter; the expected logs below
    // begin with free.Update, not free.Enter.
    explicit FieldLike(std::vector<std::string>& log) : ContainerScene(Scene::Field)
    {
        for (const auto& [id, name] : {std::pair{Scene::FreePlay, "free"}, std::pair{Scene::Replay, "replay"},
                                       std::pair{Scene::Pause, "pause"}}) {
            auto scene = std::make_unique<RecordingScene>(name, id, log);
            scenes.push_back(scene.get());
            children.Add(id, std::move(scene));
        }
        children.MakeCurrent(Scene::FreePlay);
    }
    // Restarts at FreePlay on every Enter, whichever child is current.
    void Enter() override { children.EnterChild(Scene::FreePlay); }

    StateBase* Current() const { return children.Current(); }
    std::vector<RecordingScene*> scenes;   // free, replay, pause
};

TEST(SceneContainerTest, ChildAnswersAreSettledInsideOrHandedUp)
{
    struct Case {
        const char* name;
        SceneId answer;
        SceneId expectedAnswer;
        int expectedCurrent;    // index into free, replay, pause
        std::vector<std::string> expectedTail;
    };
    // With Pause, free answers with a sibling, so pause becomes current and its Enter is logged.
    // With FreePlay, free names itself, so nothing changes and no Enter runs. In both cases the
    // container reports its own id, Field. Title and 12345 are not children and pass through as
    // the container's answer.
    const Case cases[] = {
        {"sibling", Scene::Pause, Scene::Field, 2, {"free.NextScene", "pause.Enter"}},
        {"own id of the child", Scene::FreePlay, Scene::Field, 0, {"free.NextScene"}},
        {"outward", Scene::Title, Scene::Title, 0, {"free.NextScene"}},
        {"container's own id", Scene::Field, Scene::Field, 0, {"free.NextScene"}},
        {"unknown", 12345, 12345, 0, {"free.NextScene"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> log;
        FieldLike field(log);
        field.scenes[0]->answers = {c.answer};

        // Each of the four frame calls is forwarded to free alone, which gives the fixed head of
        // the expected log.
        field.Update();
        field.Draw();
        field.AfterDraw();
        field.BeforeNextScene();
        EXPECT_EQ(field.NextScene(), c.expectedAnswer) << c.name;
        EXPECT_EQ(field.Current(), field.scenes[c.expectedCurrent]) << c.name;

        std::vector<std::string> expected = {"free.Update", "free.Draw", "free.AfterDraw", "free.BeforeNextScene"};
        expected.insert(expected.end(), c.expectedTail.begin(), c.expectedTail.end());
        EXPECT_EQ(log, expected) << c.name;
    }
}

// Frame 1: free answers Pause, so pause is entered. Frame 2: pause answers its own id, so nothing
// is entered. Frame 3: pause answers FreePlay, so free is entered again. Every frame the container
// itself answers Field.
TEST(SceneContainerTest, SwitchingBackRunsEnterAgainAndTheContainerEnterRestartsItsChild)
{
    std::vector<std::string> log;
    FieldLike field(log);
    field.scenes[0]->answers = {Scene::Pause};
    field.scenes[2]->answers = {Scene::Pause, Scene::FreePlay};
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(field.NextScene(), Scene::Field);
    }
    EXPECT_EQ(log, (std::vector<std::string>{"free.NextScene", "pause.Enter", "pause.NextScene", "pause.NextScene",
                                             "free.Enter"}));

    log.clear();
    field.Enter();   // the current child is the starting child: its Enter still runs
    EXPECT_EQ(log, std::vector<std::string>{"free.Enter"});
}

// With no child made current, the forwarders log nothing and ForwardNextScene returns the id it
// was given. Resolve can still open a child for an answer that came from outside the children.
TEST(SceneContainerTest, WithoutACurrentChildNothingIsForwardedAndTheContainerStays)
{
    std::vector<std::string> log;
    SceneContainer container;
    container.Add(Scene::Settings, std::make_unique<RecordingScene>("settings", Scene::Settings, log));
    container.ForwardUpdate();
    container.ForwardDraw();
    EXPECT_EQ(container.ForwardNextScene(Scene::Pause), Scene::Pause);
    EXPECT_TRUE(log.empty());

    // An answer from elsewhere (the pause menu's own input) opens the child.
    EXPECT_EQ(container.Resolve(Scene::Settings, Scene::Pause), Scene::Pause);
    EXPECT_EQ(log, std::vector<std::string>{"settings.Enter"});
}

}  // namespace
