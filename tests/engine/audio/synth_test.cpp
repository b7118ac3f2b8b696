// The sound synthesizer: reading recipes, their lengths, and what the rendered samples hold.

#include "engine/audio/synth.h"

#include <gmock/gmock.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

using engine::audio::kSampleRate;
using engine::audio::noteFrequency;
using engine::audio::parseRecipe;
using engine::audio::RecipeError;
using engine::audio::render;
using nlohmann::json;
using ::testing::HasSubstr;

namespace {

std::vector<int16_t> renderText(const std::string& recipe) {
    return render(parseRecipe(json::parse(recipe)));
}

// Rounds to the nearest sample instead of cutting off: a product such as 0.95 * kSampleRate can
// land a hair below the whole number in binary, and truncation would lose a sample.
size_t sampleAt(double seconds) {
    return static_cast<size_t>(std::llround(seconds * kSampleRate));
}

// The int16_t is promoted to int before std::abs, so -32768 does not overflow; it reads slightly
// above 1.
double level(int16_t s) {
    return std::abs(s) / 32767.0;
}

// Zero crossings from rising to falling or back, within [from, to) seconds.
int crossings(const std::vector<int16_t>& s, double from, double to) {
    // Zero counts as not negative, so exact silence gives no crossings. A tone crosses twice per
    // cycle: 400 Hz over 0.1 s gives about 2 * 400 * 0.1 = 80.
    int n = 0;
    // Starts one sample in, since the body looks back at i - 1, which would wrap around for a
    // window that begins at 0. A window reaching past the last sample is cut there.
    for (size_t i = sampleAt(from) + 1; i < sampleAt(to) && i < s.size(); ++i)
        if ((s[i - 1] < 0) != (s[i] < 0)) ++n;
    return n;
}

struct BadRecipe {
    const char* recipe;
    // Path to the fault, with list positions counted from 0: a bad wave in the second voice is
    // voices[1].wave. Empty when the fault belongs to the recipe as a whole, such as its total
    // length.
    const char* key;
    const char* says;
};

TEST(SynthRecipe, FaultsNameTheirKey) {
    const BadRecipe cases[] = {
        {"[1]", "", "expected a recipe"},
        {"{}", "voices", "at least one voice or track"},
        {R"({"voices": "x"})", "voices", "expected a list"},
        {R"({"voices": [3]})", "voices[0]", "expected a voice"},
        {R"({"voices": [{"freq": 440}]})", "voices[0].length", "needs its length"},
        {R"({"voices": [{"length": 1}]})", "voices[0].freq", "needs its frequency"},
        {R"({"voices": [{"freq": 440, "length": -1}]})", "voices[0].length", "above 0"},
        {R"({"voices": [{"freq": 440, "length": "1"}]})", "voices[0].length", "expected a number"},
        {R"({"voices": [{"freq": 440, "length": 1}, {"wave": "sinus", "freq": 1, "length": 1}]})",
         "voices[1].wave", "unknown waveform \"sinus\""},
        {R"({"voices": [{"freq": 440, "length": 1, "volumen": 1}]})", "voices[0].volumen",
         "unknown key \"volumen\""},
        {R"({"voices": [{"freq": 440, "length": 1, "sustain": 2}]})", "voices[0].sustain",
         "from 0 to 1"},
        {R"({"voices": [{"freq": 440, "length": 1, "lowpass": 30000}]})", "voices[0].lowpass",
         "up to 22050"},
        {R"({"voices": [{"wave": "noise", "to": 300, "length": 1}]})", "voices[0].to",
         "starting freq"},
        {R"({"voices": [{"freq": 440, "length": 1, "repeat": {"count": 2}}]})",
         "voices[0].repeat.every", "seconds between repeats"},
        {R"({"voices": [{"freq": 440, "length": 1, "repeat": {"count": 1.5, "every": 1}}]})",
         "voices[0].repeat.count", "whole number"},
        {R"({"voices": [{"freq": 440, "length": 1, "vibrato": {"depth": 1}}]})",
         "voices[0].vibrato.rate", "needs a rate"},
        {R"({"voices": [{"freq": 440, "length": 1, "tremolo": {"rate": 3, "depth": 2}}]})",
         "voices[0].tremolo.depth", "from 0 to 1"},
        {R"({"voices": [{"freq": 440, "length": 1}], "peak": 3})", "peak", "from -60 to 0"},
        {R"({"voices": [{"freq": 440, "length": 1}], "seed": "x"})", "seed", "whole number"},
        {R"({"voices": [{"freq": 440, "length": 1}], "loop": true})", "loop", "unknown key"},
        {R"({"voices": [{"freq": 440, "length": 700}]})", "", "longer than ten minutes"},
        {R"({"tracks": [{"notes": "C4"}]})", "tempo", "need a tempo"},
        {R"({"tempo": 0, "tracks": [{"notes": "C4"}]})", "tempo", "above 0"},
        {R"({"tempo": 60, "tracks": [{}]})", "tracks[0].notes", "needs its notes"},
        {R"({"tempo": 60, "tracks": [{"notes": "C4 H4"}]})", "tracks[0].notes",
         "\"H4\" is not a note"},
        {R"({"tempo": 60, "tracks": [{"notes": "C4+ E4"}]})", "tracks[0].notes",
         "\"\" is not a note"},
        {R"({"tempo": 60, "tracks": [{"notes": "- C4"}]})", "tracks[0].notes", "holds a note"},
        {R"({"tempo": 60, "tracks": [{"notes": "C4 R - E4"}]})", "tracks[0].notes", "holds a note"},
        {R"({"tempo": 60, "tracks": [{"notes": ["C4", 5]}]})", "tracks[0].notes[1]",
         "expected a string of notes"},
        {R"({"tempo": 60, "tracks": [{"notes": " | "}]})", "tracks[0].notes", "at least one step"},
        {R"({"tempo": 60, "tracks": [{"notes": "C4", "step": 0}]})", "tracks[0].step", "above 0"},
        {R"({"tempo": 60, "tracks": [{"notes": "C4", "freq": 3}]})", "tracks[0].freq",
         "unknown key"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.recipe);
        try {
            parseRecipe(json::parse(c.recipe));
            ADD_FAILURE() << "accepted";
        } catch (const RecipeError& e) {
            EXPECT_EQ(e.key(), c.key);
            EXPECT_THAT(e.message(), HasSubstr(c.says));
            // what() joins the two parts with a colon; with an empty key it is the bare message.
            std::string prefix = std::string(c.key).empty() ? "" : std::string(c.key) + ": ";
            EXPECT_EQ(std::string(e.what()), prefix + e.message());
        }
    }
}

TEST(SynthRecipe, NoteNamesGiveEqualTemperedFrequencies) {
    // A4 is the 440 Hz reference and an octave down halves it, so A0 is 440 / 16 = 27.5. The
    // octave number changes at C, not at A, which makes Cb4 the same pitch as B3.
    const std::pair<const char*, double> good[] = {
        {"A4", 440},       {"A3", 220},       {"A0", 27.5},      {"C4", 261.6256},
        {"C#4", 277.1826}, {"Db4", 277.1826}, {"Bb2", 116.5409}, {"B3", 246.9417},
        {"Cb4", 246.9417}, {"G9", 12543.854}, {"C-1", 8.175799},
    };
    for (auto& [name, hz] : good) EXPECT_NEAR(noteFrequency(name), hz, hz * 1e-6) << name;
    // Octaves run from -1 to 9, so C10 and C#-2 fall just outside. R and - mean a rest and a hold
    // in a track, but are not notes themselves.
    for (const char* bad : {"", "C", "H4", "c4", "C#", "C4x", "C10", "C#-2", "R", "-"})
        EXPECT_THROW(noteFrequency(bad), std::invalid_argument) << bad;
}

TEST(SynthRecipe, LengthIsWhereTheLastSoundEnds) {
    // In the third recipe the count includes the first sounding, so the last of 3 starts at 0.05 +
    // 2 * 0.4 = 0.85 and ends at 0.95. In the fifth, three steps of half a beat take 1.5 s, three
    // rounds 4.5 s, and the start at 2 brings it to 6.5. The last joins its two strings into 8
    // steps, which outlast the 1 s voice.
    const std::pair<const char*, double> cases[] = {
        {R"({"voices": [{"freq": 440, "start": 0.25, "length": 0.5}]})", 0.75},
        {R"({"voices": [{"freq": 440, "length": 2}, {"freq": 440, "start": 0.5, "length": 0.1}]})",
         2.0},
        {R"({"voices": [{"freq": 440, "start": 0.05, "length": 0.1,
                         "repeat": {"count": 3, "every": 0.4}}]})",
         0.95},
        // Four steps of one beat at 120 bpm, the rest at the end included.
        {R"({"tempo": 120, "tracks": [{"notes": "C4 - E4 R"}]})", 2.0},
        // Three half-beat steps ("|" is no step), played three times after two beats.
        {R"({"tempo": 60, "tracks": [{"notes": "C4 D4 | E4", "step": 0.5, "repeat": 3,
                                      "start": 2}]})",
         6.5},
        {R"({"tempo": 90, "tracks": [{"notes": ["A3 - - -", "E3 - - -"]}],
             "voices": [{"freq": 440, "length": 1}]})",
         8 * 60.0 / 90},
    };
    for (auto& [text, seconds] : cases) {
        SCOPED_TRACE(text);
        auto r = parseRecipe(json::parse(text));
        EXPECT_DOUBLE_EQ(r.length(), seconds);
        EXPECT_EQ(r.sampleCount(), sampleAt(seconds));
        EXPECT_EQ(render(r).size(), sampleAt(seconds));
    }
}

TEST(SynthRender, SameRecipeSameSamplesAndTheSeedChangesTheNoise) {
    const char* recipe = R"({"voices": [{"wave": "noise", "length": 0.2, "lowpass": 3000},
                                       {"wave": "noise", "freq": 300, "length": 0.2}]})";
    auto a = renderText(recipe);
    EXPECT_EQ(a, renderText(recipe));
    auto withSeed = json::parse(recipe);
    // The recipe text names no seed, so the comparison below also relies on the default seed not
    // being 2.
    withSeed["seed"] = 2;
    EXPECT_NE(a, render(parseRecipe(withSeed)));
    // Repeats of a noise voice are not copies of each other.
    auto steps = renderText(R"({"voices": [{"wave": "noise", "length": 0.1,
                                           "repeat": {"count": 2, "every": 0.1}}]})");
    // At 44100 samples a second the repeat begins at 0.1 s, sample 4410. Both slices start 100
    // samples into their own sound and run for 1900, so they compare the same stretch of the
    // envelope.
    std::vector<int16_t> first(steps.begin() + 100, steps.begin() + 2000);
    std::vector<int16_t> second(steps.begin() + 4510, steps.begin() + 6410);
    EXPECT_NE(first, second);
}

TEST(SynthRender, SilentWhereNoVoiceSounds) {
    auto s = renderText(R"({"voices": [{"wave": "square", "freq": 200, "start": 0.1,
                                       "length": 0.1, "attack": 0, "release": 0},
                                      {"wave": "noise", "start": 0.3, "length": 0.1}]})");
    ASSERT_EQ(s.size(), sampleAt(0.4));
    auto silent = [&](double from, double to) {
        for (size_t i = sampleAt(from); i < sampleAt(to); ++i)
            if (s[i] != 0) return false;
        return true;
    };
    EXPECT_TRUE(silent(0, 0.1));
    EXPECT_TRUE(silent(0.2, 0.3));
    EXPECT_FALSE(silent(0.1, 0.2));
    EXPECT_FALSE(silent(0.3, 0.4));
    // No attack: the square is at full scale from its first sample.
    EXPECT_EQ(s[sampleAt(0.1)], 32767);
}

// One reading of a voice's amplitude. The voice text is a run of JSON fields without braces,
// spliced into a one-second voice that starts at 0, so it must be neither empty nor end in a
// comma.
struct AmplitudeCase {
    const char* voice;  // a 100 Hz square, whose every sample shows the amplitude
    double at;
    double amplitude;
};

TEST(SynthRender, EnvelopeAndTremoloShapeTheAmplitude) {
    // Halfway through a decay of 0.2 s from 1 to 0.25 the level is (1 + 0.25) / 2 = 0.625. Attack
    // 1.2 and release 0.8 add up to 2 s in a 1 s voice, so both are halved: 0.3 s is the middle of
    // the attack and 0.8 s the middle of the release. Tremolo starts at full level and is deepest
    // half a cycle later, where it leaves 1 - depth.
    const AmplitudeCase cases[] = {
        {R"("attack": 0.2, "release": 0.2)", 0.1, 0.5},
        {R"("attack": 0.2, "release": 0.2)", 0.5, 1.0},
        {R"("attack": 0.2, "release": 0.2)", 0.9, 0.5},
        {R"("attack": 0, "decay": 0.2, "sustain": 0.25, "release": 0)", 0.1, 0.625},
        {R"("attack": 0, "decay": 0.2, "sustain": 0.25, "release": 0)", 0.5, 0.25},
        {R"("attack": 0, "release": 0, "volume": 0.5)", 0.3, 0.5},
        // Attack and release longer than the voice are squeezed to fit: 0.6 and 0.4 of it.
        {R"("attack": 1.2, "release": 0.8)", 0.3, 0.5},
        {R"("attack": 1.2, "release": 0.8)", 0.8, 0.5},
        {R"("attack": 0, "release": 0, "tremolo": {"rate": 1, "depth": 1})", 0.5, 0.0},
        {R"("attack": 0, "release": 0, "tremolo": {"rate": 1, "depth": 0.5})", 0.5, 0.5},
        {R"("attack": 0, "release": 0, "tremolo": {"rate": 1, "depth": 1})", 0.25, 0.5},
    };
    for (const auto& c : cases) {
        std::string recipe = std::string(R"({"voices": [{"wave": "square", "freq": 100,
                                               "length": 1, )") +
                             c.voice + "}]}";
        SCOPED_TRACE(recipe + " at " + std::to_string(c.at));
        auto s = renderText(recipe);
        EXPECT_NEAR(level(s[sampleAt(c.at)]), c.amplitude, 0.005);
    }
}

TEST(SynthRender, ASweepGlidesGeometricallyToItsEndFrequency) {
    auto s = renderText(R"({"voices": [{"freq": 200, "to": 800, "length": 1}]})");
    // Halfway the pitch is halfway in octaves (400 Hz), not in hertz (500 Hz).
    EXPECT_NEAR(crossings(s, 0.45, 0.55), 2 * 400 * 0.1, 4);
    // 205 and 780 stand for the average pitch over each short window: in the middle of the first,
    // 200 Hz has risen by a factor of 4^0.025 to about 207, and the middle of the last is at about
    // 773.
    EXPECT_NEAR(crossings(s, 0.0, 0.05), 2 * 205 * 0.05, 3);
    EXPECT_NEAR(crossings(s, 0.95, 1.0), 2 * 780 * 0.05, 3);
    // A steady tone keeps its pitch.
    auto steady = renderText(R"({"voices": [{"wave": "triangle", "freq": 300, "length": 1}]})");
    EXPECT_NEAR(crossings(steady, 0.0, 0.5), 300, 2);
    EXPECT_NEAR(crossings(steady, 0.5, 1.0), 300, 2);
}

TEST(SynthRender, NotesHoldAndRestOnTheBeat) {
    // 60 bpm: C4 held for two beats, a rest, then A4+A5 together.
    auto s = renderText(R"({"tempo": 60, "tracks": [{"wave": "sine", "attack": 0, "release": 0,
                                                    "volume": 0.5, "notes": "C4 - R A4+A5"}]})");
    ASSERT_EQ(s.size(), sampleAt(4));
    EXPECT_NEAR(crossings(s, 0.0, 2.0), 2 * 261.6 * 2, 3);
    EXPECT_EQ(crossings(s, 2.0, 3.0), 0);
    int16_t loudest = 0;
    // Only positive samples are searched, which is enough for waves that swing evenly both ways.
    // One note at half volume stops at 0.5, so a level above 0.7 needs both.
    for (size_t i = sampleAt(3); i < s.size(); ++i) loudest = std::max(loudest, s[i]);
    EXPECT_GT(level(loudest), 0.7);  // two sines at half volume add up
}

TEST(SynthRender, LoudMixesClampAndPeakNormalizes) {
    // Two full squares in phase: twice full scale, held at full scale rather than wrapping.
    auto loud = renderText(R"({"voices": [{"wave": "square", "freq": 100, "length": 0.1,
                                          "attack": 0, "release": 0},
                                         {"wave": "square", "freq": 100, "length": 0.1,
                                          "attack": 0, "release": 0}]})");
    // At 44100 samples a second half a 100 Hz cycle is 220.5 samples. The first 200 lie inside the
    // high half and 230 to 429 inside the low half, with the edge left out. The low side stops at
    // -32767, the same distance from zero as the high side.
    for (size_t i = 0; i < 200; ++i) ASSERT_EQ(loud[i], 32767) << i;
    for (size_t i = 230; i < 430; ++i) ASSERT_EQ(loud[i], -32767) << i;

    // The text goes into the recipe and the number into the expectation, so the two must agree.
    // -12 dB is 10^(-12 / 20) = 0.251 of full scale, a peak of about 8231.
    const std::pair<const char*, double> peaks[] = {{"-3", -3}, {"-12", -12}, {"0", 0}};
    for (auto& [text, db] : peaks) {
        auto s = renderText(std::string(R"({"peak": )") + text +
                            R"(, "voices": [{"freq": 300, "length": 0.2, "volume": 3},
                                           {"wave": "noise", "length": 0.2, "volume": 2}]})");
        int peak = 0;
        for (int16_t v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
        EXPECT_NEAR(peak, std::pow(10.0, db / 20) * 32767, 1) << text;
    }
}

TEST(SynthRender, ALoopStartsAndEndsAtRest) {
    // In a loop the last sample is followed by the first, so a level away from zero at either end
    // would be heard as a click. The second track names no attack or release and depends on the
    // defaults to come to rest.
    auto s = renderText(R"({"tempo": 100, "tracks": [
        {"wave": "saw", "attack": 0.3, "release": 0.5, "notes": "A2 - - - F2 - - -"},
        {"wave": "square", "notes": "A4 C5 E5 A5 G5 E5 C5 B4"}]})");
    ASSERT_FALSE(s.empty());
    EXPECT_LT(level(s.front()), 0.01);
    EXPECT_LT(level(s.back()), 0.01);
}

TEST(SynthWav, HeaderFieldsAndDataMatchTheSamples) {
    // Both ends of the range are here, and 258 has two different bytes, 1 and 2, so swapped byte
    // order would read it back as 513.
    std::vector<int16_t> samples = {0, 1, -1, 32767, -32768, 258};
    auto b = engine::audio::wavBytes(samples);
    auto u32 = [&](size_t at) {
        return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
               uint32_t(b[at + 3]) << 24;
    };
    auto u16 = [&](size_t at) { return uint16_t(b[at] | b[at + 1] << 8); };
    auto tag = [&](size_t at) { return std::string(b.begin() + at, b.begin() + at + 4); };
    ASSERT_EQ(b.size(), 44 + 2 * samples.size());
    EXPECT_EQ(tag(0), "RIFF");
    // The RIFF size leaves out the tag and the size field itself: 56 - 8 = 48.
    EXPECT_EQ(u32(4), b.size() - 8);
    EXPECT_EQ(tag(8), "WAVE");
    EXPECT_EQ(tag(12), "fmt ");
    EXPECT_EQ(u32(16), 16u);
    EXPECT_EQ(u16(20), 1);  // PCM
    EXPECT_EQ(u16(22), 1);  // mono
    EXPECT_EQ(u32(24), uint32_t(kSampleRate));
    EXPECT_EQ(u32(28), uint32_t(kSampleRate * 2));
    EXPECT_EQ(u16(32), 2);
    EXPECT_EQ(u16(34), 16);
    EXPECT_EQ(tag(36), "data");
    EXPECT_EQ(u32(40), 2 * samples.size());
    // u16 yields an unsigned value, so the cast is needed to get negative samples back: 65535
    // becomes -1.
    for (size_t i = 0; i < samples.size(); ++i)
        EXPECT_EQ(static_cast<int16_t>(u16(44 + 2 * i)), samples[i]) << i;
}

// The game's own sounds: each must read, stay below full scale and start and end at rest.
TEST(SynthContent, TheGamesRecipesReadAndRenderCleanly) {
    // Starts from the path the compiler recorded for this source and climbs three folders from
    // tests/engine/audio, so the source tree must still be in place when the test runs.
    auto file = std::filesystem::path(__FILE__).parent_path() / "../../../content/sounds.json";
    std::ifstream in(file);
    ASSERT_TRUE(in) << file;
    json table = json::parse(in);
    int recipes = 0;
    for (auto& [name, entry] : table.items()) {
        if (!entry.contains("recipe")) continue;
        ++recipes;
        SCOPED_TRACE(name);
        auto r = engine::audio::parseClipRecipe(name, entry);
        auto s = render(r);
        ASSERT_FALSE(s.empty());
        int peak = 0;
        for (int16_t v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
        EXPECT_LT(peak, 32767 * 0.9);   // a little room below full scale
        EXPECT_GT(peak, 32767 * 0.05);  // and not silent
        EXPECT_LT(level(s.front()), 0.02);
        EXPECT_LT(level(s.back()), 0.02);
    }
    // If no entry held a recipe the loop would check nothing and still pass.
    EXPECT_GT(recipes, 0);
}

}  // namespace
