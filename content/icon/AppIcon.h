#pragma once

#include <string>

#include "engine/render/Bitmap.h"

// The game's icon: a light track tile bent by a quarter-circle groove, three balls rolling in it, on the
// Classic theme's night blue. One drawing serves every size, as pixels or as a scalable picture.
enum class AppIconShape {
    ROUNDED,    // a rounded square with a clear margin: desktop menus, the window
    FULL_BLEED  // the background fills the square and the art keeps to the middle 80 %: platforms that
                // cut their own outline (web app "maskable" icons, home screens)
};

// The icon as `size` x `size` straight (not premultiplied) 0xAARRGGBB pixels, drawn by the game's
// rasterizer with anti-aliased edges.
rw::Bitmap PaintAppIcon(int size, AppIconShape shape = AppIconShape::ROUNDED);

// The same drawing as an SVG document (a 256-unit view box).
std::string AppIconSvg(AppIconShape shape = AppIconShape::ROUNDED);
