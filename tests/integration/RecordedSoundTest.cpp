#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "autoplay/LevelRun.h"
#include "balls/StarsController.h"
#include "content/Content.h"
#include "engine/audio/Audio.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/OfflineAudioDevice.h"
#include "engine/core/EngineContext.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/device/AnalyticsSink.h"
#include "engine/device/Device.h"
#include "engine/device/LocalNotifications.h"
#include "engine/device/MemoryKeyValueStore.h"
#include "engine/device/Vibrator.h"
#include "game/DataState.h"
#include "game/GameSetup.h"
#include "menus/WinMenuManager.h"
#include "services/sound/GameMusic.h"
#include "services/sound/SoundService.h"
#include "services/storage/PreferenceService.h"
#include "services/vibration/VibrateHelper.h"
#include "support/RecordingVibrator.h"
#include "support/ScratchDir.h"

using Brenmoor::Sound::SoundService;
using Brenmoor::Storage::PreferenceService;

namespace {

constexpr int RATE = rw::OfflineAudioDevice::SAMPLE_RATE;
constexpr size_t FRAME = RATE / 60;  // output frames per game frame: every sound starts on a multiple

// The mono mix of `clip` alone at `pitch`, as the output plays it.
std::vector<float> Alone(const std::string& path, float pitch) {
    rw::Mixer mixer;
    mixer.Start(rw::Resources::Load<rw::AudioClip>(path), pitch, 1.0f);
    std::vector<float> out;
    while (mixer.voiceCount() > 0) {
        float chunk[256];
        mixer.Mix(chunk, 256, 1, RATE);
        out.insert(out.end(), chunk, chunk + 256);
    }
    return out;
}

// How much the left channel from output frame `at` on looks like `clip`: its normalised correlation, 1 for
// the clip alone at any level, near 0 for anything unrelated.
double Likeness(const rw::WavSound& sound, const std::vector<float>& clip, size_t at) {
    const size_t frames = sound.samples.size() / 2;
    if (at + clip.size() > frames) return 0.0;
    double dot = 0, power = 0, clipPower = 0;
    for (size_t i = 0; i < clip.size(); ++i) {
        const double s = sound.samples[2 * (at + i)];
        dot += s * clip[i];
        power += s * s;
        clipPower += static_cast<double>(clip[i]) * clip[i];
    }
    return power > 0 ? dot / std::sqrt(power * clipPower) : 0.0;
}

// The game frame (counted from the start of the recording) where `clip` starts likest.
size_t LikeliestStart(const rw::WavSound& sound, const std::vector<float>& clip, double* likeness) {
    size_t best = 0;
    *likeness = -1;
    for (size_t at = 0; at + clip.size() <= sound.samples.size() / 2; at += FRAME) {
        const double l = Likeness(sound, clip, at);
        if (l > *likeness) {
            *likeness = l;
            best = at / FRAME;
        }
    }
    return best;
}

int Peak(const rw::WavSound& sound) {
    int peak = 0;
    for (int16_t s : sound.samples)
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

// Whole levels played headless with their sound mixed offline, as `simulate --audio-out` records it.
class RecordedSound : public ::testing::Test {
  protected:
    void SetUp() override {
        rw::Screen::width = 540;
        rw::Screen::height = 960;
        ASSERT_TRUE(OpenGameServices(dir.path().string()));
        rw::Device::SetVibration(nullptr);
        RegisterContent();
    }
    void TearDown() override { DataState::Reset(); }

    // Plays `level` to its result and the result screen after it; notes the frames where the collector's
    // last star lit and where the win screen's prompt showed.
    rw::WavSound Record(int32_t level) {
        auto device = std::make_unique<rw::OfflineAudioDevice>();
        rw::OfflineAudioDevice* recorder = device.get();
        rw::Audio::SetOutput(std::move(device));
        LevelRunOptions options;
        options.seed = 3;
        options.afterResultSeconds = 4.0;
        options.afterFrame = [&] {
            const size_t frame = recorder->recording().samples.size() / 2 / FRAME;
            rw::Scene* scene = rw::SceneManager::GetActiveScene();
            const StarsController* stars = scene ? scene->FindObjectOfType<StarsController>() : nullptr;
            if (stars && stars->GetCountStars() > litStars) {
                litStars = stars->GetCountStars();
                lastStar = frame;
            }
            const WinMenuManager* win = WinMenuManager::Instance.Get();
            if (!prompt && win && win->TapToContinue && win->TapToContinue->enabled) prompt = frame;
        };
        result = RunLevel(level, options);
        return recorder->recording();
    }

    ScratchDir dir;
    // The plays' engine context: it ends, with the files it holds open, before the folder goes.
    rw::EngineContext context;
    LevelRunResult result;
    int litStars = 0;
    std::optional<size_t> lastStar, prompt;
};

// Level 1 is won with three stars: the jingle is heard after the last star lights and before the prompt
// to go on, and nothing in the mix reaches full scale.
TEST_F(RecordedSound, TheWinsJingleComesAfterTheLastStarAndBeforeThePrompt) {
    const rw::WavSound sound = Record(1);
    ASSERT_TRUE(result.won()) << result.failure;
    ASSERT_TRUE(lastStar && prompt);
    EXPECT_EQ(litStars, 3);
    double likeness = 0;
    const size_t victory = LikeliestStart(sound, Alone("Sounds/victory", 1.0f), &likeness);
    EXPECT_GT(likeness, 0.5) << "the jingle is there, over the diamonds and the ducked music";
    EXPECT_GT(victory, *lastStar);
    EXPECT_LT(victory, *prompt);
    EXPECT_LT(Peak(sound), 32767);
    rw::WavSound opening = sound;
    opening.samples.resize(RATE / 2 * 2);
    EXPECT_EQ(Peak(opening), 0) << "nothing plays as the level opens, its pour's rehearsal included";
}

TEST_F(RecordedSound, TheSwitchesSilenceTheEffectsAndTheMusic) {
    PreferenceService::Set<bool>(SoundService::SOUND_KEY, false);
    const rw::WavSound musicOnly = Record(1);
    ASSERT_TRUE(result.won()) << result.failure;
    double likeness = 0;
    LikeliestStart(musicOnly, Alone("Sounds/victory", 1.0f), &likeness);
    EXPECT_LT(likeness, 0.2) << "no jingle";
    // Nothing is louder than the music alone can be, and the music plays.
    const auto loop = rw::Resources::Load<rw::AudioClip>("Music/Classic");
    ASSERT_NE(loop, nullptr);
    float loopPeak = 0;
    for (float s : loop->samples)
        loopPeak = std::max(loopPeak, std::fabs(s));
    EXPECT_LE(Peak(musicOnly), static_cast<int>(std::ceil(loopPeak * GameMusic::VOLUME * 32767.0f)) + 1);
    EXPECT_GT(Peak(musicOnly), static_cast<int>(loopPeak * GameMusic::VOLUME * 32767.0f * 0.5f));

    PreferenceService::Set<bool>(SoundService::MUSIC_KEY, false);
    const rw::WavSound silent = Record(1);
    ASSERT_TRUE(result.won()) << result.failure;
    ASSERT_FALSE(silent.samples.empty());
    EXPECT_EQ(Peak(silent), 0);
}

// Level 6's best track sends 612 balls through a x7, a -22 and a x4 door and into the glasses within a
// few seconds: the door's starts stay at least 40 ms apart, and the mix never clips.
TEST_F(RecordedSound, ABurstOfDoorsIsSpacedAndNeverClips) {
    const rw::WavSound sound = Record(6);
    ASSERT_TRUE(result.won()) << result.failure;
    EXPECT_LT(Peak(sound), 32767);
    const auto door = rw::Resources::Load<rw::AudioClip>("Sounds/door");
    ASSERT_NE(door, nullptr);
    EXPECT_GE(door->minStartInterval, 0.04f);
    std::vector<size_t> starts;
    for (float pitch : {std::exp2(4.0f / 12.0f), std::exp2(-4.0f / 12.0f)}) {
        const std::vector<float> clip = Alone("Sounds/door", pitch);
        std::vector<double> likeness;
        for (size_t at = 0; at + clip.size() <= sound.samples.size() / 2; at += FRAME)
            likeness.push_back(Likeness(sound, clip, at));
        // A start: a frame likelier than its neighbours, and clearly like the door.
        for (size_t f = 1; f + 1 < likeness.size(); ++f)
            if (likeness[f] > 0.35 && likeness[f] >= likeness[f - 1] && likeness[f] > likeness[f + 1])
                starts.push_back(f);
    }
    std::sort(starts.begin(), starts.end());
    ASSERT_GT(starts.size(), 10u) << "the doors are heard";
    for (size_t i = 1; i < starts.size(); ++i)
        EXPECT_GE((starts[i] - starts[i - 1]) * FRAME, static_cast<size_t>(0.04 * RATE))
            << "door starts at frames " << starts[i - 1] << " and " << starts[i];
}

// The light haptic ticks: one for each landed slide, each lit star and the win, beside the catches' 20 ms
// pulses; with vibration off, none.
TEST_F(RecordedSound, HapticTicksMarkTheSlidesTheStarsAndTheWin) {
    for (const bool vibrate : {true, false}) {
        SCOPED_TRACE(vibrate ? "vibration on" : "vibration off");
        PreferenceService::Set<bool>(SoundService::VIBRATE_KEY, vibrate);
        auto vibrator = std::make_unique<rw::RecordingVibrator>();
        const rw::RecordingVibrator* calls = vibrator.get();
        rw::Device::SetVibration(std::move(vibrator));
        Record(1);
        ASSERT_TRUE(result.won()) << result.failure;
        int ticks = 0, wins = 0, catches = 0;
        for (const auto& call : calls->calls) {
            ticks += call.milliseconds == VibrateHelper::TICK_MILLISECONDS;
            wins += call.milliseconds == VibrateHelper::WIN_MILLISECONDS;
            catches += call.milliseconds == 20;
        }
        EXPECT_EQ(ticks, vibrate ? result.swipes + 3 : 0) << "each landed slide and each star";
        EXPECT_EQ(wins, vibrate ? 1 : 0);
        EXPECT_EQ(catches, vibrate ? result.collected : 0);
        EXPECT_EQ(ticks + wins + catches, static_cast<int>(calls->calls.size()));
    }
}

}  // namespace
