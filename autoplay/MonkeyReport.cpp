/*
 * Turns a run's result into JSON, reads that JSON back, and renders it as one line of text. The
 * writer and the reader are a pair: both spell the same keys by hand, and the reader requires each
 * key it names, so a field added to one must be added to the other. The "details" block is
 * optional as a whole, but complete when it is there. The text comes straight from the struct, not
 * from the JSON.
 */
#include "autoplay/MonkeyReport.h"

#include <cstdio>

namespace {

// Only exactly 1 takes the singular, so 0 gives "0 rolls" and 1 gives "1 roll".
std::string Plural(int n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

// The verdict fields sit at the top level, so a short report still tells whether the run was
// clean; cleanness itself is not stored, since it follows from violations, stuck and crashed.
nlohmann::json MonkeyRunJson(const MonkeyRunResult& run, bool withDetails) {
    nlohmann::json json = {{"level", run.level},           {"seed", run.seed},   {"events", run.events},
                           {"violations", run.violations}, {"stuck", run.stuck}, {"crashed", run.crashed}};
    // Without details the key is left out altogether, not written empty; its absence is what the
    // reader tests for.
    if (!withDetails) return json;
    const MonkeyHandCounts& h = run.hand;
    json["details"] = {{"violationNotes", run.violationNotes},
                       {"stuckWhy", run.stuckWhy},
                       {"crashWhy", run.crashWhy},
                       {"rolls", run.rolls},
                       {"nextSteps", run.nextSteps},
                       {"wins", run.wins},
                       {"losses", run.losses},
                       {"levelScenes", run.levelScenes},
                       {"frames", run.frames},
                       {"gameSeconds", run.gameSeconds},
                       {"wallSeconds", run.wallSeconds},
                       {"hand",
                        {{"taps", h.taps},
                         {"drags", h.drags},
                         {"tileSwipes", h.tileSwipes},
                         {"guidedSlides", h.guidedSlides},
                         {"settingsClicks", h.settingsClicks},
                         {"vibrateClicks", h.vibrateClicks},
                         {"restarts", h.restarts},
                         {"focusLosses", h.focusLosses},
                         {"stalls", h.stalls}}}};
    return json;
}

// Lookups use at(), which throws on a missing key, and a value of an unfit type throws on
// conversion, so a partly filled result is never returned.
MonkeyRunResult MonkeyRunFromJson(const nlohmann::json& json) {
    MonkeyRunResult run;
    run.level = json.at("level");
    run.seed = json.at("seed");
    run.events = json.at("events");
    run.violations = json.at("violations");
    run.stuck = json.at("stuck");
    run.crashed = json.at("crashed");
    // A short report leaves the counts, notes and reasons at the struct's defaults, so zeros here
    // can mean "not reported".
    if (!json.contains("details")) return run;
    const nlohmann::json& d = json.at("details");
    run.violationNotes = d.at("violationNotes").get<std::vector<std::string>>();
    run.stuckWhy = d.at("stuckWhy");
    run.crashWhy = d.at("crashWhy");
    run.rolls = d.at("rolls");
    run.nextSteps = d.at("nextSteps");
    run.wins = d.at("wins");
    run.losses = d.at("losses");
    run.levelScenes = d.at("levelScenes");
    run.frames = d.at("frames");
    run.gameSeconds = d.at("gameSeconds");
    run.wallSeconds = d.at("wallSeconds");
    const nlohmann::json& h = d.at("hand");
    run.hand.taps = h.at("taps");
    run.hand.drags = h.at("drags");
    run.hand.tileSwipes = h.at("tileSwipes");
    run.hand.guidedSlides = h.at("guidedSlides");
    run.hand.settingsClicks = h.at("settingsClicks");
    run.hand.vibrateClicks = h.at("vibrateClicks");
    run.hand.restarts = h.at("restarts");
    run.hand.focusLosses = h.at("focusLosses");
    run.hand.stalls = h.at("stalls");
    return run;
}

std::string MonkeyRunText(const MonkeyRunResult& run) {
    std::string text = "level " + std::to_string(run.level) + " seed " + std::to_string(run.seed) + ": ";
    // A crash outranks the other findings: violations, stuck reason and figures are not printed.
    if (run.crashed) return text + "crashed: " + run.crashWhy;
    if (run.clean()) {
        text += "clean";
    } else {
        if (run.violations > 0) {
            // The number is the full count while the notes are capped, so 5 violations with 3 kept
            // notes read "5 illegal state moves (a; b; c)".
            text += Plural(run.violations, "illegal state move", "illegal state moves") + " (";
            for (size_t i = 0; i < run.violationNotes.size(); ++i)
                text += (i ? "; " : "") + run.violationNotes[i];
            text += ")";
        }
        // The comma is needed only when the violations came first; a run that is only stuck starts
        // directly with "stuck: ".
        if (run.stuck) text += std::string(run.violations > 0 ? ", " : "") + "stuck: " + run.stuckWhy;
    }
    const MonkeyHandCounts& h = run.hand;
    char figures[400];
    // The strings from Plural are temporaries that live until this whole call ends, so their
    // c_str() pointers hold while the text is formatted. Arguments must keep the order and types
    // of the format; output beyond the buffer would be cut off.
    std::snprintf(
        figures, sizeof figures,
        "; %d events: %d taps, %d drags, %d tile swipes (%d guided), %d settings, %d vibration, "
        "%d restarts, %d focus losses, %d stalls; %s, %s, %s, %s in %s; %.1f s of game in %.2f s",
        run.events, h.taps, h.drags, h.tileSwipes, h.guidedSlides, h.settingsClicks, h.vibrateClicks,
        h.restarts, h.focusLosses, h.stalls, Plural(run.rolls, "roll", "rolls").c_str(),
        Plural(run.nextSteps, "next step", "next steps").c_str(), Plural(run.wins, "win", "wins").c_str(),
        Plural(run.losses, "loss", "losses").c_str(),
        Plural(run.levelScenes, "level scene", "level scenes").c_str(), run.gameSeconds, run.wallSeconds);
    return text + figures;
}
