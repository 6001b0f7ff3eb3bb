#pragma once

#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

namespace rw {

// Runs one job at a time on a thread of its own, so that its owner can go on with other work and collect
// the job later. The thread is made for the first job and ends with the object. Start and Wait belong to
// the owner's thread. Where no thread can be made (a build without threads), a job runs inside Start.
class BackgroundJob {
  public:
    BackgroundJob() = default;
    // Waits for the job in hand, then ends the thread.
    ~BackgroundJob();
    BackgroundJob(const BackgroundJob&) = delete;
    BackgroundJob& operator=(const BackgroundJob&) = delete;

    // Hands `job` to the thread; a job still in hand is waited for first.
    void Start(std::function<void()> job);
    // Returns once the job handed over last has finished (at once when there is none). An exception the
    // job threw is thrown here.
    void Wait();
    // A job was started and not yet waited for.
    bool busy() const { return _busy; }

  private:
    void Serve();

    std::thread _thread;
    std::mutex _mutex;
    std::condition_variable _changed;
    std::function<void()> _job;  // the job waiting for the thread, or running on it
    bool _running = false;       // under _mutex: the thread has a job and has not finished it
    bool _stop = false;
    bool _busy = false;  // owner's side only
    std::exception_ptr _failure;
};

}  // namespace rw
