/*
 * Covers sound output at two levels. The AudioOutput fixture installs a recording device behind
 * rw::Audio, so a test can read which clip, pitch and volume an AudioSource asked for. The
 * DesktopAudio test instead creates the desktop device itself under different SDL audio drivers
 * and passes if nothing crashes.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/DesktopAudio.h"
#include "support/HeadlessApp.h"
#include "support/RecordingAudioDevice.h"

namespace {

std::shared_ptr<const rw::AudioClip> Beep() {
    auto clip = std::make_shared<rw::AudioClip>();
    clip->samples.assign(4410, 0.25f);
    return clip;
}

class AudioOutput : public ::testing::Test {
  protected:
    void SetUp() override {
        // The raw pointer is taken before ownership moves to rw::Audio. It does not own the
        // device, so it is good only while that device stays installed.
        auto device = std::make_unique<rw::RecordingAudioDevice>();
        recorder = device.get();
        rw::Audio::SetOutput(std::move(device));
    }
    HeadlessApp host;
    rw::RecordingAudioDevice* recorder = nullptr;
};

TEST_F(AudioOutput, ASourcePlaysThroughTheInstalledOutputAtItsPitchAndVolume) {
    rw::Scene& scene = host.Load("Audio", [](rw::Scene&) {});
    auto* source = scene.CreateGameObject("Speaker")->AddComponent<rw::AudioSource>();
    source->pitch = 1.5f;
    source->volume = 0.8f;
    const auto clip = Beep();
    source->PlayOneShot(clip);
    source->PlayOneShot(clip, 0.5f);
    source->PlayOneShot(nullptr);
    // An assertion that stops the test, since the lines below index both records.
    ASSERT_EQ(recorder->plays.size(), 2u) << "a missing clip plays nothing";
    EXPECT_EQ(recorder->plays[0].clip, clip);
    EXPECT_FLOAT_EQ(recorder->plays[0].pitch, 1.5f);
    EXPECT_FLOAT_EQ(recorder->plays[0].volume, 0.8f);
    // The source's volume times the play's own scale: 0.8 * 0.5 = 0.4. The first play gave no
    // scale and keeps 0.8.
    EXPECT_FLOAT_EQ(recorder->plays[1].volume, 0.4f);
}

// The desktop output opens the real sound system. Under the dummy driver (the test runner's setting) and
// with a driver that does not exist, plays are silent and nothing fails.
TEST(DesktopAudio, PlaysWithTheDummyDriverOrNoDeviceWithoutFailing) {
    const char* before = getenv("SDL_AUDIODRIVER");
    // Copied because setenv below may invalidate the pointer; afterwards the pointer serves only
    // to tell whether the variable was set.
    const std::string saved = before ? before : "";
    for (const char* driver : {"dummy", "no-such-driver"}) {
        setenv("SDL_AUDIODRIVER", driver, 1);
        auto device = rw::MakeDesktopAudioDevice();
        const auto clip = Beep();
        // Forty plays in a row with no wait between them, at pitches rising from 0.5 to 2.45.
        for (int i = 0; i < 40; ++i)
            device->PlayOneShot(clip, 0.5f + 0.05f * i, 1.0f);
        device->PlayOneShot(nullptr, 1.0f, 1.0f);
        // Destroyed before the next driver is chosen, so each pass also covers shutting down right
        // after plays were started.
        device.reset();
    }
    if (before) {
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    } else {
        unsetenv("SDL_AUDIODRIVER");
    }
}

}  // namespace
