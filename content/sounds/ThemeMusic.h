#pragma once

#include <memory>
#include <string>

#include "levels/ThemeType.h"
#include "services/sound/GameMusic.h"

// Each theme's music: a soft loop of pads, bass and an arpeggio over four chords, 24 to 32 seconds long
// and seamless (what rings past the end is heard over the start). Made a part at a time.
std::unique_ptr<MusicMaker> MakeThemeMusic(ThemeType theme);
// Where a theme's loop is kept once made: "Music/" + the theme's display name.
std::string ThemeMusicPath(ThemeType theme);
