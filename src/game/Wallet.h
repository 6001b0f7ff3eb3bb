#pragma once

#include <cstdint>
#include <vector>

#include "engine/device/KeyValueStore.h"

// The diamond balance and spending it. A purchase is one store transaction: the lower balance and what
// was bought are written together, or nothing is.
class Wallet {
  public:
    Wallet() = delete;

    // The stored balance; a damaged negative value counts as none.
    static int32_t Balance();
    // Takes `price` off the balance and writes `bought` with it, as one unit. False, with nothing changed,
    // when the balance is short of the price or the store refuses the write (disk full).
    static bool Spend(int32_t price, std::vector<rw::KeyValueStore::Change> bought);
};
