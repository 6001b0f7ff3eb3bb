// `rollway bench audio`: what the game's sound costs. The mix of a level's busiest second, per frame (on
// a phone's browser without threads the mix runs on the main thread), and the making of every effect,
// which the loading scene does before the first level frame.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/commands/Command.h"
#include "app/commands/HeadlessFolder.h"
#include "autoplay/LevelRun.h"
#include "content/sounds/SoundEffects.h"
#include "engine/audio/Audio.h"
#include "engine/audio/Mixer.h"
#include "engine/core/EngineContext.h"
#include "services/sound/SoundsHelper.h"

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Spread {
    double median = 0, low = 0, high = 0;
};

Spread SpreadOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    if (n == 0) return {};
    return {n % 2 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]), values.front(), values.back()};
}

// The game's mix as a device runs it, timed: every start the game asks for, and the mixing of each frame's
// stretch of 48 kHz stereo (into a buffer that is then thrown away, as a device hands it on).
class TimedAudioDevice final : public rw::AudioDevice {
  public:
    static constexpr int RATE = 48000;

    void PlayOneShot(std::shared_ptr<const rw::AudioClip> clip, float pitch, float volume) override {
        const auto start = Clock::now();
        _mixer.Start(std::move(clip), pitch, volume);
        _frame += MsSince(start);
    }
    void PlayLoop(std::shared_ptr<const rw::AudioClip> clip, float volume) override {
        _mixer.StartLoop(std::move(clip), volume);
    }
    void StopOneShots() override { _mixer.StopVoices(); }
    void StopLoop() override { _mixer.StopLoop(); }
    void DuckLoop(float seconds) override { _mixer.DuckLoop(seconds); }
    void Advance(double seconds) override {
        const auto start = Clock::now();
        _owed += seconds * RATE;
        const int count = static_cast<int>(_owed + 1e-6);
        _owed -= count;
        _buffer.resize(static_cast<size_t>(count) * 2);
        _mixer.Mix(_buffer.data(), count, 2, RATE);
        frames.push_back(_frame + MsSince(start));
        _frame = 0;
    }

    std::vector<double> frames;  // milliseconds of sound work a game frame

  private:
    rw::Mixer _mixer;
    std::vector<float> _buffer;
    double _owed = 0;
    double _frame = 0;
};

// The busiest 60 frames in a row: their mean per frame, and their slowest.
std::pair<double, double> WorstSecond(const std::vector<double>& frames) {
    constexpr size_t kWindow = 60;
    if (frames.size() < kWindow) return {0, 0};
    double sum = 0, best = -1;
    size_t at = 0;
    for (size_t i = 0; i < frames.size(); ++i) {
        sum += frames[i];
        if (i >= kWindow) sum -= frames[i - kWindow];
        if (i + 1 >= kWindow && sum > best) {
            best = sum;
            at = i + 1 - kWindow;
        }
    }
    return {best / kWindow, *std::max_element(frames.begin() + at, frames.begin() + at + kWindow)};
}

struct AudioBenchSettings {
    int level = 6;
    int runs = 5;
    bool json = false;
};

int RunAudioBench(const AudioBenchSettings& s) {
    std::vector<double> worstMean, worstFrame, making;
    for (int run = 0; run < s.runs; ++run) {
        // Every effect made from nothing, as a fresh start does.
        const rw::EngineContext fresh;
        RegisterSoundEffects();
        const auto start = Clock::now();
        SoundsHelper::PrepareAll();
        making.push_back(MsSince(start));
    }
    for (int run = 0; run < s.runs; ++run) {
        TimedAudioDevice* timed = nullptr;
        LevelRunResult result;
        const std::string why = PlayHeadless("", [&] {
            auto device = std::make_unique<TimedAudioDevice>();
            timed = device.get();
            rw::Audio::SetOutput(std::move(device));
            result = RunLevel(s.level);
            const auto [mean, slowest] = WorstSecond(timed->frames);
            worstMean.push_back(mean);
            worstFrame.push_back(slowest);
            rw::Audio::SetOutput(nullptr);
        });
        if (!why.empty() || !result.won()) {
            std::fprintf(stderr, "rollway: level %d did not play to a win (%s)\n", s.level,
                         why.empty() ? ResultName(result) : why.c_str());
            return 1;
        }
    }
    const Spread mean = SpreadOf(worstMean), slowest = SpreadOf(worstFrame), made = SpreadOf(making);
    if (s.json) {
        const auto j = [](const Spread& v) {
            return nlohmann::json{{"median", v.median}, {"min", v.low}, {"max", v.high}};
        };
        const nlohmann::json report = {{"level", s.level},
                                       {"runs", s.runs},
                                       {"worstSecondMsPerFrame", j(mean)},
                                       {"worstSecondSlowestFrameMs", j(slowest)},
                                       {"makeEffectsMs", j(made)}};
        std::printf("%s\n", report.dump(2).c_str());
        return 0;
    }
    std::printf("level %d, %d runs (median, min to max)\n", s.level, s.runs);
    std::printf(
        "  mix of the busiest second: %.3f ms a frame (%.3f to %.3f); its slowest frame %.3f ms (%.3f to "
        "%.3f)\n",
        mean.median, mean.low, mean.high, slowest.median, slowest.low, slowest.high);
    std::printf("  making every effect: %.2f ms (%.2f to %.2f)\n", made.median, made.low, made.high);
    return 0;
}

}  // namespace

void AddAudioBench(CLI::App& bench, const GlobalOptions&, int& exitCode) {
    auto settings = std::make_shared<AudioBenchSettings>();
    CLI::App* cmd = bench.add_subcommand(
        "audio", "Time the sound: the mix of a level's busiest second per frame, and making every effect");
    cmd->add_option("--level", settings->level, "Saved level to autoplay (default 6: 612 balls)")
        ->check(CLI::Range(1, 1000000))
        ->option_text("N");
    cmd->add_option("--runs", settings->runs, "Plays and makings measured (default 5)")
        ->check(CLI::Range(1, 100))
        ->option_text("N");
    cmd->add_flag("--json", settings->json, "Print the figures as JSON");
    cmd->callback([settings, &exitCode] { exitCode = RunAudioBench(*settings); });
}
