/*
 * Drives scenes through a headless host and checks what their components and objects do. Small
 * components write their callbacks into a log or a counter that belongs to the test or is static,
 * so the record can still be read after the scene that made it has changed or gone. The usual path
 * is to load a scene with a build function, run a number of frames, change something between them,
 * and compare the record with an exact order. The load runs a frame of its own, so callbacks are
 * already logged before the first explicit `Frames` call. Later tests cover searching the
 * hierarchy, prefabs, switching scenes and cloning.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "support/HeadlessApp.h"

namespace {

// Writes each callback it receives into a shared log as "<name>.<callback>".
struct Logger : rw::Component {
    // Not owned, and used without a null check from Awake on, so it must be set before the build
    // that adds the component ends.
    std::vector<std::string>* log = nullptr;
    // The prefix of each entry; set after AddComponent like the log, and readable in Awake only
    // because Awake waits for the build.
    std::string id;
    void Awake() override { log->push_back(id + ".Awake"); }
    void Start() override { log->push_back(id + ".Start"); }
    void Update() override { log->push_back(id + ".Update"); }
    void FixedUpdate() override { log->push_back(id + ".Fixed"); }
};

// Builds a logged object from its Start, the way a board builds its tiles when the scene starts.
struct Builder : rw::Component {
    std::vector<std::string>* log = nullptr;
    void Start() override {
        log->push_back("builder.Start");
        // Holds back the tile's Awake until the scope closes at the end of this Start; without it
        // Awake could run inside AddComponent, while `log` is still null.
        rw::Scene::BuildScope scope(scene());
        auto* l = scene().CreateGameObject("tile")->AddComponent<Logger>();
        l->log = log;
        l->id = "tile";
    }
};

TEST(Scene, AwakeWaitsForTheWholeBuildThenStartAndUpdateRunInCreationOrder) {
    HeadlessApp host;
    std::vector<std::string> log;
    host.Load("s", [&](rw::Scene& scene) {
        // Fields are set after AddComponent: Awake must still see them.
        auto* b = scene.CreateGameObject("b")->AddComponent<Logger>();
        auto* a = scene.CreateGameObject("a")->AddComponent<Logger>();
        // Both share one log, so the order between the two components shows as well as the order
        // within each.
        b->log = a->log = &log;
        b->id = "board";
        a->id = "spawner";
    });
    // The frame time adds up: 1/60 + 1/60 is about 0.033 s, enough for one step of 0.02 s, with
    // about 0.013 s left over. That is why the expected log has two updates of each component but
    // one fixed step, placed before the second update.
    host.Frames(1);
    // The load frame (1/60 s) holds no 0.02 s fixed step; the next frame holds one.
    const std::vector<std::string> expected = {
        "board.Awake",    "spawner.Awake", "board.Start",   "spawner.Start", "board.Update",
        "spawner.Update", "board.Fixed",   "spawner.Fixed", "board.Update",  "spawner.Update"};
    EXPECT_EQ(log, expected);
}

// Only the frame run by the load is looked at, so the whole sequence below belongs to a single
// start pass and the update after it.
TEST(Scene, ComponentsCreatedByAStartStartInTheSamePassBeforeAnyUpdate) {
    HeadlessApp host;
    std::vector<std::string> log;
    host.Load("s", [&](rw::Scene& scene) {
        scene.CreateGameObject("board")->AddComponent<Builder>()->log = &log;
        auto* spawner = scene.CreateGameObject("spawner")->AddComponent<Logger>();
        spawner->log = &log;
        spawner->id = "spawner";
    });
    // The tile's Awake comes before "spawner.Start" because its build scope closes inside the
    // builder's Start. Its own Start comes after the spawner's, since the tile was created later
    // than the spawner.
    const std::vector<std::string> expected = {"spawner.Awake", "builder.Start", "tile.Awake",
                                               "spawner.Start", "tile.Start",    "spawner.Update",
                                               "tile.Update"};
    EXPECT_EQ(log, expected);
}

TEST(Scene, InactiveObjectsAreSkippedAndStartWhenActivated) {
    HeadlessApp host;
    std::vector<std::string> log;
    rw::GameObject* parent = nullptr;
    host.Load("s", [&](rw::Scene& scene) {
        parent = scene.CreateGameObject("parent");
        auto* l = scene.CreateGameObject("child", &parent->transform())->AddComponent<Logger>();
        l->log = &log;
        l->id = "c";
        // Hides the parent, not the child that carries the logger: the child must be held back by
        // an inactive ancestor. Awake still runs, as the single entry checked below shows.
        parent->SetActive(false);
    });
    host.Frames(3);
    EXPECT_EQ(log, std::vector<std::string>{"c.Awake"});
    parent->SetActive(true);
    host.Frames(1);
    // Guards the index below. The exact size is left open because updates and fixed steps follow
    // the Start in the same log.
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log[1], "c.Start");
}

// A component waiting under a hidden object starts once it is moved under a shown one, and not before,
// however often other objects are hidden and shown meanwhile.
TEST(Scene, AComponentUnderAHiddenObjectStartsWhenMovedUnderAShownOne) {
    HeadlessApp host;
    std::vector<std::string> log;
    rw::GameObject* hidden = nullptr;
    rw::GameObject* shown = nullptr;
    rw::GameObject* other = nullptr;
    rw::GameObject* child = nullptr;
    host.Load("s", [&](rw::Scene& scene) {
        hidden = scene.CreateGameObject("hidden");
        hidden->SetActive(false);
        shown = scene.CreateGameObject("shown");
        other = scene.CreateGameObject("other");
        child = scene.CreateGameObject("child", &hidden->transform());
        auto* l = scene.CreateGameObject("grandchild", &child->transform())->AddComponent<Logger>();
        l->log = &log;
        l->id = "g";
    });
    host.Frames(2);
    // Hiding and showing an unrelated object must not start the waiting grandchild, whose ancestor
    // is still hidden.
    other->SetActive(false);
    other->SetActive(true);
    // For a moment the grandchild has only active ancestors, but no frame runs before `other` is
    // hidden again. Starting therefore depends on the state when a pass runs, not on having been
    // active at some point between two frames.
    child->transform().SetParent(&other->transform());
    other->SetActive(false);  // hidden again before a pass saw it
    host.Frames(2);
    EXPECT_EQ(log, std::vector<std::string>{"g.Awake"});
    child->transform().SetParent(&shown->transform());
    host.Frames(1);
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[1], "g.Start");
}

// Components left waiting (inactive objects, disabled components) stay in creation order among the ones
// started around them, each starts once when it can, and what its Start makes starts in that pass.
TEST(Scene, WaitingComponentsStartOnceEachInCreationOrderWhenTheyCan) {
    HeadlessApp host;
    std::vector<std::string> log;
    rw::GameObject* first = nullptr;
    rw::GameObject* builder = nullptr;
    Logger* disabled = nullptr;
    host.Load("s", [&](rw::Scene& scene) {
        // Makes one object with one logger, both under the same id, so the order of the calls
        // below is the creation order the test expects.
        auto logger = [&](const char* id) {
            auto* l = scene.CreateGameObject(id)->AddComponent<Logger>();
            l->log = &log;
            l->id = id;
            return l;
        };
        first = &logger("first")->gameObject();
        first->SetActive(false);
        logger("a");
        disabled = logger("disabled");
        // The second way of waiting: the object stays active and only the component is off, unlike
        // `first` and `builder`, whose objects are inactive.
        disabled->enabled = false;
        builder = scene.CreateGameObject("builder");
        builder->AddComponent<Builder>()->log = &log;
        builder->SetActive(false);
        logger("b");
    });
    // Reduces the log to the ids that started, in order, then empties it, so each call reports
    // only what happened since the call before. The suffix ".Start" has 6 characters:
    // "first.Start" has 11, which leaves the 5 of "first".
    auto starts = [&] {
        std::vector<std::string> seen;
        for (const std::string& entry : log) {
            if (entry.ends_with(".Start")) seen.push_back(entry.substr(0, entry.size() - 6));
        }
        log.clear();
        return seen;
    };
    host.Frames(2);
    EXPECT_EQ(starts(), (std::vector<std::string>{"a", "b"}));
    // The builder is released before the disabled logger, yet the logger is expected to start
    // first: creation order decides, not the order in which they became able to start.
    builder->SetActive(true);
    disabled->enabled = true;
    host.Frames(1);
    // The tile is made by the builder's Start during this very pass and still starts in it, last
    // because it is the newest.
    EXPECT_EQ(starts(), (std::vector<std::string>{"disabled", "builder", "tile"}));
    first->SetActive(true);
    // Three frames rather than one, so that a Start repeated in a later frame would show up as a
    // second entry.
    host.Frames(3);
    EXPECT_EQ(starts(), std::vector<std::string>{"first"});
}

// Overrides nothing, so it has no passes to run and no way to be copied; the tests below rely on
// both.
struct Plain : rw::Component {};

// On its first Update (or FixedUpdate), makes a new logged object, destroys one logged object and disables
// another: what the frame loop does with each is seen in the log.
struct Meddler : rw::Component {
    std::vector<std::string>* log = nullptr;
    Logger* victim = nullptr;
    Logger* sleeper = nullptr;
    bool inFixed = false;
    bool done = false;
    // Does its work once, however many passes call it. The build scope is needed because the new
    // logger's Awake writes through `log`, which is set only after AddComponent. `victim` and
    // `sleeper` must be set before the first pass that gets here.
    void Meddle() {
        if (done) return;
        done = true;
        rw::Scene::BuildScope scope(scene());
        auto* late = scene().CreateGameObject("late")->AddComponent<Logger>();
        late->log = log;
        late->id = "late";
        rw::Destroy(&victim->gameObject());
        sleeper->enabled = false;
    }
    void Update() override {
        if (!inFixed) Meddle();
    }
    void FixedUpdate() override {
        if (inFixed) Meddle();
    }
};

// Components without an Update or FixedUpdate of their own are dropped from the frame loop's passes; the
// others keep their creation order, whatever a pass creates, destroys or disables on the way.
TEST(Scene, PassesKeepCreationOrderAsComponentsComeGoAndPause) {
    // The same changes are made from inside each kind of pass, and only entries of that kind are
    // compared.
    for (const bool inFixed : {false, true}) {
        SCOPED_TRACE(inFixed ? "changes made in a fixed step" : "changes made in an update");
        const std::string pass = inFixed ? ".Fixed" : ".Update";
        HeadlessApp host;
        host.frame = 0.02f;  // one fixed step a frame
        std::vector<std::string> log;
        Logger* sleeper = nullptr;
        host.Load("s", [&](rw::Scene& scene) {
            auto logger = [&](const char* id) {
                scene.CreateGameObject("plain")->AddComponent<Plain>();
                auto* l = scene.CreateGameObject(id)->AddComponent<Logger>();
                l->log = &log;
                l->id = id;
                return l;
            };
            logger("a");
            // Created before its victim and sleeper, so when it acts, the turns of both in that
            // pass are still to come.
            auto* meddler = scene.CreateGameObject("meddler")->AddComponent<Meddler>();
            meddler->log = &log;
            meddler->inFixed = inFixed;
            meddler->victim = logger("victim");
            meddler->sleeper = sleeper = logger("sleeper");
            logger("z");
        });
        // Picks out the ids logged by the pass under test and empties the log. The size check
        // comes first because the subtraction is unsigned and would wrap round for an entry
        // shorter than the suffix. With ".Update" (7 characters), "late.Update" (11) gives "late",
        // while "a.Awake" (7) is passed over.
        auto passes = [&] {
            std::vector<std::string> seen;
            for (const std::string& entry : log) {
                if (entry.size() > pass.size() &&
                    entry.compare(entry.size() - pass.size(), pass.size(), pass) == 0)
                    seen.push_back(entry.substr(0, entry.size() - pass.size()));
            }
            log.clear();
            return seen;
        };
        host.Frames(1);
        // Throws away everything up to and including the frame in which the changes are made; the
        // comparisons below look at whole frames after them.
        passes();
        host.Frames(1);
        EXPECT_EQ(passes(), (std::vector<std::string>{"a", "z", "late"}));
        sleeper->enabled = true;
        host.Frames(1);
        // The sleeper returns to its creation place between "a" and "z" instead of joining at the
        // end, and "late" stays last.
        EXPECT_EQ(passes(), (std::vector<std::string>{"a", "sleeper", "z", "late"}));
    }
}

TEST(Scene, SearchFollowsHierarchyOrder) {
    HeadlessApp host;
    rw::Scene& scene = host.Load("s", [](rw::Scene&) {});
    rw::GameObject* first = scene.CreateGameObject("first");
    rw::GameObject* deep = scene.CreateGameObject("deep", &first->transform());
    rw::GameObject* second = scene.CreateGameObject("second");
    auto* inDeep = deep->AddComponent<Plain>();
    auto* inSecond = second->AddComponent<Plain>();

    EXPECT_EQ(scene.FindObjectOfType<Plain>(), inDeep);
    EXPECT_EQ(scene.FindObjectsOfType<Plain>(), (std::vector<Plain*>{inDeep, inSecond}));
    // The search from `first` reaches its child, while GetComponent on the next line looks at the
    // object alone. GetComponentInParent counts the object it starts from, so `deep` finds its own
    // component.
    EXPECT_EQ(first->GetComponentInChildren<Plain>(), inDeep);
    EXPECT_EQ(first->GetComponent<Plain>(), nullptr);
    EXPECT_EQ(deep->GetComponentInParent<Plain>(), inDeep);
    EXPECT_EQ(scene.Find("second"), second);
    EXPECT_EQ(scene.Find("missing"), nullptr);

    // By default a search passes over inactive objects, so the next match in order is returned;
    // passing true brings them back in.
    deep->SetActive(false);
    EXPECT_EQ(scene.FindObjectOfType<Plain>(), inSecond);
    EXPECT_EQ(scene.FindObjectOfType<Plain>(true), inDeep);
}

TEST(Scene, InstantiateFromPrefabByPath) {
    HeadlessApp host;
    // A prefab is a function that builds its objects in the given scene and returns the root, so
    // each Instantiate runs it again and makes a new tree.
    rw::Resources::Register<rw::Prefab>(
        "Prefabs/Test/Cup", std::make_shared<rw::Prefab>(rw::Prefab{[](rw::Scene& s) {
            rw::GameObject* root = s.CreateGameObject("Cup");
            s.CreateGameObject("Rim", &root->transform())->transform().localPosition = {0, 1, 0};
            return root;
        }}));
    rw::Scene& scene = host.Load("s", [](rw::Scene&) {});
    rw::GameObject* holder = scene.CreateGameObject("holder");
    // The offset tells local placement from world placement: under this holder, a root left at its
    // local origin stands at x = 10.
    holder->transform().localPosition = {10, 0, 0};

    auto prefab = rw::Resources::Load<rw::Prefab>("Prefabs/Test/Cup");
    ASSERT_TRUE(prefab);
    // A path that was never registered gives null from the resources and from both path forms of
    // Instantiate, with a parent or with a position.
    EXPECT_EQ(rw::Resources::Load<rw::Prefab>("Prefabs/Test/Missing"), nullptr);
    EXPECT_EQ(scene.Instantiate("Prefabs/Test/Missing", &holder->transform()), nullptr);
    EXPECT_EQ(scene.Instantiate("Prefabs/Test/Missing", {0, 0, 0}, rw::Quat(1, 0, 0, 0)), nullptr);
    EXPECT_EQ(scene.Instantiate("Prefabs/Test/Cup")->name, "Cup");

    rw::GameObject* local = scene.Instantiate(*prefab, &holder->transform());
    EXPECT_EQ(local->transform().parent(), &holder->transform());
    EXPECT_FLOAT_EQ(local->transform().position().x, 10.0f);

    rw::GameObject* placed =
        scene.Instantiate(*prefab, {3, 4, 0}, rw::math::FromEuler({0, 0, 90}), &holder->transform());
    // The position given is a world position: the cup stands at x = 3 although its parent is at
    // 10, so its local x has to be -7.
    EXPECT_NEAR(placed->transform().position().x, 3.0f, 1e-5f);
    EXPECT_NEAR(placed->transform().position().y, 4.0f, 1e-5f);
    // The child sits one unit "up" the rotated cup: along -x after a quarter turn about z.
    const rw::Vec3 rim = placed->transform().GetChild(0)->position();
    EXPECT_NEAR(rim.x, 2.0f, 1e-5f);
    EXPECT_NEAR(rim.y, 4.0f, 1e-5f);
}

struct Reloader : rw::Component {
    // Static because the scene's build function keeps no pointer to the component; tests must
    // reset it before use.
    static inline int starts = 0;
    void Start() override { ++starts; }
};

TEST(SceneManager, SwitchHappensAtTheStartOfTheNextFrameAndDestroysTheOldScene) {
    HeadlessApp host;
    rw::Ref<rw::GameObject> inFirst;
    host.Load("first", [&](rw::Scene& s) { inFirst = s.CreateGameObject("x"); });
    rw::SceneManager::Register("second",
                               [](rw::Scene& s) { s.CreateGameObject("y")->AddComponent<Reloader>(); });

    Reloader::starts = 0;
    // Only records the request. The active name and the handle into the old scene stay valid until
    // the next frame begins, which the checks before `Frames` pin down.
    EXPECT_TRUE(rw::SceneManager::LoadScene("second"));
    EXPECT_EQ(rw::SceneManager::ActiveSceneName(), "first");
    EXPECT_TRUE(inFirst);
    host.Frames(1);
    EXPECT_EQ(rw::SceneManager::ActiveSceneName(), "second");
    EXPECT_FALSE(inFirst);
    EXPECT_EQ(Reloader::starts, 1);

    // An unknown name is refused with false, and the following frame must leave the current scene
    // in place.
    EXPECT_FALSE(rw::SceneManager::LoadScene("nowhere"));
    host.Frames(1);
    EXPECT_EQ(rw::SceneManager::ActiveSceneName(), "second");
}

// Tearing a scene down calls OnDestroy on everything; a handler that spawns objects (an effect where a
// ball was) must not break the teardown, and what it spawns is told it goes too.
struct Spawner : rw::Component {
    // Static so that the count outlives the scene being torn down.
    static inline int spawnedDestroyed = 0;
    struct Spawned : rw::Component {
        void OnDestroy() override { ++spawnedDestroyed; }
    };
    void OnDestroy() override {
        // What is spawned creates nothing in its own OnDestroy, so the teardown comes to an end.
        for (int i = 0; i < 40; ++i)
            scene().CreateGameObject("effect")->AddComponent<Spawned>();
    }
};

TEST(SceneManager, OnDestroyMaySpawnWhileTheOldSceneIsTornDown) {
    HeadlessApp host;
    host.Load("first", [](rw::Scene& s) {
        for (int i = 0; i < 3; ++i)
            s.CreateGameObject("ball")->AddComponent<Spawner>();
    });
    rw::SceneManager::Register("second", [](rw::Scene&) {});
    Spawner::spawnedDestroyed = 0;
    rw::SceneManager::LoadScene("second");
    host.Frames(1);
    EXPECT_EQ(rw::SceneManager::ActiveSceneName(), "second");
    // 3 balls spawn 40 objects each, which makes 120. A smaller count would mean some were never
    // told, a larger one that some were told twice.
    EXPECT_EQ(Spawner::spawnedDestroyed, 120);
}

// A component that can be copied, with a field and a handle.
struct Tagged : rw::Component {
    int value = 0;
    rw::Ref<rw::GameObject> target;
    int awoken = 0;
    void Awake() override { ++awoken; }
    // The copy constructor carries over the fields, the enabled flag and the awake count as they
    // stand; the test below checks that the identity is not shared.
    std::unique_ptr<rw::Component> CloneComponent() const override { return std::make_unique<Tagged>(*this); }
};

TEST(SceneClone, CopiesTheTreeWithItsCopyableComponentsAsTheyAreNow) {
    HeadlessApp host;
    rw::Scene& scene = host.Load("s", [](rw::Scene&) {});
    rw::GameObject* holder = scene.CreateGameObject("holder");
    rw::GameObject* original = scene.CreateGameObject("icon", &holder->transform());
    original->tag = "Diamond";
    original->transform().localPosition = {1, 2, 3};
    original->transform().localScale = rw::Vec3(2.0f);
    auto* tagged = original->AddComponent<Tagged>();
    tagged->value = 7;
    // Points outside the tree being cloned, so the copy must name the very same object.
    tagged->target = holder;
    tagged->enabled = false;
    original->AddComponent<Plain>();
    rw::GameObject* child = scene.CreateGameObject("shine", &original->transform());
    child->SetActive(false);
    child->AddComponent<Tagged>()->value = 9;

    rw::GameObject* copy = scene.Clone(*original);
    ASSERT_NE(copy, original);
    EXPECT_EQ(copy->transform().parent(), nullptr) << "at the root";
    EXPECT_EQ(copy->name, "icon");
    EXPECT_EQ(copy->tag, "Diamond");
    EXPECT_EQ(copy->transform().localPosition, rw::Vec3(1, 2, 3));
    EXPECT_EQ(copy->transform().localScale, rw::Vec3(2.0f));
    auto* copied = copy->GetComponent<Tagged>();
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied->Id(), tagged->Id()) << "an identity of its own";
    EXPECT_EQ(copied->value, 7);
    EXPECT_FALSE(copied->enabled);
    EXPECT_EQ(copied->target.Get(), holder) << "handles keep naming what they named";
    // The count is copied along with the other fields before the copy's own Awake adds one: an
    // original at 1 gives a copy at 2.
    EXPECT_EQ(copied->awoken, tagged->awoken + 1) << "the copy awakes on its own";
    EXPECT_EQ(copy->GetComponent<Plain>(), nullptr);
    ASSERT_EQ(copy->transform().childCount(), 1);
    rw::GameObject& copiedChild = copy->transform().GetChild(0)->gameObject();
    EXPECT_FALSE(copiedChild.activeSelf());
    EXPECT_EQ(copiedChild.GetComponent<Tagged>()->value, 9);
    EXPECT_EQ(original->transform().childCount(), 1) << "the original is untouched";

    // Placed under a parent at a world point; a copy put inside its own original is not copied again.
    rw::GameObject* inside = scene.Clone(*original, {10, 20, 0}, rw::Quat(1, 0, 0, 0), &child->transform());
    EXPECT_EQ(inside->transform().parent(), &child->transform());
    EXPECT_NEAR(inside->transform().position().x, 10.0f, 1e-4f);
    EXPECT_NEAR(inside->transform().position().y, 20.0f, 1e-4f);
    EXPECT_EQ(inside->transform().childCount(), 1);
    // The original's child now holds the copy, but the copy's version of that child holds nothing.
    // Had the walk taken in the object it was adding, it would have kept finding new children to
    // copy.
    EXPECT_EQ(inside->transform().GetChild(0)->childCount(), 0);

    // Copies are destroyed like any object.
    scene.Destroy(copy);
    host.Frames(1);
    // The copy placed inside also bears this name, but it lies below the original and so comes
    // after it in hierarchy order.
    EXPECT_EQ(scene.Find("icon"), original);
}

}  // namespace
