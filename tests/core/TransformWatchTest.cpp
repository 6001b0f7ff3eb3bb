/*
 * Checks that a TransformWatch notices a change to a transform or to what is above it, and stays
 * quiet otherwise. A table of changes is run one by one, each on a fresh hierarchy. Take records
 * the present state, Unchanged compares against it, and a second Take must make the changed state
 * the new reference.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/TransformWatch.h"
#include "support/HeadlessApp.h"

namespace {

using rw::Transform;
using rw::Vec3;

// A tile under a row under a board, and a spare object to re-parent onto.
struct Nest {
    Transform* board;
    Transform* row;
    Transform* tile;
    Transform* spare;
};

Nest MakeNest(rw::Scene& scene) {
    Nest n;
    n.board = &scene.CreateGameObject("board")->transform();
    n.board->localPosition = {0, -10, 0};
    n.row = &scene.CreateGameObject("row", n.board)->transform();
    n.row->localPosition = {0, 2, 0};
    n.row->SetLocalEulerAngles({0, 0, 90});
    n.tile = &scene.CreateGameObject("tile", n.row)->transform();
    n.tile->localPosition = {1, 0, 0};
    n.spare = &scene.CreateGameObject("spare")->transform();
    return n;
}

TEST(TransformWatch, AnyChangeUpTheHierarchyIsSeenAndNothingElseIs) {
    struct Case {
        const char* change;
        std::function<void(Nest&)> apply;
    };
    // Each entry alters one thing in the tile or the chain above it. Negative zero equals 0.0f in
    // a float comparison, so the watch has to tell values apart more finely than == does.
    const Case cases[] = {
        {"own position", [](Nest& n) { n.tile->localPosition.z += 0.5f; }},
        {"own rotation",
         [](Nest& n) {
             n.tile->SetLocalEulerAngles({0, 0, 10});
         }},
        {"own scale", [](Nest& n) { n.tile->localScale.y = 2; }},
        {"parent position", [](Nest& n) { n.row->localPosition.x = 3; }},
        {"grandparent rotation",
         [](Nest& n) {
             n.board->SetLocalEulerAngles({0, 0, 45});
         }},
        {"grandparent scale",
         [](Nest& n) {
             n.board->localScale = {0.5f, 0.5f, 0.5f};
         }},
        {"a zero turning negative", [](Nest& n) { n.board->localPosition.x = -0.0f; }},
        {"a new parent with the same values",
         [](Nest& n) {
             // With the row's position and rotation copied, the tile and its direct parent look as
             // before; what differs is which parent it is, and that the board is no longer above.
             n.spare->localPosition = n.row->localPosition;
             n.spare->localRotation = n.row->localRotation;
             n.tile->SetParent(n.spare, false);
         }},
        {"a parent above the old root", [](Nest& n) { n.board->SetParent(n.spare, false); }},
        {"no parent any more", [](Nest& n) { n.tile->SetParent(nullptr, false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        HeadlessApp host;
        Nest n = MakeNest(host.Load("s", [](rw::Scene&) {}));
        rw::TransformWatch watch;
        EXPECT_FALSE(watch.Unchanged(*n.tile)) << "nothing taken yet";
        watch.Take(*n.tile);
        // Values read and written back as they were, and changes beside the hierarchy, are no change.
        n.row->localPosition = Vec3(n.row->localPosition);
        // The spare is not above the tile until a case puts it there, so moving it must not count.
        n.spare->localPosition.x = 7;
        EXPECT_TRUE(watch.Unchanged(*n.tile));

        c.apply(n);
        EXPECT_FALSE(watch.Unchanged(*n.tile));
        watch.Take(*n.tile);
        EXPECT_TRUE(watch.Unchanged(*n.tile));
    }
}

}  // namespace
