#include "engine/core/Tasks.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace rw {
namespace {
bool Later(const auto& a, const auto& b) {
    if (a.due != b.due) return a.due > b.due;
    return a.order > b.order;
}
}  // namespace

void TaskScheduler::Push(Task task) {
    _tasks.push_back(std::move(task));
    std::push_heap(_tasks.begin(), _tasks.end(), Later<Task, Task>);
}

void TaskScheduler::After(Ref<GameObject> owner, float seconds, std::function<void()> action) {
    Push(Task{Time::time + std::max(0.0f, seconds), _nextOrder++, owner, std::move(action), nullptr});
}

void TaskScheduler::Routine(Ref<GameObject> owner, std::function<float()> step) {
    if (!owner) return;
    const float wait = step();
    if (wait < 0) return;
    Push(Task{Time::time + wait, _nextOrder++, owner, nullptr, std::move(step)});
}

void TaskScheduler::RunDue(double now) {
    // Anything scheduled during this pass gets an order at or after this mark and waits for the next pass.
    const uint64_t passMark = _nextOrder;
    std::vector<Task> deferred;
    while (!_tasks.empty() && _tasks.front().due <= now) {
        std::pop_heap(_tasks.begin(), _tasks.end(), Later<Task, Task>);
        Task task = std::move(_tasks.back());
        _tasks.pop_back();
        if (task.order >= passMark) {
            deferred.push_back(std::move(task));
            continue;
        }
        GameObject* owner = task.owner.Get();
        if (!owner || owner->IsDestroying()) continue;
        if (task.action) {
            task.action();
            continue;
        }
        const float wait = task.routine();
        if (wait >= 0) {
            // The next wait counts from when this step was due, so a routine keeps its rate whatever the
            // frame rate; after a long frame it catches up one step per pass.
            task.due = std::max(task.due + wait, now);
            task.order = _nextOrder++;
            // A routine step that waits zero continues in the next pass, never in a loop within this one.
            deferred.push_back(std::move(task));
        }
    }
    for (Task& t : deferred)
        Push(std::move(t));
}

}  // namespace rw
