#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "support/RunProgram.h"

namespace {

// Only the shape of the output: step times are measured by `rollway bench`, never asserted in tests.
// The top-level figures compare both with continuous collision off; "continuous" both with it on.
TEST(PhysicsBenchCommand, JsonHasTheFiguresOfBothPairs) {
    const ProgramRun run = RunRollway("bench physics --balls 20 --steps 10 --json", false);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const nlohmann::json out = nlohmann::json::parse(run.output);
    ASSERT_TRUE(out.is_object());
    EXPECT_EQ(out.size(), 5u);
    EXPECT_EQ(out.at("balls"), 20);
    for (const nlohmann::json* pair : {&out, &out.at("continuous")}) {
        for (const char* key : {"engineMsPerStep", "box2dMsPerStep", "ratio"}) {
            ASSERT_TRUE(pair->at(key).is_number()) << key;
            EXPECT_GT(pair->at(key).get<double>(), 0) << key;
        }
    }
}

TEST(PhysicsBenchCommand, RejectsABallCountOutOfRange) {
    for (const char* balls : {"0", "2001"})
        EXPECT_EQ(RunRollway(std::string("bench physics --balls ") + balls).exitCode, 2) << balls;
}

}  // namespace
