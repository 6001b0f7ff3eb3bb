#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/DrawList.h"
#include "engine/render/FrameContext.h"

namespace {

// World positions worked out while a frame is drawn (parents' matrices kept from one object to the next)
// must be bit for bit those of Transform::position, whatever the order objects come in.
TEST(FrameContextTest, WorldPositionsAreThoseOfTheTransformsWhateverTheOrder) {
    rw::Scene scene{"positions"};
    auto make = [&](rw::Transform* parent, rw::Vec3 at, rw::Vec3 degrees, rw::Vec3 scale) {
        rw::Transform& t = scene.CreateGameObject("o", parent)->transform();
        t.localPosition = at;
        t.SetLocalEulerAngles(degrees);
        t.localScale = scale;
        return &t;
    };
    // Two roots with balls and rims under them, and a deeper chain: awkward values, so that multiplying
    // the matrices in another order would round differently.
    std::vector<rw::Transform*> all;
    for (int r = 0; r < 2; ++r) {
        rw::Transform* root =
            make(nullptr, {0.37f * r + 0.1f, -1.3f, 0.21f}, {0, 0, 17.0f + 9 * r}, {1.1f, 0.93f, 1.0f});
        all.push_back(root);
        for (int b = 0; b < 3; ++b) {
            rw::Transform* ball =
                make(root, {0.731f * b, 1.917f - b, 0.0f}, {0, 0, 33.3f * b}, rw::Vec3(0.29f));
            rw::Transform* rim = make(ball, {0, 0, -0.01f}, {0, 0, 0}, rw::Vec3(1.16f));
            all.push_back(ball);
            all.push_back(rim);
        }
    }
    rw::Transform* deep = all[1];
    for (int d = 0; d < 3; ++d) {
        deep = make(deep, {0.3f, 0.7f, 0.01f}, {-20.0f * d, 0, 11.0f}, {1.3f, 0.7f, 1.0f});
        all.push_back(deep);
    }
    // In creation order, backwards, and strided: every way the kept matrices can go stale.
    std::vector<rw::Transform*> order = all;
    order.insert(order.end(), all.rbegin(), all.rend());
    for (size_t k = 0; k < all.size(); ++k)
        order.push_back(all[(k * 5) % all.size()]);
    rw::DrawList list;
    rw::FrameContext frame{list};
    for (const rw::Transform* t : order) {
        const rw::Vec3 expected = t->position();
        const rw::Vec3 got = frame.WorldPosition(*t);
        EXPECT_EQ(got.x, expected.x);
        EXPECT_EQ(got.y, expected.y);
        EXPECT_EQ(got.z, expected.z);
    }
}

}  // namespace
