#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "content/balls/BallsLook.h"
#include "content/balls/SettledBalls.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/DiscsRenderer.h"

class BallController;
class BallsController;
class GlassController;

// Pictures of balls at rest that stand for balls a container holds, drawn as the level's balls look on
// the board: the theme's shaded balls in its colours (Popcorn's with their rim), or the skin worn. They
// are no bodies and draw nothing from the game's random numbers.
class HeldBalls : public rw::Component {
  public:
    BallsLook look;
    rw::Ref<rw::DiscsRenderer> renderer;
    // Balls added to the vessel are drawn this much smaller than they are: a collector full of balls as
    // large as those that fall in would hold far fewer than a big level brings it.
    float shrink = 1.0f;

    void Start() override;

    // Adds a ball at `x` of `diameter`, tinted `colour` (white for a skin's picture); false when the vessel
    // is full.
    bool Add(float x, float diameter, rw::Vec4 colour);
    bool Full() const { return _full; }
    // Adds a ball of the level's sizes and colours, dropped somewhere between `fromX` and `toX`.
    bool AddAny(float fromX, float toX);
    void RemoveLast();
    size_t Count() const { return _settled.size(); }
    const SettledBalls& settled() const { return _settled; }
    // Whether the level's balls wear a skin (drawn from its picture, untinted).
    bool Skinned() const { return _skin != 0; }
    // The vessel, and room for `most` balls in it made now: adding them in play allocates nothing.
    void SetVessel(const Vessel& vessel, size_t most);

  protected:
    // A number drawn from the container's own generator.
    float Uniform(float lo, float hi);

    rw::Ref<BallsController> _spawner;

  private:
    SettledBalls _settled{Vessel{}};
    bool _full = false;  // the last ball offered did not fit: none will until one is taken out
    int _skin = 0;
    std::minstd_rand _random{0x9A11};
};

// The balls in a glass's cup: as many as its counter says, up to a cupful. A pouring glass loses them
// from the top as its counter counts down.
class GlassFill : public HeldBalls {
  public:
    rw::Ref<GlassController> glass;

    void Update() override;
};

// The pile in the collector: each ball the collector takes stays as a picture, dropped where it fell in
// and settled on those before it, until the bin is full. However many it holds, it costs no physics.
class CollectorPile : public HeldBalls {
  public:
    // How much where a ball fell in decides where it comes to rest.
    static constexpr float STREAM = 0.15f;

    void Start() override;

  private:
    void Take(const BallController& ball);
};
