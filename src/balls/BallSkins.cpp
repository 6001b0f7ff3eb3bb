/*
 * Keeps the table of ball skins and the player's choice among them in the preference store. The
 * reads go through OwnedMask and Selected, which write a corrected value back when the stored one
 * is invalid. Buy and Select check ownership through the same path before they store anything.
 */
#include "balls/BallSkins.h"

#include "game/Constants.h"
#include "game/Wallet.h"
#include "services/storage/PreferenceService.h"

using Brenmoor::Storage::PreferenceService;

namespace {

constexpr BallSkins::Skin kSkins[BallSkins::COUNT + 1] = {
    {"DEFAULT", 0}, {"MARBLE", 20},      {"PEARL", 30},  {"NEON", 45},  {"CANDY", 60},
    {"PLANET", 80}, {"EIGHT-BALL", 100}, {"FRUIT", 120}, {"GOLD", 150},
};
// With eight skins this is 256 - 1 = 255, the low eight bits set.
constexpr int32_t kAllSkins = (1 << BallSkins::COUNT) - 1;

bool IsSkin(int skin) {
    return skin >= BallSkins::THEME && skin <= BallSkins::COUNT;
}

// Skin 1 gives 1, skin 3 gives 4, skin 8 gives 128. Callers must rule out THEME first, as 0 would
// shift by -1.
int32_t Bit(int skin) {
    return int32_t{1} << (skin - 1);
}

}  // namespace

const BallSkins::Skin& BallSkins::Get(int skin) {
    return kSkins[IsSkin(skin) ? skin : THEME];
}

int32_t BallSkins::OwnedMask() {
    const int32_t stored = PreferenceService::Get<int32_t>(Constants::OWNED_SKINS_KEY, 0);
    // A stored 261 (256 + 4 + 1) becomes 5, which leaves skins 1 and 3 owned.
    const int32_t mended = stored < 0 ? 0 : stored & kAllSkins;
    if (mended != stored) PreferenceService::Set<int32_t>(Constants::OWNED_SKINS_KEY, mended);
    return mended;
}

bool BallSkins::IsOwned(int skin) {
    if (skin == THEME) return true;
    return IsSkin(skin) && (OwnedMask() & Bit(skin)) != 0;
}

int BallSkins::Selected() {
    const int32_t stored = PreferenceService::Get<int32_t>(Constants::BALL_SKIN_KEY, THEME);
    if (IsSkin(stored) && IsOwned(stored)) return stored;
    PreferenceService::Set<int32_t>(Constants::BALL_SKIN_KEY, THEME);
    return THEME;
}

bool BallSkins::Buy(int skin) {
    if (!IsSkin(skin) || skin == THEME || IsOwned(skin)) return false;
    // The new mask keeps the earlier purchases: owning skins 1 and 3 (5) and buying skin 2 stores
    // 7.
    return Wallet::Spend(Get(skin).price, {{Constants::OWNED_SKINS_KEY, int32_t{OwnedMask() | Bit(skin)}},
                                           {Constants::BALL_SKIN_KEY, int32_t{skin}}});
}

bool BallSkins::Select(int skin) {
    if (!IsOwned(skin)) return false;
    PreferenceService::Set<int32_t>(Constants::BALL_SKIN_KEY, skin);
    return true;
}

std::string BallSkins::PrefabPath(int skin) {
    return std::string("Prefabs/Balls/Skins/") + Get(skin).name + "/Ball";
}

std::string BallSkins::PicturePath(int skin) {
    return std::string("Images/Skins/") + Get(skin).name;
}
