#pragma once

namespace Brenmoor::Sound {

// The player's sound, music and vibration switches, kept in the persistent store (all on when never set).
// Holds nothing itself: every call reads or writes the store, so a change is seen by the next read.
class SoundService {
  public:
    SoundService() = delete;

    static constexpr const char* SOUND_KEY = "SOUND_KEY";
    static constexpr const char* MUSIC_KEY = "MUSIC_KEY";
    static constexpr const char* VIBRATE_KEY = "VIBRATE_KEY";

    static bool GetStateSound();
    static void SetStateSound(bool state);
    // Flips the sound effects' switch.
    static void EnableOrDisableSound();

    static bool GetStateMusic();
    static void SetStateMusic(bool state);
    // Flips the music's switch.
    static void EnableOrDisableMusic();

    static bool GetStateVibrate();
    static void SetStateVibrate(bool state);
    // Flips the vibration switch.
    static void EnableOrDisableVibrate();
};

}  // namespace Brenmoor::Sound
