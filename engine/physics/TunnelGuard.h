#pragma once

// Continuous collision where a body can actually tunnel. Box2D's own continuous pass (time of impact for
// every dynamic body against every static shape it nears) costs about half a step with a thousand round
// bodies piled on walls, though almost none of them moves fast enough to pass a wall in one step. The world
// therefore steps without it, and this guard follows the centre of each moving round body through the step:
// if its path crossed a solid static shape, a kinematic one or a bullet (rope parts) that its filter lets
// it touch, the body is put back on the near side of the crossing with its speed into the surface taken
// away. Only the walls a body is in contact with after the step are traced: Box2D's broad phase gives each
// moved body a box over its whole sweep and a contact with every shape near it, so no crossing is missed,
// fast or slow (in a crowd pressing on a one-sided wall, the position correction pushes a body through it a
// little at a time, and one-sided walls never push back once the centre is past them). Only crossings of a
// wall's solid face count (walls let bodies through from behind). A wall that moves (a rope part, a
// kinematic body) is traced against the body's path as seen from the wall, so a rope pressed up into a pile
// cannot swallow a ball either. A centre that never crossed a surface is held by the ordinary contacts.
#include <utility>
#include <vector>

#include <box2d/box2d.h>

namespace rw {

class TunnelGuard {
  public:
    // Before the step: where each awake round dynamic body is.
    void Record(b2World& world);
    // After the step: bodies whose centre crossed a surface are moved back in front of it.
    void Correct(b2World& world);

    // Crossings stopped since the world was made.
    long long stopped() const { return _stopped; }

    // Where a body's path crossed a wall, and how much of the path lay beyond: of several crossings, the
    // first along the path (the most left beyond it) is the one to stop at.
    struct Crossing {
        bool hit = false;
        b2Vec2 point{0, 0};
        b2Vec2 normal{0, 0};
        float beyond = 0.0f;

        void Keep(const b2Vec2& at, const b2Vec2& n, float left) {
            if (hit && left <= beyond) return;
            hit = true;
            point = at;
            normal = n;
            beyond = left;
        }
    };

    // Where each moving wall was before the step.
    class MovedWalls {
      public:
        void Clear();
        void Add(const b2Body* body, const b2Transform& before);
        void Sort();
        bool empty() const { return _walls.empty(); }
        // nullptr for a body that was not recorded.
        const b2Transform* Before(const b2Body* body) const;

      private:
        std::vector<std::pair<const b2Body*, b2Transform>> _walls;
    };

  private:
    struct Tracked {
        b2Body* body;
        const b2Fixture* fixture;
        b2Vec2 from;
        float radius;
    };
    static constexpr int kNoSlot = -1;
    void IndexTracked();
    size_t SlotOf(const b2Body* body) const;
    // The index of a body in _tracked, or kNoSlot.
    int FindTracked(const b2Body* body) const;

    std::vector<Tracked> _tracked;
    std::vector<int> _slots;        // _tracked's indices by body address (open addressing)
    std::vector<size_t> _stopping;  // the tracked bodies to put back in this step
    std::vector<const b2Body*> _walls;
    MovedWalls _moved;
    std::vector<Crossing> _crossings;
    long long _stopped = 0;
};

}  // namespace rw
