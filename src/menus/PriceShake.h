#pragma once

#include "engine/ui/RectTransform.h"

// A refused purchase: the price tag shakes sideways for a moment and comes to rest at `restX`, its
// anchored x before any shake (a shake started during another starts again from there).
void ShakePrice(rw::RectTransform& tag, float restX);
