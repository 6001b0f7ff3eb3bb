#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace rw {

// A burst of small tumbling pieces (confetti, sparkles). Play throws `burstCount` pieces from the
// object's position; each flies, falls, spins and fades out over its lifetime. The pieces live in the
// world, so moving the object afterwards does not carry them. The system draws its own random numbers,
// so playing it never changes the game's random sequence.
class ParticleSystem : public Renderer {
  public:
    int burstCount = 60;
    Vec2 lifetime{1.2f, 2.2f};  // seconds, drawn in this range per piece
    Vec2 speed{4.0f, 9.0f};     // world units per second
    float direction = 90.0f;    // degrees: 90 throws upward
    float spread = 50.0f;       // degrees either side of the direction
    float gravity = 9.81f;      // world units per second squared, downward
    float drag = 1.5f;          // share of the speed lost per second, like air on paper
    Vec2 size{0.12f, 0.22f};    // world units
    bool tumble = true;         // pieces flip over as they fall
    std::vector<Vec4> colors{{0.23f, 0.53f, 1.0f, 1.0f},
                             {1.0f, 0.36f, 0.64f, 1.0f},
                             {1.0f, 0.82f, 0.25f, 1.0f},
                             {0.23f, 0.81f, 0.67f, 1.0f},
                             {1.0f, 1.0f, 1.0f, 1.0f}};

    void Play();
    // Ends the effect at once: every piece goes.
    void Stop() { _pieces.clear(); }
    bool isPlaying() const { return !_pieces.empty(); }
    int particleCount() const { return static_cast<int>(_pieces.size()); }
    // Plays count times how often Play was called (tests and effects chained to it look here).
    int playCount() const { return _plays; }

    void Update() override;
    void Draw(FrameContext& frame) const override;

  private:
    struct Piece {
        Vec3 position;
        Vec3 velocity;
        float age, life, size;
        float angle, spin;  // about the view axis, degrees and degrees per second
        float flip, flipSpeed;
        Vec4 color;
    };
    float Uniform(float lo, float hi);

    std::vector<Piece> _pieces;
    std::minstd_rand _random{0x5EED};
    int _plays = 0;
};

}  // namespace rw
