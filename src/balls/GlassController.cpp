#include "balls/GlassController.h"

#include <charconv>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "levels/LevelHandlers.h"

void GlassController::AtSpawn() {
    rw::WorldText* label = countBall.Get();
    if (!label) return;
    label->text = isStart ? std::to_string(LevelHandlers::GetDataLevel().countStartBalls) : "0";
}

int GlassController::GetCountBallValue() const {
    const rw::WorldText* label = countBall.Get();
    if (!label) return 0;
    int value = 0;
    const std::string& s = label->text;
    std::from_chars(s.data(), s.data() + s.size(), value);
    return value;
}

void GlassController::SetCountBallValue(int val) {
    if (rw::WorldText* label = countBall.Get()) label->text = std::to_string(val);
}

void GlassController::SetPositionY() {
    rw::Transform& t = transform();
    const rw::Vec3 low(initialPosition.x, initialPosition.y - 2.0f, initialPosition.z);
    t.localPosition = rw::math::Slerp(t.localPosition, low, 10.0f * rw::Time::deltaTime);
}

void GlassController::ReplacePosition() {
    if (isStart) return;
    rw::Transform& t = transform();
    t.localPosition = rw::math::Slerp(t.localPosition, initialPosition, 3.0f * rw::Time::deltaTime);
}

void GlassController::ThrowBall() {
    if (rw::Transform* cup = model.Get()) rw::Tween::Rotate(*cup, rw::Vec3(-150.0f, 0.0f, 0.0f), 0.5f);
}
