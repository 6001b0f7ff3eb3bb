#pragma once

#include <memory>

#include "engine/app/Application.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

// A fresh headless engine for one test: an application with an engine context of its own (clean clock,
// no scenes, nothing registered), random seeded. Everything the test sets up while it lives ends with it.
// Builds a scene from a lambda and runs frames of a fixed length.
class HeadlessApp {
  public:
    HeadlessApp() { rw::Random::Seed(1234); }

    // Registers `name` with the builder and loads it on the next frame; runs that frame.
    template <class Builder>
    rw::Scene& Load(const std::string& name, Builder builder) {
        rw::SceneManager::Register(name, builder);
        rw::SceneManager::LoadScene(name);
        app.Tick(frame);
        return *rw::SceneManager::GetActiveScene();
    }
    rw::Scene& scene() { return *rw::SceneManager::GetActiveScene(); }

    void Frames(int n) { app.RunFrames(n, frame); }
    void Seconds(double s) { app.RunGameSeconds(s, frame); }

    rw::Application app;
    float frame = 1.0f / 60.0f;
};
