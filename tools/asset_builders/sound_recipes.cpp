// Sections, in order (each begins with a "// --- name ---" line):
//   notation                  notes, phrases, tempo and chords, written as text
//   taps and food             click, pop, chime, success
//   looped tunes              the main menu's and the building screens' music
//   the box and its feedback  yummy, bite, delighted, delete, camera, nope
//   the end                   the finished box's music
//   recipes                   every sound by name

#include "tools/asset_builders/sound_recipes.h"

#include <array>
#include <charconv>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace tiffinora {

namespace {

// --- notation --------------------------------------------------------------------------------

struct Note {
    int midi;  // -1 for a rest
    double beats;
};

// A phrase is written "E5:1 G5:0.5 -:0.5 ...": note name (or "-" for a rest) and length in beats.
std::vector<Note> parsePhrase(std::string_view text) {
    // Each round strips leading spaces, cuts one word off the front and splits it at the colon.
    // "E5:1 -:0.5" gives {76, 1.0} and {-1, 0.5}.
    std::vector<Note> notes;
    while (!text.empty()) {
        const std::size_t start = text.find_first_not_of(' ');
        // Only spaces are left, so the phrase is over. Without this stop, npos would go to
        // remove_prefix, which must not exceed the view's size.
        if (start == std::string_view::npos) {
            break;
        }
        text.remove_prefix(start);
        // The last word has no space after it, so find returns npos and the minimum turns that
        // into the end of the text.
        const std::size_t end = std::min(text.find(' '), text.size());
        const std::string_view word = text.substr(0, end);
        text.remove_prefix(end);

        const std::size_t colon = word.find(':');
        if (colon == std::string_view::npos) {
            throw std::invalid_argument("note without length: " + std::string(word));
        }
        const std::string_view name = word.substr(0, colon);
        const std::string length(word.substr(colon + 1));
        const int midi = name == "-" ? -1 : parseNote(name);
        // parseNote gives -1 for a misspelt name as well as for a rest. Telling them apart here
        // keeps a typing error from turning into silence.
        if (name != "-" && midi < 0) {
            throw std::invalid_argument("not a note: " + std::string(name));
        }
        // std::stod throws by itself when the length is empty, as in "E5:", so that mistake also
        // ends in an exception.
        notes.push_back({midi, std::stod(length)});
    }
    return notes;
}

// Scores are written in beats and Track works in seconds; this converts both positions and
// lengths. With 0.5 seconds a beat, beat 3 is at 1.5 seconds.
struct Tempo {
    double secondsPerBeat;
    double at(double beat) const { return beat * secondsPerBeat; }
};

// Plays a phrase with `voice` from `startBeat`; each note sounds for most of its length.
void playPhrase(Track& track, Tempo tempo, double startBeat, std::string_view phrase, const Tone& voice) {
    double beat = startBeat;
    for (const Note& note : parsePhrase(phrase)) {
        if (note.midi >= 0) {
            // The copy keeps the voice's wave, envelope and vibrato, and only pitch and length
            // change. An endFrequency in the voice would survive too and make every note glide to
            // that one pitch, so the voices passed in leave it unset.
            Tone tone = voice;
            tone.frequency = noteFrequency(note.midi);
            // The shortened length leaves room for the release, which comes after the duration. In
            // the menu tune a one-beat note lasts 0.425 seconds plus 0.07 of release, ending at
            // 0.495, just before the next beat.
            tone.duration = tempo.at(note.beats) * 0.85;
            track.add(tempo.at(beat), tone);
        }
        // This stands outside the test so that rests take up their time; otherwise all later notes
        // would move forward.
        beat += note.beats;
    }
}

// Reads a chord in phrase notation and drops the lengths, which are written only because
// parsePhrase demands them. A rest would land in the list as -1, so chords must not contain any.
std::vector<int> chordNotes(std::string_view chord) {
    std::vector<int> notes;
    for (const Note& note : parsePhrase(chord)) {
        notes.push_back(note.midi);
    }
    return notes;
}

// --- taps and food ---------------------------------------------------------------------------

Track makeClick() {
    Track track(0.07, false);
    Tone tick;
    tick.frequency = 1500.0;
    tick.endFrequency = 650.0;
    tick.duration = 0.04;
    tick.amplitude = 0.8;
    // The values are attack, decay, sustain and release. With a sustain of zero the tick dies away
    // during its duration: 0.039 seconds of fall at a time constant of 0.012 leaves about 4
    // percent of the level.
    tick.envelope = {0.001, 0.012, 0.0, 0.02};
    track.add(0.0, tick);
    Tone snap;
    snap.wave = Wave::Noise;
    snap.duration = 0.006;
    snap.amplitude = 0.25;
    snap.envelope = {0.0005, 0.003, 0.0, 0.004};
    track.add(0.0, snap);
    // Normalising comes last, once everything is mixed. The amplitudes above therefore set only
    // the balance between the layers, and this value sets the final peak.
    track.normalise(0.8);
    return track;
}

Track makePop() {
    Track track(0.16, false);
    Tone bloop;
    bloop.frequency = 320.0;
    bloop.endFrequency = 980.0;
    bloop.duration = 0.09;
    bloop.amplitude = 0.8;
    bloop.envelope = {0.003, 0.05, 0.2, 0.05};
    track.add(0.0, bloop);
    Tone overtone = bloop;
    // Both ends of the glide are doubled, so the overtone runs from 640 to 1960 Hz and stays an
    // octave above the bloop all the way.
    overtone.frequency *= 2.0;
    overtone.endFrequency *= 2.0;
    overtone.amplitude = 0.2;
    track.add(0.0, overtone);
    track.normalise(0.75);
    return track;
}

Track makeChime() {
    Track track(1.7, false);
    constexpr std::array<std::string_view, 4> arpeggio = {"C6", "E6", "G6", "C7"};
    for (std::size_t i = 0; i < arpeggio.size(); ++i) {
        // The strikes come at 0, 0.07, 0.14 and 0.21 seconds, much closer together than their
        // length of 1.2, so the arpeggio piles up into a chord.
        track.addBell(0.07 * static_cast<double>(i), noteFrequency(parseNote(arpeggio[i])), 1.2, 0.5);
    }
    // Glints on top: short, high and soft, like light catching the sparkle.
    constexpr std::array<std::string_view, 4> glints = {"E7", "G7", "C8", "G7"};
    for (std::size_t i = 0; i < glints.size(); ++i) {
        Tone glint;
        glint.frequency = noteFrequency(parseNote(glints[i]));
        glint.duration = 0.05;
        glint.amplitude = 0.12;
        glint.envelope = {0.002, 0.04, 0.0, 0.08};
        // The glints start after the last bell strike, at 0.32, 0.41, 0.50 and 0.59 seconds.
        track.add(0.32 + 0.09 * static_cast<double>(i), glint);
    }
    track.normalise(0.8);
    return track;
}

Track makeSuccess() {
    Track track(2.0, false);
    const Tempo tempo{0.13};
    Tone lead;
    lead.wave = Wave::Triangle;
    lead.amplitude = 0.45;
    lead.envelope = {0.006, 0.12, 0.55, 0.08};
    playPhrase(track, tempo, 0.0, "G5:1 C6:1 E6:1 G6:2", lead);
    Tone edge = lead;
    edge.wave = Wave::Square;
    edge.amplitude = 0.12;
    edge.brightness = 0.15;
    // The quiet square layer plays the same phrase at the same tempo. A change to one of the two
    // strings must be made to the other, or the layers part.
    playPhrase(track, tempo, 0.0, "G5:1 C6:1 E6:1 G6:2", edge);

    // The final chord, held with a little vibrato and a bell on top.
    Tone held = lead;
    // These notes bypass playPhrase, so their length is given here, in seconds. The chord starts
    // at 0.65 and ends at 0.65 + 0.75 + 0.45 = 1.85, inside the track's 2.0.
    held.duration = 0.75;
    held.amplitude = 0.3;
    held.vibratoDepth = 0.15;
    held.envelope = {0.01, 0.3, 0.5, 0.45};
    // Five beats is the length of the phrase above, 1 + 1 + 1 + 2, so the chord enters as its last
    // note ends. The two must change together.
    const double chordStart = tempo.at(5);
    for (const int midi : chordNotes("C6:1 E6:1 G6:1 C7:1")) {
        held.frequency = noteFrequency(midi);
        track.add(chordStart, held);
    }
    track.addBell(chordStart, noteFrequency(parseNote("C7")), 1.0, 0.3);
    track.normalise(0.8);
    return track;
}

// --- looped tunes ----------------------------------------------------------------------------

// One bar of a looped tune: its chord and the melody over it.
struct Bar {
    // Four notes are needed, as the tunes index entries 0 to 3 without checking the size.
    std::string_view chord;   // bass root first, "C3:1 E4:1 G4:1 C5:1"
    // Nothing checks the sum of the lengths: a longer melody would run into the next bar, a
    // shorter one would leave a gap.
    std::string_view melody;  // four beats
};

Track makeMenuMusic() {
    // Bright and bouncy, C major at 120 beats a minute, eight bars.
    constexpr std::array<Bar, 8> bars = {{
        {"C3:1 E4:1 G4:1 C5:1", "E5:1 G5:1 C6:1 G5:1"},
        {"A2:1 E4:1 A4:1 C5:1", "A5:1 E5:1 C5:2"},
        {"F2:1 F4:1 A4:1 C5:1", "F5:0.5 F5:0.5 A5:1 C6:1 A5:1"},
        {"G2:1 D4:1 G4:1 B4:1", "G5:1.5 B5:0.5 D6:1 B5:1"},
        {"C3:1 E4:1 G4:1 C5:1", "C6:1 G5:0.5 E5:0.5 G5:1 E5:1"},
        {"A2:1 E4:1 A4:1 C5:1", "A5:1 C6:1 E6:2"},
        {"F2:1 F4:1 A4:1 C5:1", "D6:1 C6:1 A5:1 F5:1"},
        {"G2:1 D4:1 G4:1 B4:1", "G5:1 B5:1 C6:1.5 -:0.5"},
    }};
    const Tempo tempo{0.5};
    // Eight bars of four beats make 32 beats, or 16 seconds. The length is exactly a whole number
    // of bars, so the wrapped tails and the repeat fall on the beat.
    Track track(tempo.at(4.0 * bars.size()), true);

    Tone bass;
    bass.wave = Wave::Triangle;
    bass.amplitude = 0.32;
    bass.brightness = 0.5;
    bass.envelope = {0.005, 0.25, 0.4, 0.06};
    Tone pluck;
    pluck.wave = Wave::Triangle;
    pluck.amplitude = 0.09;
    pluck.envelope = {0.003, 0.08, 0.0, 0.05};
    Tone lead;
    lead.wave = Wave::Square;
    lead.amplitude = 0.16;
    lead.brightness = 0.22;
    lead.vibratoDepth = 0.08;
    lead.envelope = {0.01, 0.2, 0.55, 0.07};
    // Copied once the lead is set up, so that both layers share its vibrato and envelope. The sine
    // puts a rounder body under the filtered square.
    Tone leadBody = lead;
    leadBody.wave = Wave::Sine;
    leadBody.brightness = 1.0;
    leadBody.amplitude = 0.14;

    for (std::size_t b = 0; b < bars.size(); ++b) {
        const double barBeat = 4.0 * static_cast<double>(b);
        const std::vector<int> chord = chordNotes(bars[b].chord);
        // Bass on one and three: root, then the root an octave up.
        for (const auto& [beat, octave] : {std::pair{0.0, 0}, std::pair{2.0, 12}}) {
            Tone note = bass;
            // Twelve semitones make an octave: in the first bar the root C3 is 48 and the second
            // note is 60, C4.
            note.frequency = noteFrequency(chord[0] + octave);
            note.duration = tempo.at(1.6);
            track.add(tempo.at(barBeat + beat), note);
        }
        // Chord tones bouncing on the eighths.
        constexpr std::array<int, 8> pattern = {1, 2, 3, 2, 1, 2, 3, 2};
        // The pattern leaves out entry 0, the root, which the bass plays. The first bar gives E4,
        // G4, C5, G4, and the same again.
        for (std::size_t e = 0; e < pattern.size(); ++e) {
            Tone note = pluck;
            note.frequency = noteFrequency(chord[static_cast<std::size_t>(pattern[e])]);
            // At this tempo 0.4 beats is 0.2 seconds. With the release of 0.05 each pluck ends
            // just as the next one starts, 0.25 seconds later.
            note.duration = tempo.at(0.4);
            track.add(tempo.at(barBeat + 0.5 * static_cast<double>(e)), note);
        }
        playPhrase(track, tempo, barBeat, bars[b].melody, lead);
        playPhrase(track, tempo, barBeat, bars[b].melody, leadBody);
        for (int beat = 0; beat < 4; ++beat) {
            const double at = barBeat + beat;
            // Beats count from zero, so the kick falls on one and three and the clap on two and
            // four. The hat below fills the half beat after each.
            if (beat % 2 == 0) {
                track.addKick(tempo.at(at), 0.45);
            } else {
                track.addClap(tempo.at(at), 0.13);
            }
            track.addHat(tempo.at(at + 0.5), 0.05);
        }
    }
    track.normalise(0.7);
    return track;
}

Track makeGameMusic() {
    // Calm and playful for building the box: F major at 96 beats a minute, mallets over a soft bass.
    constexpr std::array<Bar, 8> bars = {{
        {"F2:1 F4:1 A4:1 C5:1", "A5:0.5 C6:0.5 A5:0.5 F5:0.5 G5:1 A5:1"},
        {"D3:1 D4:1 F4:1 A4:1", "F5:0.5 A5:0.5 D6:1 C6:1 A5:1"},
        {"Bb2:1 D4:1 F4:1 Bb4:1", "Bb5:1 D6:0.5 C6:0.5 Bb5:1 F5:1"},
        {"C3:1 E4:1 G4:1 C5:1", "G5:1.5 A5:0.5 G5:1 E5:1"},
        {"F2:1 F4:1 A4:1 C5:1", "F5:0.5 A5:0.5 C6:0.5 F6:0.5 E6:1 C6:1"},
        {"D3:1 D4:1 F4:1 A4:1", "D6:1 A5:1 F5:1 A5:1"},
        {"Bb2:1 D4:1 F4:1 Bb4:1", "Bb5:0.5 A5:0.5 G5:0.5 F5:0.5 D6:2"},
        {"C3:1 E4:1 G4:1 C5:1", "C6:1 E5:1 F5:1.5 -:0.5"},
    }};
    const Tempo tempo{0.625};
    // At 60 / 96 = 0.625 seconds a beat, the 32 beats make a loop of 20 seconds.
    Track track(tempo.at(4.0 * bars.size()), true);

    Tone bass;
    bass.amplitude = 0.3;
    bass.envelope = {0.01, 0.35, 0.35, 0.1};

    for (std::size_t b = 0; b < bars.size(); ++b) {
        const double barBeat = 4.0 * static_cast<double>(b);
        const std::vector<int> chord = chordNotes(bars[b].chord);
        // The second bass note comes half a beat after the third beat, which gives the bar a
        // slight lilt.
        for (const double beat : {0.0, 2.5}) {
            Tone note = bass;
            note.frequency = noteFrequency(chord[0]);
            note.duration = tempo.at(1.2);
            track.add(tempo.at(barBeat + beat), note);
        }
        // Soft chord mallets on two and four.
        for (const double beat : {1.0, 3.0}) {
            // Counting from 1 skips the bass root, so only the upper chord tones are struck.
            for (std::size_t n = 1; n < chord.size(); ++n) {
                track.addMallet(tempo.at(barBeat + beat), noteFrequency(chord[n]), tempo.at(0.8), 0.07);
            }
        }
        // playPhrase can only play a Tone, so the melody is walked here to strike mallets instead.
        // As there, a rest adds no sound but moves the beat on.
        double beat = barBeat;
        for (const Note& note : parsePhrase(bars[b].melody)) {
            if (note.midi >= 0) {
                track.addMallet(tempo.at(beat), noteFrequency(note.midi), tempo.at(note.beats), 0.3);
            }
            beat += note.beats;
        }
        for (int eighth = 0; eighth < 8; ++eighth) {
            // The odd eighths, between the beats, are the louder ones, so the hat leans on the
            // offbeat.
            track.addHat(tempo.at(barBeat + 0.5 * eighth), eighth % 2 == 0 ? 0.025 : 0.04);
        }
        track.addKick(tempo.at(barBeat), 0.25);
    }
    track.normalise(0.65);
    return track;
}

// --- the box and its feedback ----------------------------------------------------------------

Track makeYummy() {
    // "Mm-mm!": two warm hummed notes sliding up, the second one longer.
    Track track(0.7, false);
    Tone hum;
    hum.wave = Wave::Triangle;
    hum.amplitude = 0.6;
    hum.brightness = 0.35;
    hum.vibratoDepth = 0.2;
    hum.envelope = {0.02, 0.15, 0.7, 0.08};
    hum.frequency = noteFrequency(parseNote("E4"));
    hum.endFrequency = noteFrequency(parseNote("G4"));
    hum.duration = 0.16;
    track.add(0.0, hum);
    // The same Tone is changed and added again, which works because add mixes into the samples and
    // the track keeps no tones. The second hum begins at G4, where the first one stopped, and at
    // 0.24 seconds, exactly when the first release ends (0.16 + 0.08).
    hum.frequency = noteFrequency(parseNote("G4"));
    hum.endFrequency = noteFrequency(parseNote("C5"));
    hum.duration = 0.3;
    track.add(0.24, hum);
    track.addBell(0.24, noteFrequency(parseNote("C6")), 0.4, 0.12);
    track.normalise(0.75);
    return track;
}

Track makeDelete() {
    // A soft swoosh falling away: the food leaves the box.
    Track track(0.3, false);
    Tone swoosh;
    swoosh.wave = Wave::Noise;
    swoosh.duration = 0.18;
    swoosh.amplitude = 0.35;
    swoosh.brightness = 0.25;
    swoosh.envelope = {0.03, 0.1, 0.3, 0.08};
    track.add(0.0, swoosh);
    Tone fall;
    fall.wave = Wave::Triangle;
    fall.frequency = 880.0;
    fall.endFrequency = 260.0;
    fall.duration = 0.2;
    fall.amplitude = 0.5;
    fall.envelope = {0.005, 0.12, 0.3, 0.06};
    // Both layers start together and end together at 0.26 seconds: 0.18 + 0.08 for the noise and
    // 0.2 + 0.06 for the falling tone.
    track.add(0.0, fall);
    track.normalise(0.7);
    return track;
}

Track makeBite() {
    // A crunchy bite: a short burst of noise, then two smaller crunches.
    Track track(0.35, false);
    // Each crunch takes 0.06 + 0.02 = 0.08 seconds, so short silences remain before the next ones
    // at 0.11 and 0.2. Longer crunches would blur into one noise.
    for (const auto& [at, loudness] : {std::pair{0.0, 0.7}, std::pair{0.11, 0.45}, std::pair{0.2, 0.3}}) {
        Tone crunch;
        crunch.wave = Wave::Noise;
        crunch.duration = 0.06;
        crunch.amplitude = loudness;
        crunch.brightness = 0.6;
        crunch.envelope = {0.002, 0.04, 0.2, 0.02};
        track.add(at, crunch);
    }
    track.normalise(0.7);
    return track;
}

Track makeDelighted() {
    // "Woo-hoo!": a happy voice-like slide up, then a higher one, with a sparkle.
    Track track(0.9, false);
    Tone voice;
    voice.wave = Wave::Triangle;
    voice.amplitude = 0.6;
    voice.brightness = 0.4;
    voice.vibratoDepth = 0.3;
    voice.envelope = {0.02, 0.1, 0.7, 0.1};
    voice.frequency = noteFrequency(parseNote("C5"));
    voice.endFrequency = noteFrequency(parseNote("G5"));
    voice.duration = 0.22;
    track.add(0.0, voice);
    voice.frequency = noteFrequency(parseNote("E5"));
    voice.endFrequency = noteFrequency(parseNote("C6"));
    voice.duration = 0.36;
    // The first slide is still releasing until 0.32 seconds, so the two overlap slightly and sound
    // like one voice.
    track.add(0.3, voice);
    track.addBell(0.3, noteFrequency(parseNote("E6")), 0.5, 0.12);
    track.normalise(0.75);
    return track;
}

Track makeCamera() {
    // A shutter: a sharp click, the curtain's rustle and a second click.
    Track track(0.28, false);
    // Each click is a noise burst with a short falling tone under it; the same pair is played
    // twice.
    for (const double at : {0.0, 0.12}) {
        Tone click;
        click.wave = Wave::Noise;
        click.duration = 0.012;
        click.amplitude = 0.8;
        click.envelope = {0.0005, 0.006, 0.0, 0.01};
        track.add(at, click);
        Tone body;
        body.frequency = 2200.0;
        body.endFrequency = 900.0;
        body.duration = 0.02;
        body.amplitude = 0.35;
        body.envelope = {0.001, 0.01, 0.0, 0.015};
        track.add(at, body);
    }
    Tone rustle;
    rustle.wave = Wave::Noise;
    rustle.duration = 0.08;
    rustle.amplitude = 0.12;
    rustle.brightness = 0.4;
    rustle.envelope = {0.01, 0.04, 0.3, 0.03};
    // The rustle lasts from 0.02 to 0.13 seconds, bridging the gap between the clicks and fading
    // out under the second.
    track.add(0.02, rustle);
    track.normalise(0.8);
    return track;
}

Track makeNope() {
    // "Uh-uh", softly: two low round notes, the second lower, never a buzzer.
    Track track(0.45, false);
    Tone note;
    note.amplitude = 0.6;
    note.envelope = {0.01, 0.08, 0.5, 0.06};
    note.duration = 0.1;
    note.frequency = noteFrequency(parseNote("A4"));
    track.add(0.0, note);
    note.frequency = noteFrequency(parseNote("E4"));
    // Set only now, after the first note has been added. That one keeps endFrequency at 0 and
    // holds its pitch, while this one sinks from E4 to D4.
    note.endFrequency = noteFrequency(parseNote("D4"));
    note.duration = 0.18;
    track.add(0.17, note);
    track.normalise(0.6);
    return track;
}

// --- the end ---------------------------------------------------------------------------------

Track makeEndMusic() {
    // The finished box: a sunny little march in G major at 112 beats a minute, four bars.
    constexpr std::array<Bar, 4> bars = {{
        {"G2:1 D4:1 G4:1 B4:1", "B5:0.5 D6:0.5 G6:1 D6:1 B5:1"},
        {"C3:1 E4:1 G4:1 C5:1", "C6:1 E6:0.5 D6:0.5 C6:1 G5:1"},
        {"D3:1 D4:1 F#4:1 A4:1", "A5:0.5 B5:0.5 C6:0.5 D6:0.5 F#6:1 E6:1"},
        {"G2:1 D4:1 G4:1 B4:1", "G6:1 D6:1 G5:1.5 -:0.5"},
    }};
    const Tempo tempo{60.0 / 112.0};
    // Sixteen beats of about 0.536 seconds give a loop of roughly 8.57 seconds.
    Track track(tempo.at(4.0 * bars.size()), true);
    Tone bass;
    bass.wave = Wave::Triangle;
    bass.amplitude = 0.3;
    bass.envelope = {0.005, 0.2, 0.4, 0.06};
    for (std::size_t b = 0; b < bars.size(); ++b) {
        const double barBeat = 4.0 * static_cast<double>(b);
        const std::vector<int> chord = chordNotes(bars[b].chord);
        for (int beat = 0; beat < 4; ++beat) {
            Tone note = bass;
            // Root and fifth alternate, seven semitones apart: in the first bar G2 (43) and D3
            // (50).
            note.frequency = noteFrequency(chord[0] + (beat % 2 == 0 ? 0 : 7));
            note.duration = tempo.at(0.7);
            track.add(tempo.at(barBeat + beat), note);
            // The index runs 1, 2, 3, 1 over the bar, so it stays within the four notes and never
            // takes the root. The half beat places each mallet between two bass notes.
            track.addMallet(tempo.at(barBeat + beat + 0.5), noteFrequency(chord[1 + beat % 3]), tempo.at(0.4),
                            0.06);
        }
        double beat = barBeat;
        for (const Note& note : parsePhrase(bars[b].melody)) {
            if (note.midi >= 0) {
                // Bells get one and a half times the written length, so a one-beat note overlaps
                // the start of the next. The step to the next note still uses the written length.
                track.addBell(tempo.at(beat), noteFrequency(note.midi), tempo.at(note.beats) * 1.5, 0.22);
            }
            beat += note.beats;
        }
        track.addKick(tempo.at(barBeat), 0.3);
        track.addClap(tempo.at(barBeat + 2), 0.1);
    }
    track.normalise(0.65);
    return track;
}

// --- recipes ---------------------------------------------------------------------------------

struct Recipe {
    std::string_view name;
    // A plain function pointer lets the table be constexpr, and a sound is synthesised only when
    // its recipe is called.
    Track (*make)();
};

// The size must match the number of entries. Too many do not compile, but too few leave a recipe
// with an empty name and a null function, which makeSound would call for an empty name.
constexpr std::array<Recipe, 13> kRecipes = {{
    {"click", makeClick},
    {"pop", makePop},
    {"chime", makeChime},
    {"success", makeSuccess},
    {"music_menu", makeMenuMusic},
    {"music_game", makeGameMusic},
    {"yummy", makeYummy},
    {"delete", makeDelete},
    {"camera", makeCamera},
    {"nope", makeNope},
    {"music_end", makeEndMusic},
    {"bite", makeBite},
    {"delighted", makeDelighted},
}};

// The names are copied from the table at compile time, so the list shown to users cannot drift
// from the recipes. This has to stand below kRecipes.
constexpr std::array<std::string_view, kRecipes.size()> kNames = [] {
    std::array<std::string_view, kRecipes.size()> names{};
    for (std::size_t i = 0; i < kRecipes.size(); ++i) {
        names[i] = kRecipes[i].name;
    }
    return names;
}();

}  // namespace

std::span<const std::string_view> soundNames() {
    // The span points into a constant with static lifetime, so callers may keep it.
    return kNames;
}

// Compares names exactly, case included, and builds a new Track on each call. Exceptions from a
// badly written phrase pass through to the caller.
std::optional<Track> makeSound(std::string_view name) {
    for (const Recipe& recipe : kRecipes) {
        if (recipe.name == name) {
            return recipe.make();
        }
    }
    return std::nullopt;
}

}  // namespace tiffinora
