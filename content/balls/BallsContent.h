#pragma once

#include <memory>
#include <string>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

// Balls and their colours, glasses and the end zone of every theme, registered by path.
void RegisterBallsContent();

void RegisterBalls();
void RegisterGlasses();
void RegisterEndLevels();
// A ball prefab at `path` drawn with `mesh` and `material`, with the bodies of every other ball.
void RegisterSkinnedBall(const std::string& path, std::shared_ptr<const rw::Mesh> mesh,
                         std::shared_ptr<const rw::Material> material);
