/*
 * Turns JSON sound recipes into 16-bit WAV files. Parsing comes first: the recipe, voice, track
 * and tone readers work through a key reader that checks numbers against their ranges and refuses
 * leftover keys, and a fault surfaces as a RecipeError carrying its path. Rendering then adds
 * voice repeats and track notes into one buffer of doubles, applies a single gain, clamps and
 * converts to integers. The folder build touches no file until the whole table has parsed, and
 * ends by deleting .wav files that no recipe names.
 */
#include "engine/audio/synth.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <fstream>
#include <iterator>
#include <numbers>
#include <set>
#include <sstream>

#include "engine/core/file_write.h"
#include "engine/core/json_text.h"

namespace engine::audio {

using nlohmann::json;

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

std::string describe(const json& j) {
    return quoteJson(j);
}

std::string join(const std::string& key, const std::string& sub) {
    // An empty side adds no dot, so a fault in the recipe itself is reported as "recipe" and not
    // "recipe.".
    if (key.empty() || sub.empty()) return key + sub;
    return key + "." + sub;
}

// Reads the keys of one JSON object, refusing those it does not know.
class Keys {
  public:
    Keys(const json& j, std::string where, const char* what) : j_(j), where_(std::move(where)) {
        if (!j.is_object())
            throw RecipeError(where_, std::string("expected ") + what + ", found " + describe(j));
    }
    // Asking marks the key as known whether or not it is present. Optional keys must therefore be
    // asked for before done(), or done() refuses them.
    const json* get(const std::string& k) {
        used_.insert(k);
        auto it = j_.find(k);
        return it == j_.end() ? nullptr : &*it;
    }
    std::string at(const std::string& k) const { return join(where_, k); }

    // The default is returned without a range check, so it may lie outside the range: a cutoff
    // defaults to 0, meaning off, while a written 0 is refused because loOpen excludes the lower
    // bound.
    double number(const std::string& k, double def, double lo, double hi, bool loOpen = false) {
        const json* v = get(k);
        if (!v) return def;
        if (!v->is_number()) throw RecipeError(at(k), "expected a number, found " + describe(*v));
        double d = v->get<double>();
        if (!std::isfinite(d) || d < lo || (loOpen && d == lo) || d > hi) {
            // Gives "from 0 to 4" for a closed range, "above 0 up to 22050" for an open one, and
            // just "from 0" when there is no upper limit.
            std::string range = (loOpen ? "above " : "from ") + fmt(lo);
            range += std::isinf(hi) ? "" : (loOpen ? " up to " : " to ") + fmt(hi);
            throw RecipeError(at(k), "expected a number " + range + ", found " + describe(*v));
        }
        return d;
    }
    int integer(const std::string& k, int def, int lo, int hi) {
        const json* v = get(k);
        if (!v) return def;
        if (!v->is_number_integer() || v->get<long long>() < lo || v->get<long long>() > hi)
            throw RecipeError(at(k), "expected a whole number from " + std::to_string(lo) + " to " +
                                         std::to_string(hi) + ", found " + describe(*v));
        return static_cast<int>(v->get<long long>());
    }
    // Call after reading: any key left over is a typo the designer should hear about.
    void done(const char* known) const {
        for (auto& [k, v] : j_.items())
            if (!used_.count(k))
                throw RecipeError(at(k), "unknown key \"" + k + "\" (known: " + known + ")");
    }

  private:
    static std::string fmt(double d) {
        // to_string writes six decimals, so 22050 arrives as "22050.000000"; the zeros go first,
        // then the bare point.
        std::string s = std::to_string(d);
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.') s.pop_back();
        return s;
    }
    // Only a reference is held, so the JSON value must outlive this reader.
    const json& j_;
    std::string where_;
    std::set<std::string> used_;
};

constexpr double kNyquist = kSampleRate / 2.0;
constexpr double kInf = INFINITY;

constexpr const char* kToneKeys =
    "wave, volume, attack, decay, sustain, release, vibrato, tremolo, lowpass, highpass";

void readWobble(Keys& k, const std::string& key, double maxDepth, double& rate, double& depth) {
    const json* v = k.get(key);
    // Without the key, rate and depth keep the caller's values, which for a new Tone are 0 and
    // leave the effect off.
    if (!v) return;
    Keys w(*v, k.at(key), "{\"rate\": Hz, \"depth\": amount}");
    rate = w.number("rate", 0, 0, kNyquist, true);
    depth = w.number("depth", 0, 0, maxDepth);
    // number() has already returned its default of 0 for a missing rate, so absence needs a check
    // of its own. A missing depth is accepted and means no effect.
    if (!w.get("rate")) throw RecipeError(w.at("rate"), "needs a rate in Hz");
    w.done("rate, depth");
}

Tone readTone(Keys& k) {
    Tone t;
    if (const json* w = k.get("wave")) {
        static const std::pair<const char*, Wave> names[] = {{"sine", Wave::Sine},
                                                             {"square", Wave::Square},
                                                             {"triangle", Wave::Triangle},
                                                             {"saw", Wave::Saw},
                                                             {"noise", Wave::Noise}};
        // A value that is not a string matches no name, so it ends in the same error as a misspelt
        // waveform.
        auto it = std::find_if(std::begin(names), std::end(names), [&](auto& n) {
            return w->is_string() && w->get<std::string>() == n.first;
        });
        if (it == std::end(names))
            throw RecipeError(k.at("wave"), "unknown waveform " + describe(*w) +
                                                " (known: sine, square, triangle, saw, noise)");
        t.wave = it->second;
    }
    t.volume = k.number("volume", 1, 0, 4);
    t.attack = k.number("attack", t.attack, 0, kInf);
    t.decay = k.number("decay", t.decay, 0, kInf);
    t.sustain = k.number("sustain", t.sustain, 0, 1);
    t.release = k.number("release", t.release, 0, kInf);
    readWobble(k, "vibrato", 24, t.vibratoRate, t.vibratoDepth);
    readWobble(k, "tremolo", 1, t.tremoloRate, t.tremoloDepth);
    // Cutoffs stop at half the sample rate, 22050 Hz, the highest frequency the samples can
    // represent.
    t.lowpass = k.number("lowpass", 0, 0, kNyquist, true);
    t.highpass = k.number("highpass", 0, 0, kNyquist, true);
    return t;
}

Voice readVoice(const json& j, const std::string& where) {
    Keys k(j, where, "a voice {\"length\": seconds, \"freq\": Hz, ...}");
    Voice v;
    v.tone = readTone(k);
    v.start = k.number("start", 0, 0, 3600);
    if (!k.get("length")) throw RecipeError(k.at("length"), "a voice needs its length in seconds");
    v.length = k.number("length", 0, 0, 3600, true);
    if (!k.get("freq") && v.tone.wave != Wave::Noise)
        throw RecipeError(k.at("freq"), "a voice needs its frequency in Hz (only noise has none)");
    v.freq = k.number("freq", 0, 0, kNyquist, true);
    // Defaulting to freq gives a ratio of 1 in place(), so a voice without "to" holds its pitch.
    v.to = k.number("to", v.freq, 0, kNyquist, true);
    // Noise may leave out freq, but a glide multiplies the starting frequency and so has nothing
    // to work from without one.
    if (k.get("to") && !k.get("freq"))
        throw RecipeError(k.at("to"), "a sweep needs a starting freq");
    if (const json* r = k.get("repeat")) {
        Keys rk(*r, k.at("repeat"), "{\"count\": n, \"every\": seconds}");
        v.count = rk.integer("count", 1, 1, 1000);
        v.every = rk.number("every", 0, 0, 3600, true);
        // "every" is required whenever "repeat" is given, even for a count of 1.
        if (!rk.get("every"))
            throw RecipeError(rk.at("every"), "needs the seconds between repeats");
        rk.done("count, every");
    }
    // The joined string is a temporary that lives until the end of this statement, long enough for
    // done() to use its pointer.
    k.done((std::string(kToneKeys) + ", start, length, freq, to, repeat").c_str());
    return v;
}

// "C4 E4+G4 - R | A3": one token per step; "-" holds the step before, "R" rests, "+" sounds
// notes together, "|" only marks bars for the reader.
void readNotes(Track& t, const std::string& text, double step, const std::string& where) {
    std::vector<size_t> last;  // the notes a "-" would extend
    std::string tok;
    std::istringstream in(text);
    // Continues where the previous string ended, so the strings of a list play one after another.
    // `last` starts empty for each string, so a "-" cannot hold a note across two of them. With
    // step 1, "C4 E4+G4 - R" puts C4 at beat 0 for 1 beat, E4 and G4 at beat 1 for 2 beats, and
    // ends the pass at beat 4.
    double beat = t.passBeats;
    while (in >> tok) {
        if (tok == "|") continue;
        if (tok == "-") {
            if (last.empty())
                throw RecipeError(where, "\"-\" holds a note, but no note comes before it");
            for (size_t i : last) t.notes[i].beats += step;
        } else if (tok == "R" || tok == "r") {
            // Forgetting the notes here makes a "-" after a rest an error instead of stretching a
            // note through the rest.
            last.clear();
        } else {
            last.clear();
            size_t from = 0;
            // The <= lets a trailing "+" produce one more, empty name, which noteFrequency
            // refuses; with < the token "C4+" would pass as "C4".
            while (from <= tok.size()) {
                size_t plus = std::min(tok.find('+', from), tok.size());
                std::string name = tok.substr(from, plus - from);
                try {
                    t.notes.push_back({beat, step, noteFrequency(name)});
                } catch (const std::invalid_argument& e) {
                    // Rethrown as RecipeError so that the message carries the place of the faulty
                    // string, such as "tracks[0].notes[1]".
                    throw RecipeError(where, e.what());
                }
                last.push_back(t.notes.size() - 1);
                from = plus + 1;
            }
        }
        beat += step;
    }
    t.passBeats = beat;
}

Track readTrack(const json& j, const std::string& where) {
    Keys k(j, where, "a track {\"notes\": \"C4 E4 - R\", ...}");
    Track t;
    t.tone = readTone(k);
    double step = k.number("step", 1, 0, 64, true);
    t.start = k.number("start", 0, 0, 100000);
    t.repeat = k.integer("repeat", 1, 1, 1000);
    const json* n = k.get("notes");
    if (!n) throw RecipeError(k.at("notes"), "a track needs its notes");
    if (n->is_string()) {
        readNotes(t, n->get<std::string>(), step, k.at("notes"));
    } else if (n->is_array()) {
        for (size_t i = 0; i < n->size(); ++i) {
            std::string at = k.at("notes") + "[" + std::to_string(i) + "]";
            if (!(*n)[i].is_string())
                throw RecipeError(at, "expected a string of notes, found " + describe((*n)[i]));
            readNotes(t, (*n)[i].get<std::string>(), step, at);
        }
    } else {
        throw RecipeError(k.at("notes"),
                          "expected a string of notes or a list of them, found " + describe(*n));
    }
    // Empty strings, an empty list or nothing but bar marks leave the pass at 0 beats. Rests do
    // count, so a track of rests alone is accepted.
    if (t.passBeats == 0) throw RecipeError(k.at("notes"), "a track needs at least one step");
    k.done((std::string(kToneKeys) + ", notes, step, start, repeat").c_str());
    return t;
}

template <class T, class Read>
std::vector<T> readList(Keys& k, const std::string& key, Read read) {
    std::vector<T> out;
    const json* v = k.get(key);
    // A missing list is the same as an empty one; parseRecipe refuses a recipe only when both
    // lists are empty.
    if (!v) return out;
    if (!v->is_array()) throw RecipeError(k.at(key), "expected a list, found " + describe(*v));
    for (size_t i = 0; i < v->size(); ++i)
        out.push_back(read((*v)[i], k.at(key) + "[" + std::to_string(i) + "]"));
    return out;
}

// A stable hash, so that each voice and repeat gets noise of its own that no other edit moves.
uint32_t mix(uint32_t a, uint32_t b) {
    uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u + (a << 6) + (a >> 2));
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    h *= 0xC2B2AE35u;
    h ^= h >> 16;
    // The xorshift generator in place() would stay at 0 forever if seeded with 0, so that one
    // result is replaced.
    return h ? h : 0x1234567u;
}

// One sound to place in the mix: a voice's repeat or a track's note.
struct Instance {
    const Tone* tone;
    double start, length, f0, f1;
    uint32_t seed;
};

// Two one-pole stages: gentle enough to stay stable at any cutoff, steep enough to shape noise.
struct TwoPole {
    double a = 0, s1 = 0, s2 = 0;
    explicit TwoPole(double cutoff)
        : a(cutoff > 0 ? 1 - std::exp(-kTwoPi * cutoff / kSampleRate) : 0) {}
    double low(double x) {
        s1 += a * (x - s1);
        s2 += a * (s1 - s2);
        return s2;
    }
};

double envelope(const Tone& t, double tau, double length) {
    double a = t.attack, r = t.release;
    // The release lies inside the length, not after it. With attack 0.002, release 0.01 and length
    // 0.006, k is 0.5 and the two become 0.001 and 0.005, filling the note exactly.
    if (a + r > length) {  // a short note keeps the shape, squeezed
        double k = length / (a + r);
        a *= k;
        r *= k;
    }
    double e;
    // Strict comparisons here and below skip a stage of zero length, so a zero attack, decay or
    // release never becomes a divisor.
    if (tau < a)
        e = tau / a;
    else if (tau < a + t.decay)
        e = 1 - (1 - t.sustain) * (tau - a) / t.decay;
    else
        e = t.sustain;
    double left = length - tau;
    // The release scales whatever level the envelope has reached, so a note that ends during its
    // decay still fades towards zero without a jump.
    if (left < r) e *= left / r;
    return e;
}

// Adds to what the buffer already holds, so instances may overlap and come in any order. Filters,
// phase and noise state are local, so one instance does not affect the next.
void place(std::vector<double>& out, const Instance& in) {
    const Tone& t = *in.tone;
    // The 1e-6 keeps a start written in seconds on the sample it names despite rounding.
    auto first = static_cast<long long>(std::ceil(in.start * kSampleRate - 1e-6));
    auto end =
        std::min(static_cast<long long>(out.size()),
                 static_cast<long long>(std::ceil((in.start + in.length) * kSampleRate - 1e-6)));
    TwoPole lp(t.lowpass), hp(t.highpass);
    double phase = 0, held = 0;
    uint32_t rng = in.seed;
    auto noise = [&] {
        rng ^= rng << 13;
        rng ^= rng >> 17;
        rng ^= rng << 5;
        // The state is never 0, so the result lies strictly between -1 and 1.
        return rng / 2147483648.0 - 1;
    };
    if (t.wave == Wave::Noise) held = noise();
    // Noise without a frequency has f0 = 0; a ratio of 1 avoids the division, keeps f at 0 and so
    // leaves the phase still.
    double ratio = in.f0 > 0 ? in.f1 / in.f0 : 1;
    for (long long i = first; i < end; ++i) {
        // The start may fall a hair after its first sample because of rounding; the clamp keeps
        // the envelope from seeing a negative time.
        double tau = std::max(0.0, static_cast<double>(i) / kSampleRate - in.start);
        double x;
        switch (t.wave) {
            case Wave::Sine:
                x = std::sin(kTwoPi * phase);
                break;
            case Wave::Square:
                x = phase < 0.5 ? 1 : -1;
                break;
            case Wave::Triangle:
                // Starts at 0 like the sine, then reaches 1 at phase 0.25, 0 at 0.5 and -1 at
                // 0.75.
                x = phase < 0.25 ? 4 * phase : phase < 0.75 ? 2 - 4 * phase : 4 * phase - 4;
                break;
            case Wave::Saw:
                x = phase < 0.5 ? 2 * phase : 2 * phase - 2;
                break;
            case Wave::Noise:
                // With a frequency, one random value is held for a whole cycle and redrawn when
                // the phase wraps, so a lower freq gives coarser noise.
                x = in.f0 > 0 ? held : noise();
                break;
        }
        if (t.lowpass > 0) x = lp.low(x);
        // The highpass is the signal minus its own low part, and it works on the output of the
        // lowpass when both are set.
        if (t.highpass > 0) x -= hp.low(x);
        double amp = t.volume * envelope(t, tau, in.length);
        if (t.tremoloDepth > 0)
            amp *= 1 - t.tremoloDepth * 0.5 * (1 - std::cos(kTwoPi * t.tremoloRate * tau));
        out[static_cast<size_t>(i)] += x * amp;

        // The glide covers equal musical intervals in equal times: from 440 to 880 Hz, the halfway
        // point is 440 * 2^0.5, about 622 Hz, not 660.
        double f = ratio == 1 ? in.f0 : in.f0 * std::pow(ratio, tau / in.length);
        if (t.vibratoDepth > 0)
            f *= std::exp2(t.vibratoDepth / 12 * std::sin(kTwoPi * t.vibratoRate * tau));
        // Adding up the phase, instead of computing it from frequency times time, keeps the wave
        // continuous while glide and vibrato change the frequency.
        phase += f / kSampleRate;
        if (phase >= 1) {
            phase -= std::floor(phase);
            if (t.wave == Wave::Noise) held = noise();
        }
    }
}

}  // namespace

double noteFrequency(const std::string& name) {
    static const int semis[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    auto bad = [&] {
        return std::invalid_argument("\"" + name +
                                     "\" is not a note (like C4, F#3, Bb2; R rests, - holds)");
    };
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') throw bad();
    int semi = semis[name[0] - 'A'];
    size_t i = 1;
    if (name[i] == '#')
        ++semi, ++i;
    else if (name[i] == 'b')
        --semi, ++i;
    // Checked before stoi, which would also accept leading spaces or a plus sign.
    if (i >= name.size() || !(std::isdigit(static_cast<unsigned char>(name[i])) || name[i] == '-'))
        throw bad();
    size_t used = 0;
    int octave;
    try {
        octave = std::stoi(name.substr(i), &used);
    } catch (const std::exception&) {
        throw bad();
    }
    // Comparing the characters used with the name's length refuses trailing text, as in "C4x".
    if (i + used != name.size() || octave < -1 || octave > 9) throw bad();
    // C4 gives 60 and A4 gives 69, the reference for 440 Hz. Bb2 gives 3 * 12 + 10 = 46, about
    // 116.5 Hz. A flat may take semi to -1, so Cb4 becomes 59, the same pitch as B3.
    int midi = (octave + 1) * 12 + semi;
    return 440.0 * std::exp2((midi - 69) / 12.0);
}

double Recipe::length() const {
    double end = 0;
    // Repeats are counted from start to start: start 0.5, count 3, every 0.25 and length 0.1 end
    // at 0.5 + 0.5 + 0.1 = 1.1 seconds.
    for (auto& v : voices) end = std::max(end, v.start + (v.count - 1) * v.every + v.length);
    // A start of 4 beats plus 2 passes of 8 beats at tempo 120 ends at 20 * 60 / 120 = 10 seconds.
    // Tracks need a tempo above 0 here, which parseRecipe ensures.
    for (auto& t : tracks) end = std::max(end, (t.start + t.repeat * t.passBeats) * 60 / tempo);
    return end;
}

size_t Recipe::sampleCount() const {
    return static_cast<size_t>(std::llround(length() * kSampleRate));
}

Recipe parseRecipe(const json& j) {
    Keys k(j, "", "a recipe {\"voices\": [...], \"tracks\": [...], ...}");
    Recipe r;
    r.voices = readList<Voice>(k, "voices", readVoice);
    r.tracks = readList<Track>(k, "tracks", readTrack);
    if (r.voices.empty() && r.tracks.empty())
        throw RecipeError("voices", "a recipe needs at least one voice or track");
    r.tempo = k.number("tempo", 0, 0, 1000, true);
    if (!r.tracks.empty() && !k.get("tempo"))
        throw RecipeError("tempo", "tracks need a tempo in beats per minute");
    r.volume = k.number("volume", 1, 0, 16);
    // Presence of the key decides, not its value, because 0 is a valid peak.
    if (k.get("peak")) {
        r.normalize = true;
        r.peakDb = k.number("peak", 0, -60, 0);
    }
    r.seed = static_cast<uint32_t>(k.integer("seed", 1, 0, 1 << 30));
    k.done("voices, tracks, tempo, volume, peak, seed");
    // Must follow the tempo check, since length() divides by the tempo when there are tracks.
    if (r.length() > 600) throw RecipeError("", "a sound longer than ten minutes is a mistake");
    return r;
}

std::vector<int16_t> render(const Recipe& r) {
    std::vector<double> mixed(r.sampleCount(), 0.0);
    for (size_t v = 0; v < r.voices.size(); ++v) {
        const Voice& voice = r.voices[v];
        for (int k = 0; k < voice.count; ++k)
            place(mixed, {&voice.tone, voice.start + k * voice.every, voice.length, voice.freq,
                          voice.to, mix(mix(r.seed, static_cast<uint32_t>(v)), k)});
    }
    // Seconds per beat, 0.5 at tempo 120. Without a tempo it is 0 and goes unused, as a parsed
    // recipe then has no tracks.
    double beat = r.tempo > 0 ? 60 / r.tempo : 0;
    for (size_t t = 0; t < r.tracks.size(); ++t) {
        const Track& track = r.tracks[t];
        uint32_t seed = mix(r.seed, static_cast<uint32_t>(1000 + t));
        for (int pass = 0; pass < track.repeat; ++pass)
            for (size_t n = 0; n < track.notes.size(); ++n) {
                const Note& note = track.notes[n];
                double at = track.start + pass * track.passBeats + note.beat;
                place(mixed, {&track.tone, at * beat, note.beats * beat, note.freq, note.freq,
                              mix(seed, static_cast<uint32_t>(pass * track.notes.size() + n))});
            }
    }
    double gain = r.volume;
    if (r.normalize) {
        double peak = 0;
        for (double x : mixed) peak = std::max(peak, std::abs(x));
        // Normalizing replaces the recipe's volume. A mix peaking at 2 with peakDb -6 gets a gain
        // of 0.501 / 2, about 0.25. A silent mix has no peak to divide by and keeps the volume.
        if (peak > 0) gain = std::pow(10.0, r.peakDb / 20) / peak;
    }
    std::vector<int16_t> out(mixed.size());
    // Scaling by 32767 on both sides keeps full scale symmetric and within int16_t.
    for (size_t i = 0; i < mixed.size(); ++i)
        out[i] = static_cast<int16_t>(std::lround(std::clamp(mixed[i] * gain, -1.0, 1.0) * 32767));
    return out;
}

std::vector<uint8_t> wavBytes(const std::vector<int16_t>& samples) {
    std::vector<uint8_t> b;
    auto text = [&](const char* s) { b.insert(b.end(), s, s + 4); };
    auto u32 = [&](uint32_t v) {
        // Bytes are pushed lowest first, as WAV requires, whatever the byte order of the machine.
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        b.push_back(static_cast<uint8_t>(v));
        b.push_back(static_cast<uint8_t>(v >> 8));
    };
    auto data = static_cast<uint32_t>(samples.size() * 2);
    b.reserve(44 + data);
    text("RIFF");
    // Counts what follows this field, the file less its first 8 bytes: one second of sound has
    // 88200 data bytes and gives 88236.
    u32(36 + data);
    text("WAVE");
    text("fmt ");
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(kSampleRate);
    u32(kSampleRate * 2);  // bytes per second
    u16(2);                // bytes per frame
    u16(16);               // bits per sample
    text("data");
    u32(data);
    for (int16_t s : samples) u16(static_cast<uint16_t>(s));
    return b;
}

bool writeFileIfChanged(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // Comparing sizes first avoids reading a file that must differ. A failed size query yields a
    // value no buffer has, so the file is written.
    if (fs::is_regular_file(file, ec) && fs::file_size(file, ec) == bytes.size()) {
        std::ifstream in(file, std::ios::binary);
        std::vector<uint8_t> old((std::istreambuf_iterator<char>(in)),
                                 std::istreambuf_iterator<char>());
        // A file that could not be opened leaves the stream failed, and control goes on to the
        // write.
        if (in.good() || in.eof())
            if (old == bytes) return false;
    }
    std::string why;
    if (!writeFileWhole(
            file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), why))
        throw std::runtime_error(why);
    return true;
}

bool validClipName(const std::string& name) {
    // The unsigned char parameter matters: isalnum is undefined for negative values, which plain
    // char can hold for non-ASCII bytes.
    return !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '_' || c == '-';
    });
}

Recipe parseClipRecipe(const std::string& name, const json& entry) {
    if (!validClipName(name))
        throw RecipeError("",
                          "a sound made from a recipe needs a name of letters, digits, _ "
                          "and - (it names its file)");
    // Tested before the loop over unknown keys, so these two get a message that explains why they
    // do not belong.
    for (const char* key : {"file", "length"})
        if (entry.contains(key))
            throw RecipeError(key, std::string("a sound made from a recipe has its ") + key +
                                       " from the recipe; leave it out");
    for (auto& [key, v] : entry.items())
        if (key != "recipe") throw RecipeError(key, "unknown key \"" + key + "\" (known: recipe)");
    try {
        // The entry must hold "recipe": at() reports a missing key with the JSON library's own
        // exception, which the handler below does not catch. buildSoundFolder checks for the key
        // first.
        return parseRecipe(entry.at("recipe"));
    } catch (const RecipeError& e) {
        throw RecipeError(join("recipe", e.key()), e.message());
    }
}

FolderReport buildSoundFolder(const json& table, const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    FolderReport rep;
    if (!table.is_object()) {
        rep.errors.push_back("sounds.json: expected an object of named entries, found " +
                             describe(table));
        return rep;
    }
    std::vector<std::pair<std::string, Recipe>> recipes;
    for (auto& [name, entry] : table.items()) {
        if (!entry.is_object()) {
            rep.errors.push_back("sounds.json: " + name + ": expected an object, found " +
                                 describe(entry));
            continue;
        }
        // Such an entry is no error, but its name is not kept either, so a .wav of that name in
        // the folder is removed below.
        if (!entry.contains("recipe")) continue;
        try {
            recipes.emplace_back(name, parseClipRecipe(name, entry));
        } catch (const RecipeError& e) {
            // Collected instead of rethrown, so one run reports a fault for each bad entry.
            rep.errors.push_back("sounds.json: " + name + ": " + e.what());
        }
    }
    if (!rep.errors.empty()) return rep;

    fs::create_directories(folder);
    std::set<std::string> names;
    for (auto& [name, recipe] : recipes) {
        std::string file = name + ".wav";
        names.insert(file);
        bool wrote = writeFileIfChanged(folder / file, wavBytes(render(recipe)));
        (wrote ? rep.written : rep.unchanged).push_back(file);
    }
    for (auto& e : fs::directory_iterator(folder)) {
        std::string file = e.path().filename().string();
        if (e.is_regular_file() && e.path().extension() == ".wav" && !names.count(file)) {
            fs::remove(e.path());
            rep.removed.push_back(file);
        }
    }
    // Directory order is unspecified; sorting makes the report the same on each run.
    std::sort(rep.removed.begin(), rep.removed.end());
    return rep;
}

}  // namespace engine::audio
