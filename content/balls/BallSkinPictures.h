#pragma once

#include <memory>

#include "engine/render/Texture.h"

// The pictures of the ball skins, drawn in code: a shaded ball filling the square, transparent outside
// it. Skin 0 is a plain white ball, for tinting with a theme's own colour.
std::shared_ptr<const rw::Texture> BallSkinPicture(int skin);

// Registers each skin's picture as a sprite (for the shop) and its ball prefab (for every theme).
void RegisterBallSkins();
