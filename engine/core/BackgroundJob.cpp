/*
 * Hands jobs from the owner's thread to one lasting worker through _job and _running, with _mutex
 * guarding both and _changed waking either side. Start fills the slot, Serve runs the job and
 * clears _running, and Wait blocks on that flag and then rethrows what the job threw.
 */
#include "engine/core/BackgroundJob.h"

#include <system_error>
#include <utility>

namespace rw {

BackgroundJob::~BackgroundJob() {
    if (!_thread.joinable()) return;
    {
        std::unique_lock lock(_mutex);
        // A failure nobody waited for is dropped here, since a destructor must not throw.
        _changed.wait(lock, [this] { return !_running; });
        _stop = true;
    }
    _changed.notify_all();
    _thread.join();
}

void BackgroundJob::Start(std::function<void()> job) {
    // May throw the previous job's exception, and then the new job is not started.
    Wait();
    _busy = true;
    if (!_thread.joinable()) {
        try {
            _thread = std::thread([this] { Serve(); });
        } catch (const std::system_error&) {
            try {
                job();
            } catch (...) {
                _failure = std::current_exception();
            }
            return;
        }
    }
    {
        std::lock_guard lock(_mutex);
        _job = std::move(job);
        _running = true;
    }
    _changed.notify_all();
}

void BackgroundJob::Wait() {
    if (!_busy) return;
    _busy = false;
    if (_thread.joinable()) {
        std::unique_lock lock(_mutex);
        _changed.wait(lock, [this] { return !_running; });
    }
    if (_failure) std::rethrow_exception(std::exchange(_failure, nullptr));
}

void BackgroundJob::Serve() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _changed.wait(lock, [this] { return _running || _stop; });
        if (_stop) return;
        std::function<void()> job = std::move(_job);
        // Runs the job unlocked, so the owner can take _mutex meanwhile.
        lock.unlock();
        std::exception_ptr failure;
        try {
            job();
        } catch (...) {
            failure = std::current_exception();
        }
        lock.lock();
        _failure = failure;
        _running = false;
        _changed.notify_all();
    }
}

}  // namespace rw
