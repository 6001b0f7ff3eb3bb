#pragma once

#include <cstdint>

namespace rw {

// Identity of an engine object: a slot index plus the slot's generation. Index 0 is never used, so a
// zero id means "none"; destroying an object bumps its slot's generation, so old ids stop resolving.
struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;

    explicit operator bool() const { return index != 0; }
    friend bool operator==(ObjectId, ObjectId) = default;
};

// Base of everything a handle can name: game objects and components. Registers itself in the process-wide
// slot table on construction and leaves it on destruction.
class Object {
  public:
    Object();
    virtual ~Object();
    // A copy is a new object: it gets an identity of its own (cloning builds on this).
    Object(const Object& /*other*/) : Object() {}
    Object& operator=(const Object&) = delete;

    ObjectId Id() const { return _id; }

  private:
    ObjectId _id;
};

// The slot table behind handles. Lookups are O(1): a slot holds the live object and its generation.
class ObjectRegistry {
  public:
    static Object* Find(ObjectId id);
    static int LiveCount();

  private:
    friend class Object;
    static ObjectId Add(Object* object);
    static void Remove(ObjectId id);
};

}  // namespace rw
