#pragma once

#include <cstdint>
#include <vector>

namespace rw {

// Identity of an engine object: a slot index plus the slot's generation. Index 0 is never used, so a
// zero id means "none"; destroying an object bumps its slot's generation, so old ids stop resolving.
struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;

    explicit operator bool() const { return index != 0; }
    friend bool operator==(ObjectId, ObjectId) = default;
};

class ObjectRegistry;

// Base of everything a handle can name: game objects and components. Registers itself in the current
// engine context's slot table on construction and leaves that same table on destruction.
class Object {
  public:
    Object();
    virtual ~Object();
    // A copy is a new object: it gets an identity of its own (cloning builds on this).
    Object(const Object& /*other*/) : Object() {}
    Object& operator=(const Object&) = delete;

    ObjectId Id() const { return _id; }

  private:
    ObjectRegistry* _registry;
    ObjectId _id;
};

// The slot table behind handles, one per engine context. Lookups are O(1): a slot holds the live object
// and its generation.
class ObjectRegistry {
  public:
    // In the current context's table.
    static Object* Find(ObjectId id);
    static int LiveCount();

    Object* find(ObjectId id) const;
    int liveCount() const { return _live; }

  private:
    friend class Object;
    ObjectId Add(Object* object);
    void Remove(ObjectId id);

    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    // Slot 0 stays empty so that a zero index means "none".
    std::vector<Slot> _slots{Slot{}};
    std::vector<uint32_t> _freeList;
    int _live = 0;
};

// The current engine context's table.
ObjectRegistry& CurrentObjects();

}  // namespace rw
