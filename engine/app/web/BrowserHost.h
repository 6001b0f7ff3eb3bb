#pragma once

#include <functional>
#include <string>

namespace rw {

class Application;

struct BrowserOptions {
    // Folder of the saved files, kept in the browser's IndexedDB across visits.
    std::string dataDirectory = "/rollway";
    // Whether the world is drawn through the GPU (WebGL); off, every frame is drawn on the CPU.
    bool gpuDrawing = true;
    // When positive, every frame advances the game by this much whatever time passed: each frame then does
    // the work of a frame at that rate, slower or faster than real time (for measuring); 0 is real time.
    float fixedFrameSeconds = 0.0f;
    // Runs after every frame (a test driver's hook); may be empty.
    std::function<void()> afterFrame;
    // Tells the page every frame's figures (Module.rollwayFrame, for a test driver).
    bool reportFrames = false;
};

// Runs the frame loop in a web page: the browser's animation frame calls Application::Tick on the page's
// canvas, which the page sizes to fill the screen; the canvas is drawn at the device's pixel ratio. The
// data folder is loaded from the browser's storage first, then `start` runs (it opens the services and
// loads the first scene; it returns whether the progress can be kept); from then on the folder is saved
// back after every frame that changed it. Returns at once: the browser drives the frames.
void RunInBrowser(Application& app, const BrowserOptions& options, std::function<bool()> start);

}  // namespace rw
