/*
 * Reads the balance from the preference store and spends it through one batched write, in which
 * the lowered balance travels with the caller's own changes.
 */
#include "game/Wallet.h"

#include <algorithm>

#include "engine/device/Device.h"
#include "game/Constants.h"
#include "services/storage/PreferenceService.h"
#include "services/storage/UnsavedPreferences.h"

using Brenmoor::Storage::PreferenceService;

int32_t Wallet::Balance() {
    return std::max(PreferenceService::Get<int32_t>(Constants::MONEY_AMOUNT_KEY, 0), 0);
}

bool Wallet::Spend(int32_t price, std::vector<rw::KeyValueStore::Change> bought) {
    const int32_t balance = Balance();
    // Without the first test a price of -5 would raise the balance.
    if (price < 0 || balance < price) return false;
    bought.push_back({Constants::MONEY_AMOUNT_KEY, int32_t{balance - price}});
    return Brenmoor::Storage::UnsavedPreferences::TryWriteAll(rw::Device::Store(), bought);
}
