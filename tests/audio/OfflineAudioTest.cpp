#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "engine/audio/Limiter.h"
#include "engine/audio/OfflineAudioDevice.h"
#include "engine/audio/WavFile.h"
#include "support/ScratchDir.h"

namespace {

// A loud burst is brought under the threshold at once and the gain climbs back; a quiet signal passes as
// it is; a frame that is not a number becomes silence.
TEST(Limiter, HoldsPeaksUnderTheThresholdAndRecovers) {
    const int rate = 1000;
    std::vector<float> stereo = {
        0.5f, -0.5f, 3.0f, -2.0f, 0.5f, 0.5f, std::numeric_limits<float>::quiet_NaN(), 0.1f};
    rw::Limiter limiter;
    limiter.Process(stereo.data(), 4, 2, rate);
    EXPECT_FLOAT_EQ(stereo[0], 0.5f);
    EXPECT_FLOAT_EQ(stereo[2], rw::Limiter::THRESHOLD);
    EXPECT_FLOAT_EQ(stereo[3], -2.0f * rw::Limiter::THRESHOLD / 3.0f) << "both channels share the gain";
    EXPECT_LT(stereo[4], 0.5f * 0.31f);
    EXPECT_EQ(stereo[6], 0.0f);
    EXPECT_EQ(stereo[7], 0.0f);
    std::vector<float> quiet(2 * rate, 0.5f);
    limiter.Process(quiet.data(), rate, 2, rate);
    EXPECT_NEAR(quiet.back(), 0.5f, 1e-3f) << "a second later the gain is back";
}

// The recording is as long as the time the frames said passed, and a sound asked for in a frame starts
// where the next stretch begins.
TEST(OfflineAudio, RecordsTheFramesTimeWithEachSoundAtTheFrameAfterIt) {
    auto click = std::make_shared<rw::AudioClip>();
    click->sampleRate = rw::OfflineAudioDevice::SAMPLE_RATE;
    click->samples = {0.5f};
    rw::OfflineAudioDevice device;
    device.Advance(1.0 / 60.0);
    device.PlayOneShot(click, 1.0f, 1.0f);
    device.Advance(1.0 / 60.0);
    device.Advance(0.5 / 48000.0);  // less than a frame: owed to the next
    device.Advance(0.5 / 48000.0);
    const rw::WavSound& sound = device.recording();
    ASSERT_EQ(sound.samples.size(), 2u * 1601);
    EXPECT_EQ(sound.samples[2 * 799], 0);
    EXPECT_EQ(sound.samples[2 * 800], 16384);
    EXPECT_EQ(sound.samples[2 * 800 + 1], 16384);
    EXPECT_EQ(sound.samples[2 * 801], 0);
}

TEST(WavFile, WritesAndReadsBack16BitStereo) {
    ScratchDir dir;
    rw::WavSound sound;
    sound.samples = {0, 1, -1, 32767, -32768, 1234};
    const std::string path = (dir / "out.wav").string();
    ASSERT_TRUE(rw::WriteWav(path, sound));
    const auto back = rw::ReadWav(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->sampleRate, 48000);
    EXPECT_EQ(back->channels, 2);
    EXPECT_EQ(back->samples, sound.samples);
    EXPECT_FALSE(rw::WriteWav((dir / "no-such-folder" / "out.wav").string(), sound));
    EXPECT_FALSE(rw::ReadWav((dir / "missing.wav").string()));
}

}  // namespace
