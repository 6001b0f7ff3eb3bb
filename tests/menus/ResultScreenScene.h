#pragma once

#include <memory>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/device/Device.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/DataState.h"
#include "menus/DiamondsReward.h"
#include "menus/LoseMenuManager.h"
#include "menus/WinMenuManager.h"
#include "support/FreshGameTest.h"

// A level scene cut down to the two result screens: the managers on an always-active object, a win canvas
// with the balance counter and its diamond icon at the top, three hidden stars with their bursts, and a
// lose canvas. A stub "Loading" scene shows where a tap leads. Fresh store and analytics per test.
class ResultScreenTest : public FreshGameTest {
  protected:
    void SetUp() override {
        FreshGameTest::SetUp();
        rw::SceneManager::Register("Loading", [](rw::Scene& s) { s.CreateGameObject("LoadingManager"); });
    }

    static rw::RectTransform* Rect(rw::GameObject* o, rw::Vec2 anchor, rw::Vec2 position, rw::Vec2 size) {
        auto* r = o->AddComponent<rw::RectTransform>();
        r->SetPoint(anchor, position, size);
        return r;
    }
    static rw::Text* Label(rw::Scene& s, rw::Transform* parent, rw::Vec2 anchor, rw::Vec2 position) {
        rw::GameObject* o = s.CreateGameObject("Text", parent);
        Rect(o, anchor, position, {400, 100});
        return o->AddComponent<rw::Text>();
    }

    // Builds the scene and runs its first frame.
    void Build() {
        host.Load("Level", [this](rw::Scene& s) {
            rw::Scene::BuildScope scope(s);
            rw::GameObject* winObject = s.CreateGameObject("WinMenu");
            winCanvas = winObject->AddComponent<rw::Canvas>();
            winObject->SetActive(false);
            rw::GameObject* loseObject = s.CreateGameObject("LoseMenu");
            loseObject->AddComponent<rw::Canvas>();
            loseObject->SetActive(false);

            rw::GameObject* diamond = s.CreateGameObject("DiamondIcon", &winObject->transform());
            Rect(diamond, {0.5f, 1.0f}, {-80, -100}, {90, 90});
            diamond->AddComponent<rw::Image>();
            icon = diamond;

            rw::GameObject* menus = s.CreateGameObject("Menus");
            win = menus->AddComponent<WinMenuManager>();
            lose = menus->AddComponent<LoseMenuManager>();
            win->CurrentDiamond = Label(s, &winObject->transform(), {0.5f, 1.0f}, {40, -100});
            win->DiamondEarned = Label(s, &winObject->transform(), {0.5f, 0.5f}, {0, -200});
            win->TapToContinue = Label(s, &winObject->transform(), {0.5f, 0.2f}, {0, 0});
            win->TapToContinue->enabled = false;
            rw::Ref<rw::Image>* stars[3] = {&win->star1, &win->star2, &win->star3};
            for (int i = 0; i < 3; ++i) {
                rw::GameObject* star = s.CreateGameObject("Star", &winObject->transform());
                Rect(star, {0.5f, 0.6f}, {(i - 1) * 250.0f, 0}, {200, 200});
                star->transform().localScale = rw::Vec3(0.0f);
                auto* image = star->AddComponent<rw::Image>();
                image->enabled = false;
                *stars[i] = image;
                auto* reward = star->AddComponent<DiamondsReward>();
                reward->DiamondImage = diamond;
                reward->WinMenu = winCanvas;
            }
            lose->reason = Label(s, &loseObject->transform(), {0.5f, 0.5f}, {0, 0});
            lose->count = Label(s, &loseObject->transform(), {0.5f, 0.4f}, {0, 0});
            lose->TapToRetry = Label(s, &loseObject->transform(), {0.5f, 0.2f}, {0, 0});
            lose->TapToRetry->enabled = false;
        });
    }

    // Objects under the win canvas made from the diamond icon (the icon itself excluded).
    int Particles() const {
        int n = 0;
        for (rw::Transform* child : winCanvas->transform().children())
            if (child->gameObject().name == "DiamondIcon" && !child->gameObject().IsDestroying()) ++n;
        return n - 1;
    }

    rw::Ref<WinMenuManager> win;
    rw::Ref<LoseMenuManager> lose;
    rw::Ref<rw::Canvas> winCanvas;
    rw::Ref<rw::GameObject> icon;
};
