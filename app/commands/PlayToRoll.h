#pragma once

namespace rw {
class Application;
class ScriptedInput;
}  // namespace rw

// Plays the saved level of the active level scene through the pointer, as the autoplayer does, until its
// balls first pour (or, with `lastBoard`, until they pour on its last board); false when they never do
// within two minutes of game time. `input` must be the application's input source.
bool PlayToRoll(rw::Application& app, rw::ScriptedInput& input, bool lastBoard);
