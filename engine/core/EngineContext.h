#pragma once

#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/TypeKey.h"

namespace rw {

// What a module above core keeps in an engine context (the frame's pointer, the sound output, the device
// services, the live cameras): made on first use (EngineContext::system<T>), ended with the context.
class ContextSystem {
  public:
    virtual ~ContextSystem() = default;
};

// Everything the engine keeps for a run of the game: the object registry, the random generator, the clock,
// the screen, the resources, the scenes and the modules' systems. The facades (Time, Screen, Random,
// Resources, SceneManager, ObjectRegistry, Input, Audio, Device) read and write the current context.
//
// Making one makes it current; when it ends, the one current before is current again. An Application owns
// the context it runs on; tests make one per test. With none alive, the facades use the process's own.
// A context ends in a fixed order, current while it does: its scenes first (their components hear
// OnDestroy with everything else still there), then the modules' systems, the resources, and the
// registry last.
class EngineContext {
  public:
    EngineContext();
    ~EngineContext();
    EngineContext(const EngineContext&) = delete;
    EngineContext& operator=(const EngineContext&) = delete;

    // The context made last of those alive, else the process's own.
    static EngineContext& Current();

    // The context's system of type T, made on first use.
    template <class T>
    T& system() {
        const TypeKey key = TypeKeyOf<T>();
        for (const auto& [k, s] : _systems) {
            if (k == key) return static_cast<T&>(*s);
        }
        _systems.emplace_back(key, std::make_unique<T>());
        return static_cast<T&>(*_systems.back().second);
    }

    ObjectRegistry objects;
    std::mt19937 random{5489u};
    Clock time;
    ScreenSize screen;
    ResourceTable resources;
    SceneManager::State scenes;

  private:
    struct ProcessOwn {};
    explicit EngineContext(ProcessOwn);
    static EngineContext& ProcessContext();
    void Unlink();

    std::vector<std::pair<TypeKey, std::unique_ptr<ContextSystem>>> _systems;  // in the order made
    EngineContext* _previous = nullptr;  // current before this one was made
    bool _linked = false;
    static inline EngineContext* s_current = nullptr;
};

}  // namespace rw
