#pragma once

#include "engine/core/Component.h"

// A marker for the player's object: it does nothing when the scene starts or every frame.
class PlayerController : public rw::Component {};
