#pragma once

#include <memory>

#include "content/screens/LevelScreens.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/device/MemoryKeyValueStore.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/DataState.h"
#include "support/ScriptedPointerTest.h"

// The game's own screens in a scene of their own (no board), on a fresh store, driven through the frame
// loop and a scripted pointer.
class ScreensTest : public ScriptedPointerTest {
  protected:
    void SetUp() override {
        ScriptedPointerTest::SetUp();
        DataState::Reset();
        rw::Device::SetStore(std::make_unique<rw::MemoryKeyValueStore>());
    }
    void TearDown() override { DataState::Reset(); }

    void Build(ThemeType theme = ThemeType::CLASSIC) {
        host.Load("Screens", [this, theme](rw::Scene& s) {
            s.CreateGameObject("Main Camera")->AddComponent<rw::Camera>();
            screens = BuildLevelScreens(s, theme);
        });
    }

    // The centre of an element on the screen, in pixels from the top-left corner.
    static rw::Vec2 CentreOf(const rw::GameObject& o) {
        rw::Vec2 c[4];
        o.GetComponent<rw::RectTransform>()->GetScreenCorners(c);
        return (c[0] + c[2]) * 0.5f;
    }

    LevelScreens screens;
};
