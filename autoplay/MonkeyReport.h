#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "autoplay/MonkeyRun.h"

// A monkey run as the command line gives it: as JSON, {"level", "seed", "events", "violations", "stuck",
// "crashed"}, with `withDetails` also what it saw and did under "details" (workers hand it on so); as one
// line of text.
nlohmann::json MonkeyRunJson(const MonkeyRunResult& run, bool withDetails);
// Back from MonkeyRunJson; throws on a malformed report.
MonkeyRunResult MonkeyRunFromJson(const nlohmann::json& json);
std::string MonkeyRunText(const MonkeyRunResult& run);
