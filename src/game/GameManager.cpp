#include "game/GameManager.h"

#include "board/TutorialController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/Color.h"
#include "engine/tween/Tween.h"
#include "game/Constants.h"
#include "services/storage/PreferenceService.h"

namespace {

// The colour of a praise text; every text that is none of the first three is yellow.
rw::Vec4 PraiseColour(const std::string& text) {
    if (text == "PERFECT !") return rw::color::FromRgba8(255, 0, 237, 255);
    if (text == "GREAT !") return rw::color::FromRgba8(70, 200, 255, 255);
    if (text == "AMAZING !") return rw::color::FromRgba8(19, 255, 0, 255);
    return rw::color::FromRgba8(255, 255, 0, 255);
}

}  // namespace

void GameManager::Awake() {
    Instance = this;
    if (rw::Text* text = perfectText.Get()) _initialPerfectPosition = text->transform().position();
}

void GameManager::Start() {
    if (Brenmoor::Storage::PreferenceService::Get<int32_t>(Constants::CURRENT_LEVEL_KEY, 1) == 1) {
        if (TutorialController* tutorial = tutorialController.Get()) tutorial->StartTutorial();
    }
}

void GameManager::RefreshTexts() {
    _perfectTexts = {"PERFECT", "GREAT", "AMAZING", "SMOOTH"};
}

void GameManager::DisplayPerfect() {
    if (_perfectTexts.empty()) RefreshTexts();
    const int index = rw::Random::Range(0, static_cast<int>(_perfectTexts.size()));
    rw::Text* text = perfectText.Get();
    const std::string word = _perfectTexts[static_cast<size_t>(index)];
    _perfectTexts.erase(_perfectTexts.begin() + index);
    if (!text) return;

    text->text = word + " !";
    text->color = PraiseColour(text->text);

    // Every tween is bound to the text's object; the completions reach it through handles only.
    rw::Transform& t = text->transform();
    const rw::Ref<rw::Text> ref = perfectText;
    const rw::Vec3 home = _initialPerfectPosition;
    rw::Tween::Fade(*text, 1.0f, 0.25f);
    rw::Tween::Scale(t, 1.0f, 0.5f).OnComplete([ref, home] {
        rw::Text* shown = ref.Get();
        if (!shown) return;
        rw::Transform& st = shown->transform();
        rw::Tween::MoveY(st, st.position().y + 150.0f, 0.75f);
        rw::Tween::Scale(st, 0.5f, 0.75f).SetDelay(0.5f).OnComplete([ref, home] {
            if (rw::Text* done = ref.Get()) {
                done->transform().localScale = rw::Vec3(0.0f);
                done->transform().SetPosition(home);
            }
        });
        rw::Tween::Fade(*shown, 0.0f, 0.75f).SetDelay(0.4f);
    });
}
