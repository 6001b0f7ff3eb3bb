/*
 * Prints the failed condition and its place to stderr, then aborts unless NDEBUG is defined.
 */
#include "engine/core/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace rw::detail {

void AssertFailed(const char* expression, const char* file, int line) {
    std::fprintf(stderr, "rollway: assertion failed: %s (%s:%d)\n", expression, file, line);
#ifndef NDEBUG
    std::abort();
#endif
}

}  // namespace rw::detail
