#pragma once

#include <memory>

#include "engine/device/Device.h"
#include "engine/device/MemoryKeyValueStore.h"
#include "game/DataState.h"
#include "support/RecordingAnalytics.h"
#include "support/ScriptedPointerTest.h"

// Base of fixtures that play game scenes: a fresh game state, an empty store in memory and recording
// analytics for every test, in the host's engine context, which ends with the test.
class FreshGameTest : public ScriptedPointerTest {
  protected:
    void SetUp() override {
        ScriptedPointerTest::SetUp();
        DataState::Reset();
        rw::Device::SetStore(std::make_unique<rw::MemoryKeyValueStore>());
        auto sink = std::make_unique<rw::RecordingAnalytics>();
        analytics = sink.get();
        rw::Device::SetAnalytics(std::move(sink));
    }
    void TearDown() override { DataState::Reset(); }

    rw::RecordingAnalytics* analytics = nullptr;
};
