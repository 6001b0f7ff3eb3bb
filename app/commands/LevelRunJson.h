#pragma once

#include <nlohmann/json.hpp>

#include "autoplay/LevelRun.h"

// A play's result as a simulate worker reports it in its JSON; throws when a field is missing.
LevelRunResult FromJson(const nlohmann::json& j);
