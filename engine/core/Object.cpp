/*
 * Gives each object a slot in a table and takes the slot back when the object ends, reusing the
 * last freed slot first.
 */
#include "engine/core/Object.h"

#include "engine/core/Assert.h"

namespace rw {

// Add is called through _registry, so that member must stay declared before _id.
Object::Object() : _registry(&CurrentObjects()), _id(_registry->Add(this)) {}

Object::~Object() {
    _registry->Remove(_id);
}

Object* ObjectRegistry::Find(ObjectId id) {
    return CurrentObjects().find(id);
}

int ObjectRegistry::LiveCount() {
    return CurrentObjects().liveCount();
}

Object* ObjectRegistry::find(ObjectId id) const {
    if (id.index == 0 || id.index >= _slots.size()) return nullptr;
    const Slot& slot = _slots[id.index];
    // With slot 3 freed and reused, its generation has gone from 1 to 2: id {3, 1} gives nullptr,
    // {3, 2} the new object.
    return slot.generation == id.generation ? slot.object : nullptr;
}

ObjectId ObjectRegistry::Add(Object* object) {
    uint32_t index;
    if (!_freeList.empty()) {
        index = _freeList.back();
        _freeList.pop_back();
    } else {
        index = static_cast<uint32_t>(_slots.size());
        _slots.push_back(Slot{});
    }
    _slots[index].object = object;
    ++_live;
    // The generation is not touched here: Remove already raised it when the slot was freed.
    return ObjectId{index, _slots[index].generation};
}

void ObjectRegistry::Remove(ObjectId id) {
    RW_ASSERT(id.index != 0 && id.index < _slots.size());
    if (id.index == 0 || id.index >= _slots.size()) return;
    Slot& slot = _slots[id.index];
    slot.object = nullptr;
    // Generation 0 is skipped on wrap-around so that a default id never matches a live slot.
    if (++slot.generation == 0) slot.generation = 1;
    _freeList.push_back(id.index);
    --_live;
}

}  // namespace rw
