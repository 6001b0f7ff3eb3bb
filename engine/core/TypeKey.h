#pragma once

namespace rw {

// A key per type, compared by address: how scenes and engine contexts find the systems of modules they
// do not name.
using TypeKey = const void*;
template <class T>
TypeKey TypeKeyOf() {
    static const char key = 0;
    return &key;
}

}  // namespace rw
