/*
 * Checks that a job runs on a second thread, that jobs follow one another without overlap, and
 * that an exception comes back to the owner. Start hands over a function and Wait blocks until it
 * is finished, after which plain variables written by the job can be read.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "engine/core/BackgroundJob.h"

namespace {

using namespace std::chrono_literals;

TEST(BackgroundJob, RunsTheJobOnItsOwnThreadWhileTheOwnerGoesOn) {
    rw::BackgroundJob job;
    std::atomic<bool> release{false};
    std::thread::id ranOn;
    job.Start([&] {
        ranOn = std::this_thread::get_id();
        // The busy check below is certain because the job cannot finish before release is set; a
        // Start that ran the job in place would hang here.
        while (!release)
            std::this_thread::yield();
    });
    EXPECT_TRUE(job.busy());
    release = true;  // the owner got here while the job was still waiting for it
    job.Wait();
    EXPECT_FALSE(job.busy());
    EXPECT_NE(ranOn, std::this_thread::get_id());
}

TEST(BackgroundJob, EachJobIsWaitedForBeforeTheNextAndByTheEnd) {
    int done = 0;
    {
        rw::BackgroundJob job;
        for (int i = 0; i < 3; ++i)
            job.Start([&done, i] {
                std::this_thread::sleep_for(2ms);
                EXPECT_EQ(done, i) << "jobs do not overlap";
                ++done;
            });
        job.Wait();
        EXPECT_EQ(done, 3);
        job.Wait();  // nothing in hand: returns at once
        // No Wait follows, so the count of 4 after the block depends on the destructor.
        job.Start([&done] {
            std::this_thread::sleep_for(5ms);
            ++done;
        });
    }
    EXPECT_EQ(done, 4) << "the end waited for the job in hand";
}

TEST(BackgroundJob, AJobsExceptionReachesTheOwnerOnceAndTheThreadGoesOn) {
    rw::BackgroundJob job;
    job.Start([] { throw std::runtime_error("boom"); });
    EXPECT_THROW(job.Wait(), std::runtime_error);
    // The exception was handed over above, so this Wait must not throw again.
    job.Wait();
    bool ran = false;
    job.Start([&ran] { ran = true; });
    job.Wait();
    EXPECT_TRUE(ran);
}

}  // namespace
