/*
 * Checks that a handle resolves to its object or component while that lives and gives null
 * afterwards, and that Destroy works in two steps. The call marks the object and what hangs under
 * it; the removal comes with the frame, which is why these tests run host.Frames(1) before they
 * look for the result. Marker counts OnDestroy calls through a pointer to the test's own counter,
 * since the component is gone by the time the count is read.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "support/HeadlessApp.h"

namespace {

struct Marker : rw::Component {
    int* destroyed = nullptr;
    void OnDestroy() override {
        // The pointer may stay null, as in the tests that need just some component.
        if (destroyed) ++*destroyed;
    }
};

TEST(Handle, ResolvesWhileAliveAndStaysSafeAfterDestruction) {
    HeadlessApp host;
    rw::Scene& scene = host.Load("s", [](rw::Scene&) {});
    rw::GameObject* ball = scene.CreateGameObject("Ball");
    Marker* marker = ball->AddComponent<Marker>();
    rw::Ref<rw::GameObject> objectRef(ball);
    rw::Ref<Marker> componentRef(marker);
    // The handle to the base type is made from the typed one and must go empty together with it.
    rw::Ref<rw::Component> baseRef = componentRef;

    scene.Destroy(ball);
    // Destruction waits for the end of the frame: still reachable, but marked.
    ASSERT_TRUE(objectRef);
    EXPECT_TRUE(objectRef->IsDestroying());
    host.Frames(1);

    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(componentRef);
    EXPECT_FALSE(baseRef);
    EXPECT_EQ(objectRef.Get(), nullptr);
    EXPECT_TRUE(componentRef == nullptr);
}

TEST(Handle, ReusedSlotDoesNotResolveToTheNewObject) {
    HeadlessApp host;
    rw::Scene& scene = host.Load("s", [](rw::Scene&) {});
    rw::Ref<rw::GameObject> old(scene.CreateGameObject("old"));
    scene.Destroy(old.Get());
    host.Frames(1);
    // Freed slots are reused; the generation keeps the stale handle from seeing the newcomer.
    for (int i = 0; i < 8; ++i)
        scene.CreateGameObject("new");
    // Eight creations make it likely that the freed slot is taken again; a handle holding just a
    // slot number would then resolve to one of the new objects.
    EXPECT_FALSE(old);
    EXPECT_EQ(old.Get(), nullptr);
}

TEST(Handle, DefaultAndNullHandlesAreEmpty) {
    rw::Ref<rw::GameObject> none;
    rw::Ref<rw::GameObject> null(nullptr);
    EXPECT_FALSE(none);
    EXPECT_FALSE(null);
    // Casting an empty handle gives an empty one and needs no component to look at.
    EXPECT_FALSE(rw::RefCast<Marker>(rw::Ref<rw::Component>()));
}

TEST(Handle, ToATransformFollowsItsObject) {
    HeadlessApp host;
    rw::Scene& scene = host.Load("s", [](rw::Scene&) {});
    rw::GameObject* cup = scene.CreateGameObject("Cup");
    rw::GameObject* other = scene.CreateGameObject("Other");
    rw::Ref<rw::Transform> ref(&cup->transform());
    EXPECT_EQ(ref.Get(), &cup->transform());
    // Handles are equal by the object they name, and not because both transforms hold the same
    // values.
    EXPECT_FALSE(ref == rw::Ref<rw::Transform>(&other->transform()));
    EXPECT_FALSE(rw::Ref<rw::Transform>());

    scene.Destroy(cup);
    host.Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.Get(), nullptr);
}

TEST(Destroy, TakesChildrenAlongAndCallsOnDestroyOnceEach) {
    HeadlessApp host;
    rw::Scene& scene = host.Load("s", [](rw::Scene&) {});
    int destroyed = 0;
    rw::GameObject* parent = scene.CreateGameObject("parent");
    rw::GameObject* child = scene.CreateGameObject("child", &parent->transform());
    rw::GameObject* grandchild = scene.CreateGameObject("grandchild", &child->transform());
    for (rw::GameObject* o : {parent, child, grandchild})
        o->AddComponent<Marker>()->destroyed = &destroyed;
    rw::Ref<rw::GameObject> grandchildRef(grandchild);
    const int before = scene.objectCount();

    scene.Destroy(parent);
    scene.Destroy(parent);  // a second call is ignored
    // The child is already marked through its parent, so this call must not lead to a second
    // OnDestroy.
    scene.Destroy(child);
    host.Frames(1);

    EXPECT_EQ(destroyed, 3);
    EXPECT_FALSE(grandchildRef);
    EXPECT_EQ(scene.objectCount(), before - 3);
    EXPECT_TRUE(scene.roots().empty());
}

TEST(Destroy, ComponentAloneLeavesItsObject) {
    HeadlessApp host;
    rw::Scene& scene = host.Load("s", [](rw::Scene&) {});
    rw::GameObject* o = scene.CreateGameObject("o");
    rw::Ref<Marker> m(o->AddComponent<Marker>());
    scene.Destroy(m.Get());
    EXPECT_EQ(o->GetComponent<Marker>(), nullptr);  // hidden from searches at once
    host.Frames(1);
    EXPECT_FALSE(m);
    EXPECT_TRUE(rw::Ref<rw::GameObject>(o));
}

TEST(Destroy, AChildMovedOutAfterItsParentWasDestroyedStillGoes) {
    HeadlessApp host;
    rw::Scene& scene = host.Load("s", [](rw::Scene&) {});
    rw::GameObject* parent = scene.CreateGameObject("parent");
    rw::Ref<rw::GameObject> child(scene.CreateGameObject("child", &parent->transform()));
    scene.Destroy(parent);
    ASSERT_TRUE(child->IsDestroying());
    // The mark was set when the parent was destroyed, so leaving the parent before the frame ends
    // does not save the child.
    child->transform().SetParent(nullptr);
    host.Frames(1);
    EXPECT_FALSE(child);
    EXPECT_EQ(scene.objectCount(), 0);
}

// OnDestroy may build: add a component to its own object, or put a new child under it.
struct DyingBuilder : rw::Component {
    bool addComponent = false;
    bool addChild = false;
    void OnDestroy() override {
        // Sixteen additions make the object's set of components grow in the middle of its
        // teardown, where a pointer or iterator held into a growing list could go stale.
        for (int i = 0; addComponent && i < 16; ++i)
            gameObject().AddComponent<Marker>();
        if (addChild) scene().CreateGameObject("late", &transform());
        // Cleared so that a second call would build nothing more.
        addComponent = addChild = false;
    }
};

TEST(Destroy, WhatOnDestroyBuildsOnTheDyingObjectGoesWithIt) {
    for (const bool child : {false, true}) {
        HeadlessApp host;
        rw::Scene& scene = host.Load("s", [](rw::Scene&) {});
        rw::GameObject* o = scene.CreateGameObject("o");
        auto* builder = o->AddComponent<DyingBuilder>();
        builder->addComponent = !child;
        builder->addChild = child;
        o->AddComponent<Marker>();
        scene.Destroy(o);
        host.Frames(1);
        EXPECT_EQ(scene.objectCount(), 0) << "child " << child;
        EXPECT_TRUE(scene.roots().empty());
        // One more frame runs the loop over what the teardown left.
        host.Frames(1);
    }
}

}  // namespace
