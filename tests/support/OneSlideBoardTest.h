#pragma once

#include <memory>

#include "engine/device/Device.h"
#include "support/BoardSceneTest.h"
#include "support/FullDiskStore.h"

// The level scene on one small step, with a store that can be made to refuse writes (`store->full`). The
// vertical piece must go left under the entry; going right first, it needs two slides.
class OneSlideBoardTest : public BoardSceneTest {
  public:
    static inline const Step STEP = {
        "W IN W W W",
        "F E  V E F",
        "W OUT W W W",
    };

  protected:
    void SetUp() override {
        BoardSceneTest::SetUp();
        auto owned = std::make_unique<FullDiskStore>();
        store = owned.get();
        rw::Device::SetStore(std::move(owned));
    }

    FullDiskStore* store = nullptr;
};
