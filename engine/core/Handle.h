#pragma once

#include <cstddef>
#include <type_traits>

#include "engine/core/Object.h"

namespace rw {

// A handle to a game object or component that is safe to keep across frames. It resolves to the object
// while it lives and to nothing once it has been destroyed; it never dangles.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : _id(object ? object->Id() : ObjectId{}) {}
    template <class U>
    requires std::is_base_of_v<T, U> Ref(const Ref<U>& other) : _id(other.Id()) {}

    // The object, or nullptr when it is gone (or the handle was never set).
    T* Get() const { return static_cast<T*>(ObjectRegistry::Find(_id)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsGone() const { return Get() == nullptr; }

    ObjectId Id() const { return _id; }
    friend bool operator==(const Ref& a, const Ref& b) { return a._id == b._id; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

  private:
    ObjectId _id;
};

class Transform;

// A handle to a transform: it names the transform's game object, so it resolves while that object lives
// and to nothing once it is gone, like any other handle.
template <>
class Ref<Transform> {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(Transform* transform);

    Transform* Get() const;
    Transform* operator->() const { return Get(); }
    Transform& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsGone() const { return Get() == nullptr; }

    // The id of the transform's game object.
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
