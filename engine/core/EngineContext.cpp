#include "engine/core/EngineContext.h"

#include "engine/core/Assert.h"
#include "engine/core/Scene.h"

namespace rw {

EngineContext::EngineContext() : _previous(s_current), _linked(true) {
    s_current = this;
}

EngineContext::EngineContext(ProcessOwn) {}

EngineContext::~EngineContext() {
    // Current while it ends: what goes below may still call the facades (OnDestroy handlers do).
    EngineContext* const current = s_current;
    s_current = this;
    scenes.pending.clear();
    scenes.active.reset();
    scenes.builders.clear();
    while (!_systems.empty())
        _systems.pop_back();
    resources.entries.clear();
    // An object outliving its context would leave a table that is gone.
    RW_ASSERT(objects.liveCount() == 0);
    s_current = current;
    if (_linked) Unlink();
}

void EngineContext::Unlink() {
    if (s_current == this) {
        s_current = _previous;
        return;
    }
    // Ended out of order: the contexts made after it now follow the one before it.
    for (EngineContext* c = s_current; c; c = c->_previous) {
        if (c->_previous == this) {
            c->_previous = _previous;
            return;
        }
    }
}

EngineContext& EngineContext::Current() {
    return s_current ? *s_current : ProcessContext();
}

EngineContext& EngineContext::ProcessContext() {
    static EngineContext own{ProcessOwn{}};
    return own;
}

Clock& CurrentClock() {
    return EngineContext::Current().time;
}

ScreenSize& CurrentScreen() {
    return EngineContext::Current().screen;
}

std::mt19937& CurrentRandom() {
    return EngineContext::Current().random;
}

ResourceTable& CurrentResources() {
    return EngineContext::Current().resources;
}

ObjectRegistry& CurrentObjects() {
    return EngineContext::Current().objects;
}

SceneManager::State& CurrentScenes() {
    return EngineContext::Current().scenes;
}

}  // namespace rw
