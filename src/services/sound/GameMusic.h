#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

// Makes a music loop a part at a time, so that no frame waits for the whole of it.
class MusicMaker {
  public:
    virtual ~MusicMaker() = default;
    // Makes the next part; true once the whole loop is made.
    virtual bool Step() = 0;
    // The loop, once made.
    virtual std::shared_ptr<const rw::AudioClip> clip() const = 0;
};

// The level scene's music: the theme's soft loop, quiet under the effects, played while the music switch
// ("MUSIC_KEY") is on. The loop is made over the scene's first frames and kept at `path` for the scenes
// after; a loop already playing goes on through a scene change.
class GameMusic : public rw::Component {
  public:
    static inline rw::Ref<GameMusic> Instance;
    // The loop's level against the effects.
    static constexpr float VOLUME = 0.28f;

    // Where the theme's loop is kept once made.
    std::string path;
    // Makes the loop when `path` holds none yet; set by the scene.
    std::function<std::unique_ptr<MusicMaker>()> maker;

    void Awake() override;
    void Start() override;
    // Makes a part of the loop while it is being made, and plays it once whole.
    void Update() override;

    // Plays the loop or stops it at once, as the music switch says now.
    void Refresh();
    // Lowers the music while `clip` plays (a jingle over it); nothing for a missing clip.
    static void DuckUnder(const std::shared_ptr<const rw::AudioClip>& clip);

  private:
    void Play();
    std::unique_ptr<MusicMaker> _making;
};
