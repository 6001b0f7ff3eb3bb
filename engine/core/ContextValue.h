#pragma once

namespace rw {

// A static value of a facade (Time::deltaTime, Screen::width) that lives in the current engine context:
// it reads and writes that context's field, so code keeps writing `Time::time` while each context keeps a
// clock of its own. It cannot be copied: `auto t = Time::time` would keep the live field, not its value,
// so the compiler asks for the type instead.
template <class T, T& (*Field)()>
class ContextValue {
  public:
    constexpr ContextValue() = default;
    ContextValue(const ContextValue&) = delete;
    ContextValue& operator=(const ContextValue&) = delete;

    operator T() const { return Field(); }
    T value() const { return Field(); }

    const ContextValue& operator=(T v) const {
        Field() = v;
        return *this;
    }
    const ContextValue& operator+=(T v) const {
        Field() += v;
        return *this;
    }
    const ContextValue& operator-=(T v) const {
        Field() -= v;
        return *this;
    }
    T operator++() const { return ++Field(); }
};

}  // namespace rw
