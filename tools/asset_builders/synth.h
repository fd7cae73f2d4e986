#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace tiffinora {

constexpr int kSampleRate = 44100;

enum class Wave { Sine, Triangle, Square, Noise };

// Level over a note's life: a linear attack, an exponential fall towards the sustain level
// with time constant `decay`, and after the note's duration a release of `release` seconds.
struct Envelope {
    double attack = 0.005;
    double decay = 0.1;
    double sustain = 0.6;
    double release = 0.1;
};

struct Tone {
    Wave wave = Wave::Sine;
    double frequency = 440.0;
    double endFrequency = 0.0;  // when set, glides exponentially to it over the duration
    double duration = 0.25;     // seconds before the release begins
    double amplitude = 0.5;
    Envelope envelope;
    double vibratoDepth = 0.0;  // semitones
    double vibratoRate = 5.5;   // hertz
    double brightness = 1.0;    // one-pole low pass coefficient: 1 leaves the wave as it is
};

// A mono track that tones are mixed into. A looping track wraps whatever sounds past its end
// round to its start, so that it repeats without a seam.
class Track {
  public:
    Track(double seconds, bool loops);

    void add(double start, const Tone& tone);
    // A struck bell or glockenspiel: a few partials, the higher ones dying faster.
    void addBell(double start, double frequency, double seconds, double amplitude);
    // A marimba-like mallet: the fundamental with a quickly fading fourth partial.
    void addMallet(double start, double frequency, double seconds, double amplitude);
    void addKick(double start, double amplitude);
    void addHat(double start, double amplitude);
    void addClap(double start, double amplitude);

    // Scales the track so that its loudest sample reaches `peak`.
    void normalise(double peak);

    std::span<const float> samples() const { return samples_; }
    double seconds() const { return static_cast<double>(samples_.size()) / kSampleRate; }

  private:
    void mix(std::size_t index, double value);
    double nextNoise();

    std::vector<float> samples_;
    bool loops_;
    std::uint32_t noiseState_ = 0x9e3779b9u;  // fixed seed: the same sound on every build
};

// Frequency of a MIDI note number (69 is A4 at 440 Hz).
double noteFrequency(int midiNote);

// MIDI number of a note name such as "C5", "F#4" or "Bb3"; -1 for the rest "-" and for
// anything that is not a note name.
int parseNote(std::string_view name);

}  // namespace tiffinora
