#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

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

    // Sounds of the game's own beside the enumeration's: a loss, and a button's tick.
    static constexpr const char* LOSE_KEY = "lose";
    static constexpr const char* TICK_KEY = "tick";

    // With sound on, plays the effect once at `pitch` from a new object named "Sound" at the root of the
    // active scene; the object goes once the sound has played. A value outside the enumeration or a
    // missing clip plays nothing (the object is still made, and goes at the next timed tasks). With sound
    // off, nothing is made.
    static void PlaySound(Sound sound, float pitch);
    // The same for the sound resource "Sounds/" + key.
    static void PlaySoundByKey(const std::string& key, float pitch);
    // The effect's clip, looked up on every call; none for a value outside the enumeration.
    static std::shared_ptr<const rw::AudioClip> GetAudioClipByEnum(Sound sound);
    // The sound resource "Sounds/" + key, or none.
    static std::shared_ptr<const rw::AudioClip> GetAudioClipByKey(const std::string& key);
    // Makes every effect's clip now: clips are made on their first load, and one made in the middle of a
    // roll would hold up its frame.
    static void PrepareAll();
    // Makes the clip of effect `index` of all the game's effects (those of the enumeration, then the
    // game's own); false past the last.
    static bool PrepareOne(int index);

  private:
    static void Play(std::shared_ptr<const rw::AudioClip> clip, float pitch);
};

// Makes the game's effects one a frame from the level scene's first frame on, well before a roll needs
// them: together they take several milliseconds, which the game's start does not wait for.
class SoundsWarmup : public rw::Component {
  public:
    void Update() override;

  private:
    int _next = 0;
};
