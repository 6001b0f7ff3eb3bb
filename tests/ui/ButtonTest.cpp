/*
 * Plays pointer states through a whole application and checks which buttons report a click; the
 * last test checks the click event by itself. A test queues its states, the input source hands out
 * one for each frame, and the buttons' listeners write their ids to a shared log. The scene has to
 * be loaded by a frame of its own before states are played, which SetUp takes care of.
 */
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/InputSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace {

// Pointer states played back frame by frame: the input device seam.
class ScriptedPointer final : public rw::InputSource {
  public:
    explicit ScriptedPointer(std::deque<rw::PointerState>* script) : _script(script) {}
    rw::PointerState Poll(const rw::PointerState& previous) override {
        // With nothing queued the pointer reports no input, as in the frame that SetUp runs.
        if (_script->empty()) return rw::NoInput().Poll(previous);
        rw::PointerState s = _script->front();
        _script->pop_front();
        return s;
    }

  private:
    std::deque<rw::PointerState>* _script;
};

// Every position in a state is the same point, so a release says nothing about where the press
// was.
rw::PointerState Press(rw::Vec2 at) {
    return {true, true, false, at, at, {at}};
}
rw::PointerState Release(rw::Vec2 at) {
    return {false, false, true, at, at, {at}};
}

struct Clicks {
    std::vector<int> log;
};

// A scene with two overlapping buttons in one canvas and a third in a canvas drawn above it.
class ButtonTest : public ::testing::Test {
  protected:
    void SetUp() override {
        rw::Screen::width = 540;
        rw::Screen::height = 960;
        // The builder and the listeners each hold a share of the log, so it stays alive as long as
        // one of them can still write to it.
        rw::SceneManager::Register("buttons", [clicks = clicks](rw::Scene& scene) {
            auto addButton = [&](rw::Transform& canvas, rw::Vec2 centre, int id) {
                rw::GameObject* o = scene.CreateGameObject("Button", &canvas);
                // Canvas units are two to a pixel on this screen: a centre of 200 and a size of
                // 200 span 100 to 300 units, which is 50 to 150 px. The anchor is the top-left
                // corner, so y goes negative downwards.
                o->AddComponent<rw::RectTransform>()->SetPoint({0, 1}, centre, {200, 200});
                o->AddComponent<rw::Button>()->onClick.AddListener(
                    [clicks, id] { clicks->log.push_back(id); });
            };
            rw::GameObject* lower = scene.CreateGameObject("Lower");
            lower->AddComponent<rw::Canvas>();
            addButton(lower->transform(), {200, -200}, 1);  // 50..150 px from the top-left
            addButton(lower->transform(), {300, -200}, 2);  // 100..200 px, drawn after 1
            rw::GameObject* upper = scene.CreateGameObject("Upper");
            upper->AddComponent<rw::Canvas>()->sortingOrder = 5;
            addButton(upper->transform(), {800, -800}, 3);  // 300..500 px
        });
        rw::SceneManager::LoadScene("buttons");
        app.SetInputSource(std::make_unique<ScriptedPointer>(&script));
        // The load takes effect in this frame, so the buttons exist before the first queued state
        // is polled.
        app.Tick(1.0f / 60);
    }
    void Play(std::initializer_list<rw::PointerState> frames) {
        for (const auto& f : frames)
            script.push_back(f);
        // One frame for each state leaves the queue empty again, so a test can call Play several
        // times.
        app.RunFrames(static_cast<int>(frames.size()));
    }

    std::shared_ptr<Clicks> clicks = std::make_shared<Clicks>();
    // Must stay above `app`: members are destroyed in reverse order, and the input source that
    // `app` owns points at this queue.
    std::deque<rw::PointerState> script;
    rw::Application app;
};

TEST_F(ButtonTest, PressAndReleaseOnAButtonClickItOnce) {
    Play({Press({70, 70}), Release({72, 68})});
    EXPECT_EQ(clicks->log, std::vector<int>{1});
}

TEST_F(ButtonTest, ReleasingElsewhereOrPressingElsewhereDoesNotClick) {
    Play({Press({70, 70}), Release({400, 900})});
    // The reverse case: the release is on button 1, but the press was not.
    Play({Press({400, 900}), Release({70, 70})});
    EXPECT_TRUE(clicks->log.empty());
}

TEST_F(ButtonTest, WhereButtonsOverlapTheTopmostTakesTheClick) {
    Play({Press({120, 120}), Release({120, 120})});  // over 1 and 2: 2 is drawn later
    EXPECT_EQ(clicks->log, std::vector<int>{2});
}

TEST_F(ButtonTest, HiddenCanvasesAndDisabledButtonsTakeNoClick) {
    rw::Scene* scene = rw::SceneManager::GetActiveScene();
    scene->Find("Upper")->SetActive(false);
    Play({Press({400, 400}), Release({400, 400})});
    scene->Find("Upper")->SetActive(true);
    auto buttons = scene->FindObjectsOfType<rw::Button>();
    buttons[0]->interactable = false;
    // Only button 1 lies under this point, as button 2 begins at 100 px, so no other button could
    // take the click.
    Play({Press({60, 60}), Release({60, 60})});
    EXPECT_TRUE(clicks->log.empty());
    // Same point as the first press, now with the canvas shown again: it was the hiding that kept
    // button 3 silent.
    Play({Press({400, 400}), Release({400, 400})});
    EXPECT_EQ(clicks->log, std::vector<int>{3});
}

TEST(ClickEventTest, ActionsRunInOrderAndOnesAddedDuringAClickWaitForTheNext) {
    rw::ClickEvent e;
    std::vector<int> log;
    e.AddListener([&] {
        log.push_back(1);
        // Adds to the event while it is being invoked, so the call in progress must not pick up
        // the new action.
        e.AddListener([&] { log.push_back(3); });
    });
    e.AddListener([&] { log.push_back(2); });
    e.Invoke();
    EXPECT_EQ(log, (std::vector<int>{1, 2}));
    // Also removes the action added during the first call before it has had a turn, so the log
    // stays at two entries.
    e.RemoveAllListeners();
    e.Invoke();
    EXPECT_EQ(log.size(), 2u);
}

}  // namespace
