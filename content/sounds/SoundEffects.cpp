#include "content/sounds/SoundEffects.h"

#include <functional>
#include <memory>
#include <string>

#include "content/sounds/Synth.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Resources.h"

namespace {
using synth::Buffer;
using synth::Noise;
using synth::Tone;
using synth::Wave;

// Two bright bell notes a fifth apart.
Buffer GetDiamond() {
    Buffer b(0.45f);
    b.Add(Tone{1318.5f, 1318.5f, Wave::Sine, 0.8f, 9.0f}, 0.0f, 0.3f);
    b.Add(Tone{2637.0f, 2637.0f, Wave::Sine, 0.25f, 14.0f}, 0.0f, 0.2f);
    b.Add(Tone{1975.5f, 1975.5f, Wave::Sine, 0.9f, 7.0f}, 0.08f, 0.37f);
    b.Add(Tone{3951.0f, 3951.0f, Wave::Sine, 0.2f, 12.0f}, 0.08f, 0.25f);
    return b;
}

// A flag flicks up: an airy rising swish, then a light tick.
Buffer SpawnFlag() {
    Buffer b(0.32f);
    b.Add(Noise{0.5f, 8.0f, 0.6f}, 0.0f, 0.22f);
    b.Add(Tone{300.0f, 900.0f, Wave::Triangle, 0.6f, 6.0f}, 0.0f, 0.2f);
    b.Add(Tone{1500.0f, 1500.0f, Wave::Sine, 0.5f, 30.0f}, 0.2f, 0.12f);
    return b;
}

// The two-note coin: a short low note and a long high one.
Buffer AddCoin() {
    Buffer b(0.4f);
    b.Add(Tone{987.8f, 987.8f, Wave::Square, 0.7f, 0.0f}, 0.0f, 0.07f);
    b.Add(Tone{1318.5f, 1318.5f, Wave::Square, 0.7f, 8.0f}, 0.07f, 0.33f);
    return b;
}

// Three quick rising notes.
Buffer PickUp() {
    Buffer b(0.24f);
    const float notes[] = {659.3f, 830.6f, 987.8f};
    for (int i = 0; i < 3; ++i)
        b.Add(Tone{notes[i], notes[i], Wave::Triangle, 0.8f, 10.0f}, 0.06f * i, i == 2 ? 0.12f : 0.07f);
    return b;
}

// A heavy thud with a wooden knock on top.
Buffer Door() {
    Buffer b(0.35f);
    b.Add(Tone{140.0f, 55.0f, Wave::Sine, 1.0f, 12.0f}, 0.0f, 0.35f);
    b.Add(Noise{0.6f, 40.0f, 0.85f}, 0.0f, 0.12f);
    b.Add(Tone{420.0f, 380.0f, Wave::Triangle, 0.35f, 35.0f}, 0.0f, 0.1f);
    return b;
}

// A camera shutter: two dry clicks.
Buffer TakePicture() {
    Buffer b(0.2f);
    b.Add(Noise{1.0f, 90.0f, 0.2f}, 0.0f, 0.05f);
    b.Add(Noise{0.8f, 70.0f, 0.35f}, 0.09f, 0.08f);
    b.Add(Tone{2200.0f, 1800.0f, Wave::Square, 0.2f, 80.0f}, 0.0f, 0.03f);
    return b;
}

// A rising major arpeggio that lands on a held chord.
Buffer Victory() {
    Buffer b(1.25f);
    const float notes[] = {523.3f, 659.3f, 784.0f};
    for (int i = 0; i < 3; ++i) {
        b.Add(Tone{notes[i], notes[i], Wave::Triangle, 0.7f, 5.0f}, 0.13f * i, 0.16f);
        b.Add(Tone{notes[i] * 2, notes[i] * 2, Wave::Sine, 0.2f, 8.0f}, 0.13f * i, 0.16f);
    }
    for (float hz : {523.3f, 659.3f, 784.0f, 1046.5f})
        b.Add(Tone{hz, hz, Wave::Triangle, 0.45f, 2.2f, 5.5f, 0.006f}, 0.39f, 0.86f);
    return b;
}

// Air pumped into a balloon: a rising wobbling tone over a breathy hiss.
Buffer Inflate() {
    Buffer b(0.65f);
    b.Add(Tone{180.0f, 720.0f, Wave::Triangle, 0.6f, 0.5f, 14.0f, 0.04f}, 0.0f, 0.65f);
    b.Add(Noise{0.35f, 1.0f, 0.7f}, 0.0f, 0.6f);
    return b;
}

// A tile setting off: a short soft shove of air, rising.
Buffer Twist() {
    Buffer b(0.14f);
    b.Add(Noise{0.8f, 18.0f, 0.82f}, 0.0f, 0.13f);
    b.Add(Tone{220.0f, 330.0f, Wave::Triangle, 0.35f, 16.0f}, 0.0f, 0.12f);
    return b;
}

// A tile landing in its cell: a dry wooden knock.
Buffer TwistFold() {
    Buffer b(0.12f);
    b.Add(Tone{520.0f, 300.0f, Wave::Sine, 1.0f, 38.0f}, 0.0f, 0.11f);
    b.Add(Tone{1250.0f, 900.0f, Wave::Triangle, 0.3f, 70.0f}, 0.0f, 0.05f);
    b.Add(Noise{0.45f, 90.0f, 0.5f}, 0.0f, 0.03f);
    return b;
}

// A bubble bursting: a very fast falling blip with a crack.
Buffer Pop() {
    Buffer b(0.09f);
    b.Add(Tone{900.0f, 180.0f, Wave::Sine, 1.0f, 30.0f}, 0.0f, 0.08f);
    b.Add(Noise{0.5f, 120.0f, 0.1f}, 0.0f, 0.03f);
    return b;
}

// A loss: three notes falling a minor third each, the last one drooping.
Buffer Lose() {
    Buffer b(0.95f);
    const float notes[] = {523.3f, 440.0f, 370.0f};
    for (int i = 0; i < 3; ++i)
        b.Add(Tone{notes[i], i == 2 ? 311.1f : notes[i], Wave::Triangle, 0.7f, i == 2 ? 3.0f : 7.0f},
              0.16f * i, i == 2 ? 0.62f : 0.17f);
    return b;
}

// A button: one light, bright tick.
Buffer Tick() {
    Buffer b(0.05f);
    b.Add(Tone{2400.0f, 1900.0f, Wave::Sine, 1.0f, 110.0f}, 0.0f, 0.045f);
    b.Add(Noise{0.3f, 200.0f, 0.2f}, 0.0f, 0.012f);
    return b;
}

// Each effect with the level it plays at and how close together two of its starts may be (see
// AudioClip::minStartInterval). The events that come in bursts (doors, catches, diamonds) are quieter and
// spaced, so that hundreds of them make a patter under the rest.
struct Effect {
    const char* key;
    Buffer (*make)();
    float volume;
    float minStartInterval;
};

const Effect EFFECTS[] = {
    {"get-diamond", GetDiamond, 0.45f, 0.05f},
    {"spawn-flag", SpawnFlag, 0.7f, 0.1f},
    {"add-coin", AddCoin, 0.3f, 0.06f},
    {"pick-up", PickUp, 0.6f, 0.1f},
    {"door", Door, 0.42f, 0.04f},
    {"take-picture", TakePicture, 0.6f, 0.05f},
    {"victory", Victory, 0.8f, 0.5f},
    {"inflate", Inflate, 0.55f, 0.05f},
    {"twist", Twist, 0.5f, 0.05f},
    {"twist-fold", TwistFold, 0.6f, 0.05f},
    {"pop", Pop, 0.7f, 0.05f},
    {"lose", Lose, 0.7f, 0.5f},
    {"tick", Tick, 0.35f, 0.03f},
};
}  // namespace

void RegisterSoundEffects() {
    for (const Effect& effect : EFFECTS) {
        const std::string key = effect.key;
        rw::Resources::RegisterLazy<rw::AudioClip>("Sounds/" + key, [key, effect] {
            auto clip = std::make_shared<rw::AudioClip>();
            clip->name = key;
            clip->sampleRate = synth::SAMPLE_RATE;
            clip->samples = effect.make().Normalized();
            clip->volume = effect.volume;
            clip->minStartInterval = effect.minStartInterval;
            return std::shared_ptr<const rw::AudioClip>(std::move(clip));
        });
    }
}
