/*
 * Drives rw::Mixer directly, with no audio device: tests start clips, call Mix for an exact number
 * of frames and compare the samples that come out. Time moves only by the frames mixed, so fades,
 * merge intervals and clip lengths can be checked to the frame. Most tests run at 1000 frames a
 * second, where one frame is one millisecond. One-shot voices come first, then the voice limit and
 * merging, and last the single background loop.
 */
#include "engine/audio/Mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace {

// The default rate matches the output rate most tests use, so at pitch 1 each output frame reads
// exactly one sample.
std::shared_ptr<const rw::AudioClip> Clip(std::vector<float> samples, int rate = 1000) {
    auto clip = std::make_shared<rw::AudioClip>();
    clip->sampleRate = rate;
    clip->samples = std::move(samples);
    return clip;
}

// Mixes mono frames until the mixer has no voice left (or `limit` frames), one frame per call so the
// length of each play is measured exactly.
std::vector<float> MixAll(rw::Mixer& mixer, int rate, int limit = 1000) {
    std::vector<float> out;
    // A voice leaves the count in the same Mix call that plays its last frame, so the size of the
    // result is the length of the play. The limit keeps a voice that never ends from hanging the
    // test.
    while (mixer.voiceCount() > 0 && static_cast<int>(out.size()) < limit) {
        float frame = 0;
        mixer.Mix(&frame, 1, 1, rate);
        out.push_back(frame);
    }
    return out;
}

TEST(Mixer, PitchOneAtTheClipsRatePlaysTheSamplesAsTheyAreThenEnds) {
    rw::Mixer mixer;
    mixer.Start(Clip({0.1f, 0.2f, 0.3f, 0.4f}), 1.0f, 1.0f);
    const std::vector<float> out = MixAll(mixer, 1000);
    ASSERT_EQ(out.size(), 4u);
    for (size_t i = 0; i < out.size(); ++i)
        EXPECT_FLOAT_EQ(out[i], 0.1f * (i + 1));
    EXPECT_EQ(mixer.voiceCount(), 0);
}

TEST(Mixer, PitchAndRateTogetherSetHowFastTheClipIsRead) {
    struct Case {
        float pitch;
        int clipRate;
        int outputRate;
        std::vector<float> expected;
    };
    // Each frame advances by pitch * clipRate / outputRate samples, and positions between samples
    // are interpolated linearly. The last case steps 1.5 * 2000 / 1000 = 3 samples and reads only
    // samples 0 and 3. A step of 0.5 turns 6 samples into 12 frames; the last, at position 5.5,
    // lies halfway between 0.5 and the silence after the clip, hence 0.25.
    const std::vector<Case> cases = {
        {2.0f, 1000, 1000, {0.0f, 0.2f, 0.4f}},  // an octave up: every other sample
        {0.5f, 1000, 1000, {0.0f, 0.05f, 0.1f, 0.15f, 0.2f, 0.25f, 0.3f, 0.35f, 0.4f, 0.45f, 0.5f, 0.25f}},
        {1.0f, 500, 1000, {0.0f, 0.05f, 0.1f, 0.15f, 0.2f, 0.25f, 0.3f, 0.35f, 0.4f, 0.45f, 0.5f, 0.25f}},
        {1.5f, 2000, 1000, {0.0f, 0.3f}},  // resampled down and pitched up
    };
    for (const Case& c : cases) {
        rw::Mixer mixer;
        mixer.Start(Clip({0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f}, c.clipRate), c.pitch, 1.0f);
        const std::vector<float> out = MixAll(mixer, c.outputRate);
        ASSERT_EQ(out.size(), c.expected.size()) << "pitch " << c.pitch << " clip rate " << c.clipRate;
        for (size_t i = 0; i < out.size(); ++i)
            EXPECT_NEAR(out[i], c.expected[i], 1e-6) << "pitch " << c.pitch << " frame " << i;
    }
}

TEST(Mixer, VoicesAddUpScaledByVolumeAndTheSumIsLimited) {
    rw::Mixer mixer;
    mixer.Start(Clip({0.5f, 0.3f, -0.9f}), 1.0f, 1.0f);
    mixer.Start(Clip({0.25f, 0.2f, -0.9f, 0.3f}), 1.0f, 0.5f);
    const std::vector<float> out = MixAll(mixer, 1000);
    ASSERT_EQ(out.size(), 4u) << "the longer voice outlives the shorter";
    // 0.5 + 0.25 * 0.5 = 0.625, and in the next frame 0.3 + 0.2 * 0.5 = 0.4; both pass the limiter
    // unchanged.
    EXPECT_FLOAT_EQ(out[0], 0.625f);
    EXPECT_FLOAT_EQ(out[1], 0.4f);
    EXPECT_FLOAT_EQ(out[2], -rw::Limiter::THRESHOLD) << "-0.9 - 0.45 is brought under full scale";
    // Only the second voice is left, at 0.3 * 0.5 = 0.15. The peak of 1.35 pulled the gain down to
    // THRESHOLD / 1.35, so a result strictly between that share of 0.15 and 0.15 itself shows a
    // gradual recovery, neither stuck nor instant.
    EXPECT_GT(out[3], 0.15f * rw::Limiter::THRESHOLD / 1.35f) << "the gain climbs back after the peak";
    EXPECT_LT(out[3], 0.15f);
}

TEST(Mixer, EveryChannelOfAFrameGetsTheMonoVoiceAndSilenceFillsTheRest) {
    rw::Mixer mixer;
    mixer.Start(Clip({0.5f, -0.5f}), 1.0f, 1.0f);
    // Filled with 7 so that any value Mix failed to overwrite would show. Four frames of two
    // channels make 8 values, and the clip covers only the first two frames.
    std::vector<float> out(8, 7.0f);
    mixer.Mix(out.data(), 4, 2, 1000);
    EXPECT_EQ(out, (std::vector<float>{0.5f, 0.5f, -0.5f, -0.5f, 0, 0, 0, 0}));
    EXPECT_EQ(mixer.voiceCount(), 0);
}

TEST(Mixer, RefusesWhatCannotBePlayed) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    rw::Mixer mixer;
    mixer.Start(nullptr, 1.0f, 1.0f);
    mixer.Start(Clip({}), 1.0f, 1.0f);
    mixer.Start(Clip({0.5f}, 0), 1.0f, 1.0f);
    // NaN needs its own case because every ordered comparison with it is false, so a plain check
    // for values at or below zero would let it through.
    for (float pitch : {0.0f, -1.0f, nan, inf})
        mixer.Start(Clip({0.5f}), pitch, 1.0f);
    for (float volume : {-0.5f, nan, inf})
        mixer.Start(Clip({0.5f}), 1.0f, volume);
    EXPECT_EQ(mixer.voiceCount(), 0);
}

TEST(Mixer, ANewPlayBeyondTheLimitTakesThePlaceOfTheQuietestOldestFirst) {
    rw::Mixer mixer;
    mixer.Start(Clip({0.5f, 0.5f}), 1.0f, 1.0f);  // the oldest and loud: stays
    mixer.Start(Clip({0.3f, 0.3f}), 1.0f, 0.1f);  // the oldest of the two quietest: goes
    // Adds MAX_VOICES - 3 voices, so with the two above and the one below the mixer is exactly
    // full. Their samples are zero and add nothing to the sum, but their volume of 0.5 keeps them
    // from being the quietest: the choice goes by volume, not by the samples.
    for (int i = 2; i < rw::Mixer::MAX_VOICES - 1; ++i)
        mixer.Start(Clip({0.0f, 0.0f}), 1.0f, 0.5f);
    mixer.Start(Clip({0.2f, 0.2f}), 1.0f, 0.1f);  // as quiet, but younger: stays
    mixer.Start(Clip({0.0f, 0.0f}), 1.0f, 1.0f);
    EXPECT_EQ(mixer.voiceCount(), rw::Mixer::MAX_VOICES);
    float frame = 0;
    mixer.Mix(&frame, 1, 1, 1000);
    // The loud voice gives 0.5 and the younger quiet one 0.2 * 0.1 = 0.02. Had the younger one
    // been dropped instead, the sum would be 0.5 + 0.3 * 0.1 = 0.53.
    EXPECT_FLOAT_EQ(frame, 0.5f + 0.02f);
}

// Starts of one clip closer together than its interval are one start, at the loudest volume asked; other
// clips and later starts play.
TEST(Mixer, StartsOfOneClipWithinItsIntervalMergeIntoTheFirst) {
    auto clip = std::make_shared<rw::AudioClip>();
    clip->sampleRate = 1000;
    clip->samples.assign(100, 0.1f);
    // In seconds: 40 frames at the rate used here.
    clip->minStartInterval = 0.04f;
    rw::Mixer mixer;
    mixer.Start(clip, 1.0f, 0.5f);
    mixer.Start(clip, 1.5f, 1.0f);
    mixer.Start(Clip({0.2f}), 1.0f, 1.0f);
    // One voice for the two merged starts and one for the other clip.
    EXPECT_EQ(mixer.voiceCount(), 2);
    std::vector<float> out(39);
    mixer.Mix(out.data(), 39, 1, 1000);
    // 0.1 at the raised volume of 1.0, plus 0.2 from the other clip. That clip is one sample long,
    // so the next frame holds 0.1 alone.
    EXPECT_FLOAT_EQ(out[0], 0.3f) << "the merged start plays at the louder volume";
    EXPECT_FLOAT_EQ(out[1], 0.1f);
    mixer.Start(clip, 1.0f, 1.0f);
    EXPECT_EQ(mixer.voiceCount(), 1) << "39 ms after the first: still merged";
    mixer.Mix(out.data(), 1, 1, 1000);
    mixer.Start(clip, 1.0f, 1.0f);
    EXPECT_EQ(mixer.voiceCount(), 2) << "40 ms after: a start of its own";
}

// The loop runs on from its end into its start without a seam, fades in, ducks and comes back, and stops
// quickly; pausing holds everything where it is.
TEST(Mixer, TheLoopIsSeamlessFadesDucksAndStops) {
    const int rate = 1000;
    auto loop = std::make_shared<rw::AudioClip>();
    loop->sampleRate = rate;
    // Equal samples make any gap at the wrap, which comes every 5 frames, show up as a value other
    // than 0.4.
    loop->samples = {0.4f, 0.4f, 0.4f, 0.4f, 0.4f};
    rw::Mixer mixer;
    mixer.StartLoop(loop, 1.0f);
    std::vector<float> out(2000);
    mixer.Mix(out.data(), 2000, 1, rate);
    // The fade length in frames; it must stay well below the 2000 mixed above, or the steady part
    // checked below would not exist.
    const int fadeIn = static_cast<int>(rw::Mixer::LOOP_FADE_IN_SECONDS * rate);
    EXPECT_LT(out[fadeIn / 2], 0.3f) << "fading in";
    for (int i = fadeIn + 1; i < 2000; ++i)
        ASSERT_FLOAT_EQ(out[i], 0.4f) << "frame " << i << ": the loop runs round without a seam";
    EXPECT_EQ(mixer.loopClip(), loop.get());
    // Starting the loop that is already playing must not fade in again, or the next frame would
    // fall below 0.4.
    mixer.StartLoop(loop, 1.0f);
    mixer.Mix(out.data(), 1, 1, rate);
    EXPECT_FLOAT_EQ(out[0], 0.4f) << "asked again, the same loop goes on";

    mixer.DuckLoop(1.0f);
    mixer.Mix(out.data(), 1000, 1, rate);
    // Read in the middle of the first 1000 frames, once the level has settled at the ducked value.
    EXPECT_NEAR(out[500], 0.4f * rw::Mixer::DUCK_LEVEL, 1e-5f);
    mixer.Mix(out.data(), 1000, 1, rate);
    EXPECT_FLOAT_EQ(out[999], 0.4f) << "back after the duck";

    mixer.SetPaused(true);
    mixer.Mix(out.data(), 10, 1, rate);
    EXPECT_EQ(out[5], 0.0f);
    mixer.SetPaused(false);
    mixer.StopLoop();
    mixer.Mix(out.data(), 1000, 1, rate);
    // The fade out is linear and its first step applies to the very first frame after the stop.
    // Starting from the full 0.4 shows that the pause changed neither position nor level.
    EXPECT_FLOAT_EQ(out[0], 0.4f - 0.4f / (rw::Mixer::LOOP_FADE_OUT_SECONDS * rate))
        << "unpaused where it was";
    EXPECT_EQ(out[static_cast<int>(rw::Mixer::LOOP_FADE_OUT_SECONDS * rate) + 1], 0.0f);
    // Once the fade has run out the mixer lets go of the clip.
    EXPECT_EQ(mixer.loopClip(), nullptr);
}

}  // namespace
