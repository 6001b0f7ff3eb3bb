#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

// Plays the game's sound effects, when sound is on.
class SoundsHelper {
  public:
    SoundsHelper() = delete;

    // Each effect's clip is the sound resource "Sounds/" + its key (in the comments).
    enum class Sound {
        GET_DIAMOND = 0,   // "get-diamond"
        SPAWN_FLAG = 1,    // "spawn-flag"
        ADD_COIN = 2,      // "add-coin"
        PICK_UP = 3,       // "pick-up"
        DOOR = 4,          // "door"
        TAKE_PICTURE = 5,  // "take-picture"
        VICTORY = 6,       // "victory"
        INFLATE = 7,       // "inflate"
        TWIST = 8,         // "twist"
        TWIST_FOLD = 9,    // "twist-fold"
        POP = 10,          // "pop"
    };

    // With sound on, plays the effect once at `pitch` from a new object named "Sound" at the root of the
    // active scene; the object stays until the scene goes. A value outside the enumeration or a missing
    // clip plays nothing (the object is still made). With sound off, nothing is made.
    static void PlaySound(Sound sound, float pitch);
    // The effect's clip, looked up on every call; none for a value outside the enumeration.
    static std::shared_ptr<const rw::AudioClip> GetAudioClipByEnum(Sound sound);
    // The sound resource "Sounds/" + key, or none.
    static std::shared_ptr<const rw::AudioClip> GetAudioClipByKey(const std::string& key);
    // Makes every effect's clip now: clips are made on their first load, and one made in the middle of a
    // roll would hold up its frame.
    static void PrepareAll();
};
