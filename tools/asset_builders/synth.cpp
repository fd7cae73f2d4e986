/*
 * Renders tones into a buffer of samples whose size is fixed when the track is made. The drum,
 * bell and mallet helpers only fill in Tone settings and hand them to Track::add, which computes
 * each sample from wave, filter and envelope and passes it to mix. Mixing is plain addition and
 * may go beyond 1, so normalise belongs after the last tone. Noise comes from a generator kept in
 * the track, so the order in which noisy tones are added affects their samples.
 */
#include "tools/asset_builders/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tiffinora {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

double envelopeLevel(const Envelope& envelope, double duration, double t) {
    // Level while the note is held, without any release. An attack of 0 never reaches the
    // division, since time is not negative. With sustain 0.6 and decay 0.1, the level 0.1 seconds
    // after the attack is 0.6 + 0.4 * 0.368, about 0.75.
    const auto held = [&](double time) {
        if (time < envelope.attack) {
            return time / envelope.attack;
        }
        const double falling = time - envelope.attack;
        return envelope.sustain + (1.0 - envelope.sustain) * std::exp(-falling / envelope.decay);
    };
    if (t < duration) {
        return held(t);
    }
    const double released = t - duration;
    // Also covers a release of 0, which would otherwise be divided by below.
    if (released >= envelope.release) {
        return 0.0;
    }
    // The release starts from the level the note had really reached, not from the sustain level,
    // so a note cut short does not jump.
    return held(duration) * (1.0 - released / envelope.release);
}

double waveValue(Wave wave, double phase, double noise) {
    switch (wave) {
        case Wave::Sine:
            return std::sin(kTwoPi * phase);
        case Wave::Triangle:
            // Gives -1 at phase 0, 0 at 0.25 and 1 at 0.5, then falls back symmetrically.
            return 4.0 * std::abs(phase - std::floor(phase + 0.5)) - 1.0;
        case Wave::Square:
            return phase - std::floor(phase) < 0.5 ? 1.0 : -1.0;
        case Wave::Noise:
            return noise;
    }
    return 0.0;
}

}  // namespace

Track::Track(double seconds, bool loops)
    : samples_(static_cast<std::size_t>(std::lround(seconds * kSampleRate)), 0.0f), loops_(loops) {}

void Track::mix(std::size_t index, double value) {
    // Without samples the modulo below would divide by zero.
    if (samples_.empty()) {
        return;
    }
    if (index >= samples_.size()) {
        if (!loops_) {
            return;
        }
        // A modulo instead of one subtraction, so a tail longer than the loop goes round again. In
        // a 16 second loop of 705600 samples, index 705700 lands on 100.
        index %= samples_.size();
    }
    samples_[index] += static_cast<float>(value);
}

double Track::nextNoise() {
    // xorshift32: cheap, and the same sequence on every machine.
    noiseState_ ^= noiseState_ << 13;
    noiseState_ ^= noiseState_ >> 17;
    noiseState_ ^= noiseState_ << 5;
    // Maps the 32-bit state to -1 up to just under 1. The state must never be 0, as xorshift would
    // stay there; from a nonzero seed it cannot get there.
    return static_cast<double>(noiseState_) / 2147483648.0 - 1.0;
}

// The duration must be above zero, since the glide's progress is divided by it. A negative start
// is moved to 0.
void Track::add(double start, const Tone& tone) {
    const double total = tone.duration + tone.envelope.release;
    const auto first = static_cast<std::size_t>(std::lround(std::max(0.0, start) * kSampleRate));
    const auto count = static_cast<std::size_t>(std::lround(total * kSampleRate));
    // Working with the logarithm makes the glide even to the ear: from 320 to 980 Hz the halfway
    // pitch is 560 Hz, not 650.
    const double glide = tone.endFrequency > 0.0 ? std::log(tone.endFrequency / tone.frequency) : 0.0;
    double phase = 0.0;
    double filtered = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // Stays at 1 during the release, so the pitch rests on endFrequency while the note fades.
        const double progress = std::min(t / tone.duration, 1.0);
        double frequency = tone.frequency * std::exp(glide * progress);
        if (tone.vibratoDepth > 0.0) {
            frequency *= std::exp2(tone.vibratoDepth / 12.0 * std::sin(kTwoPi * tone.vibratoRate * t));
        }
        // Noise is drawn only for noise tones, so adding a pitched tone does not change the noise
        // that follows.
        const double raw = waveValue(tone.wave, phase, tone.wave == Wave::Noise ? nextNoise() : 0.0);
        filtered += tone.brightness * (raw - filtered);
        mix(first + i, filtered * tone.amplitude * envelopeLevel(tone.envelope, tone.duration, t));
        // The phase is accumulated, not computed from frequency times time, so glides and vibrato
        // bend the wave without jumps.
        phase += frequency / kSampleRate;
        phase -= std::floor(phase);
    }
}

void Track::addBell(double start, double frequency, double seconds, double amplitude) {
    struct Partial {
        double ratio;
        double level;
        double decay;
    };
    constexpr Partial partials[] = {
        {1.0, 1.0, 0.45}, {2.0, 0.45, 0.3}, {3.01, 0.25, 0.18}, {4.2, 0.18, 0.1}, {5.43, 0.1, 0.06}};
    for (const Partial& partial : partials) {
        Tone tone;
        tone.frequency = frequency * partial.ratio;
        tone.duration = seconds;
        tone.amplitude = amplitude * partial.level;
        // Decay scales with the requested length: for 1.2 seconds the fundamental has a time
        // constant of 0.54 seconds and the highest partial 0.072.
        tone.envelope = {0.002, seconds * partial.decay, 0.0, 0.05};
        add(start, tone);
    }
}

void Track::addMallet(double start, double frequency, double seconds, double amplitude) {
    Tone body;
    body.frequency = frequency;
    body.duration = seconds;
    body.amplitude = amplitude;
    // The decay is fixed, so a longer mallet note only puts off the release and does not ring more
    // slowly.
    body.envelope = {0.003, 0.22, 0.0, 0.06};
    add(start, body);
    Tone knock = body;
    knock.frequency = frequency * 4.0;
    knock.amplitude = amplitude * 0.3;
    knock.envelope = {0.001, 0.025, 0.0, 0.02};
    add(start, knock);
}

void Track::addKick(double start, double amplitude) {
    Tone tone;
    tone.frequency = 140.0;
    tone.endFrequency = 48.0;
    tone.duration = 0.14;
    tone.amplitude = amplitude;
    tone.envelope = {0.002, 0.07, 0.0, 0.04};
    add(start, tone);
}

void Track::addHat(double start, double amplitude) {
    Tone tone;
    tone.wave = Wave::Noise;
    tone.duration = 0.04;
    tone.amplitude = amplitude;
    tone.envelope = {0.001, 0.012, 0.0, 0.02};
    add(start, tone);
}

void Track::addClap(double start, double amplitude) {
    Tone noise;
    noise.wave = Wave::Noise;
    noise.duration = 0.09;
    noise.amplitude = amplitude;
    noise.brightness = 0.5;
    noise.envelope = {0.002, 0.035, 0.0, 0.04};
    add(start, noise);
    Tone body;
    body.frequency = 220.0;
    body.endFrequency = 160.0;
    body.duration = 0.06;
    body.amplitude = amplitude * 0.5;
    body.envelope = {0.002, 0.03, 0.0, 0.03};
    add(start, body);
}

void Track::normalise(double peak) {
    float loudest = 0.0f;
    for (const float sample : samples_) {
        loudest = std::max(loudest, std::abs(sample));
    }
    // A silent track stays as it is; there is no peak to divide by.
    if (loudest <= 0.0f) {
        return;
    }
    const auto gain = static_cast<float>(peak / loudest);
    for (float& sample : samples_) {
        sample *= gain;
    }
}

double noteFrequency(int midiNote) {
    // Equal temperament: twelve semitones double the frequency, so note 60 gives about 261.6 Hz.
    return 440.0 * std::exp2((midiNote - 69) / 12.0);
}

int parseNote(std::string_view name) {
    constexpr int steps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') {
        return -1;
    }
    int semitone = steps[name[0] - 'A'];
    std::size_t next = 1;
    if (name[next] == '#') {
        ++semitone;
        ++next;
    } else if (name[next] == 'b') {
        --semitone;
        ++next;
    }
    // Exactly one octave digit must remain, so "C10" is refused. The length is tested first, which
    // keeps "C#" from reading past its end.
    if (next + 1 != name.size() || name[next] < '0' || name[next] > '9') {
        return -1;
    }
    const int octave = name[next] - '0';
    // "F#4" gives 5 * 12 + 6 = 66 and "Bb3" gives 4 * 12 + 10 = 58.
    return (octave + 1) * 12 + semitone;
}

}  // namespace tiffinora
