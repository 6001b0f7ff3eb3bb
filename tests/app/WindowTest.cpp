/*
 * Checks the window host in two ways: inside the test process, by running an Application through
 * RunInWindow, and from outside, by starting the built program. The fixture switches SDL to its
 * dummy video driver through the environment, which child processes inherit, and registers a small
 * fixed scene. The in-process test steers the run with the beforeFrame and afterFrame callbacks
 * and compares the window's pixels with a separate rendering of the same scene.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/WindowHost.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"
#include "engine/render/sdl/SdlWindowBackend.h"
#include "support/RunProgram.h"

namespace {

// The window host on SDL's dummy video driver: a real window surface, shown nowhere.
class WindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The value is copied into a string because the pointer from getenv may no longer be valid
        // once setenv changes the variable.
        if (const char* driver = getenv("SDL_VIDEODRIVER")) _savedDriver = driver;
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        // A still picture: a blue background with a red square in its middle.
        rw::SceneManager::Register("window-test", [](rw::Scene& scene) {
            rw::GameObject* cam = scene.CreateGameObject("Camera");
            cam->transform().localPosition = {0, 0, 10};
            auto* camera = cam->AddComponent<rw::Camera>();
            camera->orthographicSize = 5.0f;
            camera->backgroundColor = {0, 0, 1, 1};
            rw::GameObject* square = scene.CreateGameObject("Square");
            auto* r = square->AddComponent<rw::MeshRenderer>();
            r->mesh = rw::meshes::Quad({4, 4});
            r->materials = {rw::Material::Colored({1, 0, 0, 1})};
        });
    }
    // The environment belongs to the whole process, so the driver is put back for the tests that
    // follow. A variable that was not set is removed again rather than left empty.
    void TearDown() override {
        if (_savedDriver) {
            setenv("SDL_VIDEODRIVER", _savedDriver->c_str(), 1);
        } else {
            unsetenv("SDL_VIDEODRIVER");
        }
    }

    rw::Application app;

  private:
    // Holds no value when the variable was not set before the test, which differs from being set
    // to an empty string.
    std::optional<std::string> _savedDriver;
};

TEST_F(WindowTest, FramesGoIntoTheWindowSurfacePixelForPixelAndAStillPictureIsShownOnce) {
    ASSERT_TRUE(rw::SceneManager::LoadScene("window-test"));
    rw::WindowOptions options;
    options.width = 90;
    options.height = 160;
    int frames = 0;
    std::vector<bool> presented;
    rw::Bitmap shown, drawn;
    bool onSurface = false;
    // The counter reads 0, 1 and 2 on the first three calls, which return true; the fourth returns
    // false and ends the run, leaving three entries in presented.
    options.beforeFrame = [&] { return frames++ < 3; };
    options.afterFrame = [&](bool p) {
        presented.push_back(p);
        // Pixels are captured after the first frame only; later calls just record whether their
        // frame was presented.
        if (presented.size() != 1) return;
        // The cast is unchecked: it relies on RunInWindow having installed an SDL window backend
        // in the application.
        auto* window = static_cast<rw::SdlWindowBackend*>(app.renderBackend());
        onSurface = window->drawsOnSurface();
        shown = window->ReadShown();
        // A second renderer draws the same scene into a plain bitmap, the reference for the pixel
        // comparison below.
        rw::FrameRenderer().Render(*rw::SceneManager::GetActiveScene(), drawn);
    };
    EXPECT_EQ(rw::RunInWindow(app, options), 0);

    EXPECT_TRUE(onSurface);
    // Nothing in the scene changes after the first frame, so the second and third are not
    // presented again.
    EXPECT_EQ(presented, (std::vector<bool>{true, false, false}));
    ASSERT_EQ(shown.width, 90);
    ASSERT_EQ(shown.height, 160);
    // Pixels hold alpha in the top byte, then red, green and blue: opaque red is 0xFFFF0000. The
    // point (45, 80) is the centre of the 90 by 160 window.
    EXPECT_EQ(shown.at(45, 80), 0xFFFF0000u);  // the square
    EXPECT_EQ(shown.at(2, 2), 0xFF0000FFu);    // the background
    EXPECT_EQ(shown.pixels, drawn.pixels);
    EXPECT_EQ(rw::Screen::width, 90);
}

TEST_F(WindowTest, TheBenchTimesWholeStartsUpToTheFirstFrameAfterTheLoadingScene) {
    // Each start is a child process that says when it showed the level; the bench stops it there.
    const ProgramRun run =
        RunRollway("bench window --runs 1 --level 0 --json", false, "env SDL_AUDIODRIVER=dummy");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const nlohmann::json figures = nlohmann::json::parse(run.output);
    EXPECT_EQ(figures.at("runs"), 1);
    // A start takes measurable time, so these must be above zero, unlike the two scheduler figures
    // below.
    for (const char* key : {"startupMs", "startupMinMs", "startupMaxMs", "freshStartupMs"})
        EXPECT_GT(figures.at(key).get<double>(), 0.0) << key;
    // From the scheduler's counts, which a kernel may not keep: zero then.
    EXPECT_GE(figures.at("startupCpuMs").get<double>(), 0.0);
    EXPECT_GE(figures.at("startupWaitMs").get<double>(), 0.0);
    EXPECT_FALSE(figures.contains("peakResidentKb"));  // no level was played
}

TEST_F(WindowTest, AutoplayPlaysTheGameNotAnotherScene) {
    const ProgramRun run = RunRollway("--autoplay --scene engine-sample");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find("excludes"), std::string::npos) << run.output;
}

}  // namespace
