#pragma once

#include <cstddef>
#include <type_traits>

#include "engine/core/Object.h"

namespace rw {

class Transform;

// How a handle names its object and finds it again: by the object's own id. A transform is named by its
// game object's id, so that it resolves while that object lives and to nothing once it is gone.
template <class T>
struct RefTraits {
    static ObjectId IdOf(T* object) { return object ? object->Id() : ObjectId{}; }
    static T* Resolve(ObjectId id) { return static_cast<T*>(ObjectRegistry::Find(id)); }
};
template <>
struct RefTraits<Transform> {
    static ObjectId IdOf(Transform* transform);
    static Transform* Resolve(ObjectId id);
};

// A handle to a game object, component or transform that is safe to keep across frames. It resolves to the
// object while it lives and to nothing once it has been destroyed; it never dangles.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : _id(RefTraits<T>::IdOf(object)) {}
    template <class U>
    requires std::is_base_of_v<T, U> Ref(const Ref<U>& other) : _id(other.Id()) {}

    // The object, or nullptr when it is gone (or the handle was never set).
    T* Get() const { return RefTraits<T>::Resolve(_id); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsGone() const { return Get() == nullptr; }

    // The id of the object (of a transform: of its game object).
    ObjectId Id() const { return _id; }
    friend bool operator==(const Ref& a, const Ref& b) { return a._id == b._id; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

  private:
    ObjectId _id;
};

// Cast a handle down to a more derived type; gives an empty handle when the object is not of that type.
template <class T, class U>
Ref<T> RefCast(const Ref<U>& ref) {
    return Ref<T>(dynamic_cast<T*>(ref.Get()));
}

}  // namespace rw
