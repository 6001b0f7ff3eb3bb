/*
 * Brings a level scene to one named screen. Stage checks the name and the scene, then adds a
 * component that carries the name until Start acts on it. A menu panel opens at once; other
 * screens start the level first, and hint, win and lose follow after a delay.
 */
#include "tools/screens/PictureDirector.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/DataState.h"
#include "game/GameManager.h"
#include "game/HintController.h"
#include "menus/LoseMenuManager.h"
#include "menus/SettingsMenu.h"
#include "menus/ShopMenu.h"
#include "menus/WinMenuManager.h"

bool PictureDirector::Stage(rw::Scene& scene, const std::string& screen) {
    if (screen != "main" && screen != "settings" && screen != "play" && screen != "win" && screen != "lose" &&
        screen != "roll" && screen != "end" && screen != "hint" && screen != "shop" && screen != "press" &&
        screen != "drag" && screen != "bump")
        return false;
    if (!scene.FindObjectOfType<GameManager>()) return false;
    // The name is stored after AddComponent returns, so Start has to run later than that to see
    // it.
    scene.CreateGameObject("PictureDirector")->AddComponent<PictureDirector>()->_screen = screen;
    return true;
}

void PictureDirector::Start() {
    if (_screen == "settings") {
        if (SettingsMenu::Instance) SettingsMenu::Instance->ToggleMenu();
        return;
    }
    if (_screen == "shop") {
        if (ShopMenu::Instance) ShopMenu::Instance->Open();
        return;
    }
    if (_screen == "main" || _screen == "roll" || _screen == "end") return;
    if (GameManager::Instance) GameManager::Instance->OnTapToStart();
    // Copied so that the delayed call reads nothing from the director; the scene is a bare pointer
    // and must still exist then.
    const std::string screen = _screen;
    rw::Scene* scene = &this->scene();
    RunAfter(START_SECONDS, [screen, scene] {
        if (screen == "hint") {
            if (HintController* hints = scene->FindObjectOfType<HintController>()) hints->OnHintPressed();
        } else if (screen == "win" && WinMenuManager::Instance) {
            DataState::GameState = GameState::IS_WINNING;
            WinMenuManager::Instance->Win(3);
        } else if (screen == "lose" && LoseMenuManager::Instance) {
            LoseMenuManager::Instance->Lose(false);
        }
    });
}
