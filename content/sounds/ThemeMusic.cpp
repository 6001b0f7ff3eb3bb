#include "content/sounds/ThemeMusic.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "content/sounds/Synth.h"
#include "levels/ThemeUtils.h"

namespace {

constexpr int RATE = synth::SAMPLE_RATE;
constexpr int BARS = 12;  // three rounds of the four chords
constexpr int BEATS_PER_BAR = 4;
// Oscillator samples made per step: about a millisecond of work.
constexpr long STEP_BUDGET = 250'000;

enum class Voice { Pad, Bass, Lead };

struct Score {
    float bpm;
    int root;                                  // MIDI note of the key's tonic
    std::array<std::array<int, 3>, 4> chords;  // semitones above the root, one chord a bar
    std::array<int, 8> pattern;  // the arpeggio's chord tone per eighth (3: the root an octave up;
                                 // -1: rest)
    float leadDecay;             // per second: a pluck or a bell
    float leadHarmonic;          // how much of the octave above colours the lead
};

// Four moods: a bright pop loop, a warm folk one, a lounge one of sevenths, a bouncy one.
Score ScoreOf(ThemeType theme) {
    switch (theme) {
        case ThemeType::WOOD:
            return {
                92.0f, 55,   {{{0, 4, 7}, {-3, 0, 4}, {-7, -3, 0}, {-5, -1, 2}}}, {0, 2, 1, 2, 3, 2, 1, -1},
                7.0f,  0.35f};
        case ThemeType::MONEY:
            return {
                100.0f, 50,   {{{0, 3, 10}, {5, 9, 12}, {-2, 2, 7}, {7, 11, 14}}}, {0, -1, 2, 1, -1, 3, 1, 2},
                4.5f,   0.15f};
        case ThemeType::POPCORN:
            return {
                118.0f, 53,   {{{0, 4, 7}, {5, 9, 12}, {-3, 0, 4}, {7, 11, 14}}}, {0, 1, 2, 3, 2, 1, 0, 1},
                9.0f,   0.25f};
        case ThemeType::CLASSIC:
        default:
            return {
                104.0f, 60,  {{{0, 4, 7}, {-3, 0, 4}, {-7, -3, 0}, {-5, -1, 2}}}, {0, 1, 2, 1, 3, 1, 2, 1},
                6.0f,   0.2f};
    }
}

float Hz(float midi) {
    return 440.0f * std::exp2((midi - 69.0f) / 12.0f);
}

struct Note {
    long start;   // sample
    long length;  // samples
    float hz;
    float gain;
    Voice voice;
};

class ThemeMusicMaker final : public MusicMaker {
  public:
    explicit ThemeMusicMaker(ThemeType theme) : _theme(theme), _score(ScoreOf(theme)) {
        const long beat = std::lround(60.0f / _score.bpm * RATE);
        const long eighth = beat / 2;
        const long bar = beat * BEATS_PER_BAR;
        _samples.assign(static_cast<size_t>(bar * BARS), 0.0f);
        for (int b = 0; b < BARS; ++b) {
            const auto& chord = _score.chords[b % 4];
            const long at = bar * b;
            // Pads: the chord held across the bar, swelling in and overlapping the next.
            for (int tone : chord)
                _notes.push_back(
                    {at, bar + beat, Hz(static_cast<float>(_score.root + tone)), 0.09f, Voice::Pad});
            // Bass: the chord's lowest tone two octaves down, on beats one and three.
            for (int k : {0, 2})
                _notes.push_back({at + beat * k, beat * 2,
                                  Hz(static_cast<float>(_score.root + chord[0] - 24)), 0.3f, Voice::Bass});
            // The arpeggio: the last round climbs an octave, so the loop breathes before it comes round.
            const int lift = b >= 8 ? 12 : 0;
            for (int e = 0; e < 8; ++e) {
                const int pick = _score.pattern[(e + b / 4) % 8];
                if (pick < 0) continue;
                const int tone = pick == 3 ? chord[0] + 12 : chord[pick];
                _notes.push_back({at + eighth * e, beat * 2,
                                  Hz(static_cast<float>(_score.root + tone + 12 + lift)), 0.14f,
                                  Voice::Lead});
            }
        }
    }

    bool Step() override {
        long work = 0;
        while (_next < _notes.size() && work < STEP_BUDGET) {
            work += _notes[_next].length;
            Render(_notes[_next++]);
        }
        if (_next < _notes.size()) return false;
        if (!_clip) Finish();
        return true;
    }

    std::shared_ptr<const rw::AudioClip> clip() const override { return _clip; }

  private:
    void Render(const Note& n) {
        const long size = static_cast<long>(_samples.size());
        const float step = n.hz / RATE;
        const long attack = n.voice == Voice::Pad ? RATE / 3 : RATE / 200;
        const long release = n.voice == Voice::Pad ? RATE / 2 : RATE / 50;
        const float decayPerSecond = n.voice == Voice::Lead   ? _score.leadDecay
                                     : n.voice == Voice::Bass ? 2.5f
                                                              : 0.3f;
        const float decay = std::exp(-decayPerSecond / RATE);
        float level = n.gain;
        float phase = 0.0f;
        long at = n.start % size;
        for (long i = 0; i < n.length; ++i) {
            float shape = std::min(1.0f, static_cast<float>(i) / static_cast<float>(attack));
            shape *= std::min(1.0f, static_cast<float>(n.length - i) / static_cast<float>(release));
            float value = synth::Sine(phase);
            if (n.voice == Voice::Lead) {
                float octave = phase * 2.0f;
                octave -= std::floor(octave);
                value += _score.leadHarmonic * synth::Sine(octave);
            } else if (n.voice == Voice::Bass) {
                value = 0.8f * value + 0.2f * (4.0f * std::fabs(phase - 0.5f) - 1.0f);  // a little edge
            }
            _samples[static_cast<size_t>(at)] += value * level * shape;
            level *= decay;
            phase += step;
            phase -= std::floor(phase);
            if (++at == size) at = 0;  // what rings past the end sounds over the start
        }
    }

    void Finish() {
        float loudest = 0.0f;
        for (float s : _samples)
            loudest = std::max(loudest, std::fabs(s));
        if (loudest > 0.0f) {
            for (float& s : _samples)
                s *= 0.8f / loudest;
        }
        auto clip = std::make_shared<rw::AudioClip>();
        clip->name = "music-" + ThemeUtils::GetNameByTheme(_theme);
        clip->sampleRate = RATE;
        clip->samples = std::move(_samples);
        _clip = std::move(clip);
    }

    ThemeType _theme;
    Score _score;
    std::vector<Note> _notes;
    size_t _next = 0;
    std::vector<float> _samples;
    std::shared_ptr<const rw::AudioClip> _clip;
};

}  // namespace

std::unique_ptr<MusicMaker> MakeThemeMusic(ThemeType theme) {
    return std::make_unique<ThemeMusicMaker>(theme);
}

std::string ThemeMusicPath(ThemeType theme) {
    return "Music/" + ThemeUtils::GetNameByTheme(theme);
}
