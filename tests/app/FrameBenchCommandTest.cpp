#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "support/RunProgram.h"
#include "support/ScratchDir.h"

namespace {

// The shape of the output and the one figure that is not a time: no ball of the stream left the track.
TEST(FrameBenchCommand, JsonHasTheLiveBallsTheTimesAndNoneEscaped) {
    const ProgramRun run =
        RunRollway("bench frame --balls 40 --frames 3 --width 270 --height 480 --json", false);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const nlohmann::json out = nlohmann::json::parse(run.output);
    ASSERT_TRUE(out.is_object());
    EXPECT_EQ(out.size(), 5u);
    EXPECT_GE(out.at("balls").get<int>(), 40);
    EXPECT_EQ(out.at("escaped"), 0);
    for (const char* key : {"updatePhysicsMs", "drawMs", "listsMs"}) {
        ASSERT_TRUE(out.at(key).is_number()) << key;
        EXPECT_GT(out.at(key).get<double>(), 0) << key;
    }
}

// A picture that was asked for and could not be written fails the run.
TEST(FrameBenchCommand, APictureThatCannotBeSavedIsExitOne) {
    ScratchDir dir;
    for (const std::string& png : {(dir / "missing" / "frame.png").string(), std::string("/dev/full")}) {
        const ProgramRun run =
            RunRollway("bench frame --balls 5 --frames 2 --width 32 --height 48 --png " + png);
        EXPECT_EQ(run.exitCode, 1) << png << ": " << run.output;
        EXPECT_NE(run.output.find("cannot save " + png), std::string::npos) << run.output;
    }
}

}  // namespace
