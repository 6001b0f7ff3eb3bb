#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "support/RunProgram.h"

namespace {

// Only the shape of the output: frame times are measured by `rollway bench`, never asserted in tests.
TEST(RenderBenchCommand, JsonIsOneObjectWithTheSizeAndTheFrameTimes) {
    const ProgramRun run = RunRollway("bench render --balls 50 --frames 3 --json", false);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const nlohmann::json out = nlohmann::json::parse(run.output);
    ASSERT_TRUE(out.is_object());
    EXPECT_EQ(out.size(), 6u);
    EXPECT_EQ(out.at("balls"), 50);
    EXPECT_EQ(out.at("width"), 540);
    EXPECT_EQ(out.at("height"), 960);
    for (const char* key : {"drawMsPerFrame", "listsMsPerFrame", "headlessMsPerFrame"}) {
        ASSERT_TRUE(out.at(key).is_number()) << key;
        EXPECT_GT(out.at(key).get<double>(), 0) << key;
    }
}

TEST(RenderBenchCommand, RejectsAFrameCountOutOfRange) {
    EXPECT_EQ(RunRollway("bench render --frames 0").exitCode, 2);
}

}  // namespace
