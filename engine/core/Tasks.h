#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Handle.h"

namespace rw {

class GameObject;

// Timed tasks and routines of one scene, on scaled game time (Time::time). Every task belongs to an owner
// object and is dropped silently when that object goes; the whole scheduler goes with its scene.
class TaskScheduler {
  public:
    // Runs action once when `seconds` of game time have passed. A wait of zero or less runs it in the next
    // task pass (the end of this frame, or the next frame if the pass is under way).
    void After(Ref<GameObject> owner, float seconds, std::function<void()> action);
    // Runs step now, then again after every wait it returns, until it returns a negative wait.
    void Routine(Ref<GameObject> owner, std::function<float()> step);

    // Runs, in order of due time (ties in order of scheduling), every task due by `now`. Tasks scheduled
    // while this runs wait for the next pass.
    void RunDue(double now);
    // Number of tasks waiting, owners gone or not.
    int PendingCount() const { return static_cast<int>(_tasks.size()); }

  private:
    struct Task {
        double due;
        uint64_t order;
        Ref<GameObject> owner;
        std::function<void()> action;
        std::function<float()> routine;
    };
    void Push(Task task);

    std::vector<Task> _tasks;  // a min-heap on (due, order)
    uint64_t _nextOrder = 0;
};

}  // namespace rw
