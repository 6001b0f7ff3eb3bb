#pragma once

// One assertion macro for the engine. In debug builds a broken invariant stops the program where it
// happened; in release builds it is reported once and the caller goes on with its harmless fallback, so the
// code after RW_ASSERT must still return something safe.
namespace rw::detail {
void AssertFailed(const char* expression, const char* file, int line);
}

#define RW_ASSERT(cond)                                            \
    do {                                                           \
        if (!(cond)) {                                             \
            ::rw::detail::AssertFailed(#cond, __FILE__, __LINE__); \
        }                                                          \
    } while (false)
