#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/app/Application.h"
#include "engine/audio/Audio.h"
#include "engine/core/EngineContext.h"
#include "engine/core/Handle.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/device/KeyValueStore.h"
#include "engine/input/Pointer.h"
#include "support/RecordingAudioDevice.h"

namespace {

// What a context holds, filled in: a scene with an object, a resource, a stored value, a pointer, a clock
// that has run, a screen and a generator that has drawn.
struct Filled {
    rw::Ref<rw::GameObject> object;
    float draw = 0;
};

Filled FillCurrentContext() {
    Filled filled;
    rw::SceneManager::Register("filled",
                               [&filled](rw::Scene& scene) { filled.object = scene.CreateGameObject(); });
    rw::SceneManager::LoadScene("filled");
    rw::SceneManager::ApplyPendingLoad();
    rw::Resources::Register<std::string>("Texts/Greeting", std::make_shared<const std::string>("hello"));
    rw::Device::Store().SetInt("Level", 7);
    rw::PointerState pointer;
    pointer.down = true;
    rw::Input::SetFrameState(pointer);
    rw::Time::time = 12.5;
    rw::Time::timeScale = 0.5f;
    ++rw::Time::frameCount;
    rw::Screen::width = 100;
    rw::Random::Seed(99);
    rw::Random::Value();
    filled.draw = rw::Random::Value();
    return filled;
}

// Two contexts made one after the other share nothing: the second starts as a fresh process would.
TEST(EngineContext, OneMadeAfterAnotherSharesNothingWithIt) {
    rw::ObjectId firstObject;
    {
        const rw::EngineContext first;
        const Filled filled = FillCurrentContext();
        ASSERT_TRUE(filled.object);
        firstObject = filled.object.Id();
        EXPECT_EQ(rw::ObjectRegistry::LiveCount(), 1);
    }
    const rw::EngineContext second;
    EXPECT_EQ(rw::ObjectRegistry::LiveCount(), 0);
    EXPECT_EQ(rw::ObjectRegistry::Find(firstObject), nullptr);
    EXPECT_EQ(rw::SceneManager::GetActiveScene(), nullptr);
    EXPECT_FALSE(rw::SceneManager::IsRegistered("filled"));
    EXPECT_EQ(rw::SceneManager::loadCount(), 0);
    EXPECT_EQ(rw::Resources::Load<std::string>("Texts/Greeting"), nullptr);
    EXPECT_EQ(rw::Device::Store().GetInt("Level", -1), -1);
    EXPECT_FALSE(rw::Input::GetPointer());
    EXPECT_EQ(rw::Time::time, 0.0);
    EXPECT_EQ(rw::Time::timeScale, 1.0f);
    EXPECT_EQ(rw::Time::frameCount, 0);
    EXPECT_EQ(rw::Screen::width, 540);
    // The generator starts at its default seed, not where the first context's draws left it.
    const float fresh = rw::Random::Value();
    {
        const rw::EngineContext third;
        EXPECT_EQ(rw::Random::Value(), fresh);
    }
}

// A context made inside another is current while it lives; the outer one is untouched and current again
// when it ends.
TEST(EngineContext, AnInnerOneLeavesTheOuterAsItWas) {
    const rw::EngineContext outer;
    const Filled filled = FillCurrentContext();
    {
        const rw::EngineContext inner;
        EXPECT_EQ(&rw::EngineContext::Current(), &inner);
        FillCurrentContext();
        EXPECT_EQ(rw::ObjectRegistry::LiveCount(), 1);
    }
    EXPECT_EQ(&rw::EngineContext::Current(), &outer);
    EXPECT_TRUE(filled.object);
    EXPECT_EQ(rw::Time::time, 12.5);
    EXPECT_EQ(rw::Device::Store().GetInt("Level", 0), 7);
    EXPECT_EQ(rw::Random::Value(), [] {
        rw::EngineContext probe;
        rw::Random::Seed(99);
        rw::Random::Value();
        rw::Random::Value();
        return rw::Random::Value();
    }());
}

// An application without a context given owns one: current while the application lives, gone with it.
TEST(EngineContext, AnApplicationOwnsItsOwn) {
    const rw::EngineContext before;
    {
        rw::Application app;
        EXPECT_EQ(&rw::EngineContext::Current(), &app.context());
        EXPECT_NE(&app.context(), &before);
        rw::Time::timeScale = 2.0f;
        app.Tick(0.25f);
        EXPECT_EQ(rw::Time::time, 0.5);
    }
    EXPECT_EQ(&rw::EngineContext::Current(), &before);
    EXPECT_EQ(rw::Time::time, 0.0);
}

// What a scene's components reach while it is torn down with its context: other objects through handles,
// the stored values, the sound output.
struct Farewell : rw::Component {
    rw::Ref<rw::GameObject> other;
    static inline int heard = 0;
    static inline bool otherFound = false, storeRead = false;
    void OnDestroy() override {
        ++heard;
        otherFound = other.Get() != nullptr;
        storeRead = rw::Device::Store().GetInt("Level", 0) == 7;
        rw::Audio::Output().PlayOneShot(nullptr, 1.0f, 0.0f);
    }
};

void LoadFarewellScene() {
    rw::Device::Store().SetInt("Level", 7);
    rw::Audio::SetOutput(std::make_unique<rw::RecordingAudioDevice>());
    rw::SceneManager::Register("farewell", [](rw::Scene& scene) {
        rw::GameObject* other = scene.CreateGameObject("other");
        scene.CreateGameObject("leaving")->AddComponent<Farewell>()->other = other;
    });
    rw::SceneManager::LoadScene("farewell");
    rw::SceneManager::ApplyPendingLoad();
}

// A context that ends with a scene still loaded ends the scene first, while the registry, the store and
// the sound output are still there (the sanitizer build would see any use of what had gone).
TEST(EngineContext, EndingWithALiveSceneEndsTheSceneFirst) {
    Farewell::heard = 0;
    {
        const rw::EngineContext context;
        LoadFarewellScene();
        ASSERT_NE(rw::SceneManager::GetActiveScene(), nullptr);
    }
    EXPECT_EQ(Farewell::heard, 1);
    EXPECT_TRUE(Farewell::otherFound);
    EXPECT_TRUE(Farewell::storeRead);
}

// The program leaving with exit() while its application lives (as when the display goes away under a
// window) ends cleanly: the application's context is not torn down behind its back by the process's
// static destructors.
TEST(EngineContextDeathTest, LeavingWithAnApplicationAliveExitsCleanly) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            rw::Application app;
            LoadFarewellScene();
            app.Tick(1.0f / 60.0f);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
