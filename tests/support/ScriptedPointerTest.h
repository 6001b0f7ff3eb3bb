#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Screen.h"
#include "engine/input/ScriptedInput.h"
#include "support/HeadlessApp.h"

// Base of test fixtures that drive a headless engine with a scripted pointer on a 540 x 960 screen.
class ScriptedPointerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        rw::Screen::width = 540;
        rw::Screen::height = 960;
        auto owned = std::make_unique<rw::ScriptedInput>();
        input = owned.get();
        host.app.SetInputSource(std::move(owned));
    }
    // Runs frames until the script is played out, then one more for its last event's effects.
    void Play() {
        while (!input->Done())
            host.Frames(1);
        host.Frames(1);
    }

    HeadlessApp host;
    rw::ScriptedInput* input = nullptr;
};
