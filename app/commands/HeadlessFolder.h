#pragma once

#include <functional>
#include <string>

// A fresh folder for plays, removed with what they wrote when it goes; an empty path when none could be
// made.
class TemporaryFolder {
  public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::string& path() const { return _path; }

  private:
    std::string _path;
};

// Runs `play` headless (nothing to hear or feel) on the game's device services over `dataDir`, or over a
// fresh temporary folder that goes, with what the game wrote, when the play is over. Returns an empty text,
// or why the play could not run. `kept`, when given, tells whether everything the play saved was kept (the
// store has said on stderr why not).
std::string PlayHeadless(const std::string& dataDir, const std::function<void()>& play, bool* kept = nullptr);
