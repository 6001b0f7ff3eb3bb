/*
 * Keeps the process-wide table that turns ids into live objects. Construction takes a slot;
 * destruction empties it, raises its generation and frees it for reuse. Find gives an object only
 * while the id's generation matches the slot's. No lock guards the table.
 */
#include "engine/core/Object.h"

#include <vector>

#include "engine/core/Assert.h"

namespace rw {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

struct SlotTable {
    // Slot 0 stays empty so that a zero index means "none".
    std::vector<Slot> slots{Slot{}};
    std::vector<uint32_t> freeList;
    int live = 0;
};

// Built on first use, so objects created during static initialisation find it ready.
SlotTable& Table() {
    static SlotTable table;
    return table;
}

}  // namespace

Object::Object() : _id(ObjectRegistry::Add(this)) {}

Object::~Object() {
    ObjectRegistry::Remove(_id);
}

Object* ObjectRegistry::Find(ObjectId id) {
    const SlotTable& t = Table();
    if (id.index == 0 || id.index >= t.slots.size()) return nullptr;
    const Slot& slot = t.slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

int ObjectRegistry::LiveCount() {
    return Table().live;
}

ObjectId ObjectRegistry::Add(Object* object) {
    SlotTable& t = Table();
    uint32_t index;
    if (!t.freeList.empty()) {
        index = t.freeList.back();
        t.freeList.pop_back();
    } else {
        index = static_cast<uint32_t>(t.slots.size());
        t.slots.push_back(Slot{});
    }
    t.slots[index].object = object;
    ++t.live;
    // If slot 5 first gives {5, 1}, its removal raises the generation to 2 and the next user gets
    // {5, 2}; the old {5, 1} then finds nothing.
    return ObjectId{index, t.slots[index].generation};
}

void ObjectRegistry::Remove(ObjectId id) {
    SlotTable& t = Table();
    RW_ASSERT(id.index != 0 && id.index < t.slots.size());
    if (id.index == 0 || id.index >= t.slots.size()) return;
    Slot& slot = t.slots[id.index];
    slot.object = nullptr;
    // Generation 0 is skipped on wrap-around so that a default id never matches a live slot.
    if (++slot.generation == 0) slot.generation = 1;
    t.freeList.push_back(id.index);
    --t.live;
}

}  // namespace rw
