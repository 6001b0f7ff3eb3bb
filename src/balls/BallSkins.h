#pragma once

#include <cstdint>
#include <string>

// The ball skins the shop sells. Skin 0 is the theme's own balls, always owned and the default; skins 1 to
// COUNT are bought with diamonds. The store keeps "OwnedSkins", one bit per bought skin (bit i - 1 for
// skin i), and "BallSkin", the skin the balls wear from the next level on.
class BallSkins {
  public:
    BallSkins() = delete;

    static constexpr int COUNT = 8;
    static constexpr int THEME = 0;

    struct Skin {
        const char* name;  // in capitals, as the shop shows it; also the resources' name
        int32_t price;     // diamonds
    };
    // Skin 1 to COUNT; THEME gives the theme's own, free.
    static const Skin& Get(int skin);

    // The bought skins as stored, mended: a negative value or bits beyond the eight skins are damage, and
    // the store is written back with only the bits of real skins.
    static int32_t OwnedMask();
    static bool IsOwned(int skin);
    // The skin the balls wear; a stored value that is no skin, or a skin not owned, reads as THEME and
    // is written back so.
    static int Selected();

    // Buys `skin` and wears it from the next level: the lower balance, the new bit and the selection in
    // one store write. False, with nothing changed, for a skin owned already or not sold, a balance short
    // of its price, or a store that refuses the write.
    static bool Buy(int skin);
    // Wears an owned skin (or THEME) from the next level; false for one not owned.
    static bool Select(int skin);

    // The ball prefab of a skin, for every theme; THEME has none (the theme's own prefab is used).
    static std::string PrefabPath(int skin);
    // The picture of a skin's ball, for the shop (THEME: a ball of the theme's own colours).
    static std::string PicturePath(int skin);
};
