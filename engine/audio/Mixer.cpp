/*
 * Start and StartLoop only queue sounds, and Mix does all the playing: it adds every voice and
 * loop into a cleared buffer, limits the sum, drops what has finished and then moves the clock on.
 * That clock counts output frames rather than real time, and both the merging of close starts and
 * the length of a duck are measured on it. Changing the loop never cuts it dead; it sets a target
 * that the gain walks towards over the following frames.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace rw {
namespace {

bool Playable(const std::shared_ptr<const AudioClip>& clip) {
    return clip && !clip->samples.empty() && clip->sampleRate > 0;
}

// What is left of a voice's level: its volume times the part of the clip still to play.
float Loudness(const AudioClip& clip, double position, float volume) {
    const double left = 1.0 - position / static_cast<double>(clip.samples.size());
    return volume * clip.volume * static_cast<float>(std::max(0.0, left));
}

}  // namespace

void Mixer::Start(std::shared_ptr<const AudioClip> clip, float pitch, float volume) {
    if (!Playable(clip)) return;
    if (!std::isfinite(pitch) || pitch <= 0 || !std::isfinite(volume) || volume < 0) return;
    if (clip->minStartInterval > 0) {
        // Searched from the newest back, so the first match is the clip's latest start. A merge
        // leaves startedAt alone, so a steady stream of requests cannot hold the clip off for
        // ever: with an interval of 0.05, starts at clock 0, 0.03 and 0.06 give a voice, a merge
        // and a new voice.
        for (auto it = _voices.rbegin(); it != _voices.rend(); ++it) {
            if (it->clip != clip) continue;
            if (_clock - it->startedAt < clip->minStartInterval) {
                it->volume = std::max(it->volume, volume);
                return;
            }
            break;
        }
    }
    // Comes after the merge check, so a start that merges pushes no other voice out.
    MakeRoom();
    _voices.push_back(Voice{std::move(clip), 0.0, pitch, volume, _clock});
}

void Mixer::MakeRoom() {
    if (static_cast<int>(_voices.size()) < MAX_VOICES) return;
    // The first of equals is the oldest: voices are kept in the order they started.
    auto quietest = _voices.begin();
    float least = Loudness(*quietest->clip, quietest->position, quietest->volume);
    for (auto it = _voices.begin() + 1; it != _voices.end(); ++it) {
        // With clip volumes of 1, a voice at volume 1 with three quarters of its clip played
        // scores 0.25 and gives way before a fresh one at 0.3.
        const float loudness = Loudness(*it->clip, it->position, it->volume);
        if (loudness < least) {
            least = loudness;
            quietest = it;
        }
    }
    _voices.erase(quietest);
}

void Mixer::StartLoop(std::shared_ptr<const AudioClip> clip, float volume) {
    if (!Playable(clip) || !std::isfinite(volume) || volume < 0) return;
    // Also catches the current loop while it is fading out: it is taken back at the gain and
    // position it has reached, without a restart.
    if (!_loops.empty() && _loops.back().clip == clip) {
        _loops.back().volume = volume;
        _loops.back().leaving = false;
        return;
    }
    // Older loops stay in the list to fade out under the new one, which must go last because the
    // back of the list counts as current.
    for (Loop& loop : _loops)
        loop.leaving = true;
    _loops.push_back(Loop{std::move(clip), 0.0, volume, 0.0f, false});
}

void Mixer::StopLoop() {
    for (Loop& loop : _loops)
        loop.leaving = true;
}

void Mixer::DuckLoop(float seconds) {
    if (!std::isfinite(seconds) || seconds <= 0) return;
    // A shorter duck never cuts a longer one short: 0.5 seconds asked for during a 2 second duck
    // changes nothing.
    _duckUntil = std::max(_duckUntil, _clock + seconds);
}

const AudioClip* Mixer::loopClip() const {
    if (_loops.empty() || _loops.back().leaving) return nullptr;
    return _loops.back().clip.get();
}

void Mixer::Mix(float* out, int frames, int channels, int outputRate) {
    if (frames <= 0 || channels <= 0) return;
    std::fill(out, out + static_cast<size_t>(frames) * channels, 0.0f);
    // Returns after the fill, so the caller gets silence and not stale data, and before the clock
    // moves, so a pause uses up neither a duck nor a merge interval.
    if (outputRate <= 0 || _paused) return;
    for (Voice& v : _voices)
        MixVoice(v, out, frames, channels, outputRate);
    // Chosen once per buffer, so a duck starts and ends on a buffer's edge; the gain ramp in
    // MixLoop smooths the change.
    const float duck = _clock < _duckUntil ? DUCK_LEVEL : 1.0f;
    for (Loop& loop : _loops)
        MixLoop(loop, out, frames, channels, outputRate, loop.leaving ? 0.0f : loop.volume * duck);
    // Must follow every voice and loop, since only the full sum shows how loud a frame is.
    _limiter.Process(out, frames, channels, outputRate);
    std::erase_if(_voices,
                  [](const Voice& v) { return v.position >= static_cast<double>(v.clip->samples.size()); });
    std::erase_if(_loops, [](const Loop& l) { return l.leaving && l.gain <= 0.0f; });
    _clock += static_cast<double>(frames) / outputRate;
}

void Mixer::MixVoice(Voice& v, float* out, int frames, int channels, int outputRate) {
    const std::vector<float>& s = v.clip->samples;
    // A 44100 Hz clip at pitch 1 on a 48000 Hz output moves 0.91875 source frames per output
    // frame, and at pitch 2 it moves 1.8375.
    const double step = static_cast<double>(v.pitch) * v.clip->sampleRate / outputRate;
    const double end = static_cast<double>(s.size());
    const float gain = v.volume * v.clip->volume;
    for (int f = 0; f < frames && v.position < end; ++f, v.position += step) {
        const size_t i = static_cast<size_t>(v.position);
        const double t = v.position - static_cast<double>(i);
        // Past the last sample the clip counts as silence, so the final stretch slopes down to
        // zero.
        const float next = i + 1 < s.size() ? s[i + 1] : 0.0f;
        const float value = static_cast<float>(s[i] + (next - s[i]) * t) * gain;
        for (int c = 0; c < channels; ++c)
            out[static_cast<size_t>(f) * channels + c] += value;
    }
}

void Mixer::MixLoop(Loop& loop, float* out, int frames, int channels, int outputRate, float target) {
    const std::vector<float>& s = loop.clip->samples;
    const double step = static_cast<double>(loop.clip->sampleRate) / outputRate;
    const double end = static_cast<double>(s.size());
    // Gain moves by at most this much a frame: a full fade takes the fade's seconds.
    const float up = std::max(loop.volume, 1e-3f) / (LOOP_FADE_IN_SECONDS * outputRate);
    // Scaled by the volume, so quiet and loud loops fade in the same time: at volume 1 and 48000
    // Hz this is 1/2400 a frame. The 1e-3 floor lets a loop whose volume was set to 0 still come
    // down.
    const float down = std::max(loop.volume, 1e-3f) / (LOOP_FADE_OUT_SECONDS * outputRate);
    for (int f = 0; f < frames; ++f) {
        if (loop.gain < target) loop.gain = std::min(target, loop.gain + up);
        // Clamping to the target makes a leaving loop land on exactly 0, which is what Mix waits
        // for before it drops the loop.
        if (loop.gain > target) loop.gain = std::max(target, loop.gain - down);
        const size_t i = static_cast<size_t>(loop.position);
        const double t = loop.position - static_cast<double>(i);
        const float next = s[i + 1 < s.size() ? i + 1 : 0];  // the end runs on into the start
        const float value = static_cast<float>(s[i] + (next - s[i]) * t) * loop.gain * loop.clip->volume;
        for (int c = 0; c < channels; ++c)
            out[static_cast<size_t>(f) * channels + c] += value;
        loop.position += step;
        // Subtracting the length, not resetting to 0, keeps the fraction of a sample and so the
        // loop's timing.
        if (loop.position >= end) loop.position -= end;
    }
}

}  // namespace rw
