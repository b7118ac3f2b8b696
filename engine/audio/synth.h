#pragma once
// The game's sound synthesizer. The game ships no sound files: each clip in sounds.json may
// carry a recipe (voices and note tracks, written as JSON) that the build renders into a WAV
// file. Rendering is deterministic: the same recipe always gives the same bytes, noise included.
// The format is described in docs/content-format.md, "Sounds".

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine::audio {

// Samples per second of every rendered clip: the window's mixer runs at this rate, so clips play
// without resampling.
inline constexpr int kSampleRate = 44100;

enum class Wave { Sine, Square, Triangle, Saw, Noise };

// A fault in a recipe: `key` is where it is ("voices[2].wave"), empty for the recipe itself.
class RecipeError : public std::runtime_error {
  public:
    RecipeError(std::string key, const std::string& message)
        : std::runtime_error(key.empty() ? message : key + ": " + message),
          key_(std::move(key)),
          message_(message) {}
    const std::string& key() const { return key_; }
    const std::string& message() const { return message_; }

  private:
    std::string key_;
    std::string message_;
};

// How a voice or a track's notes sound.
struct Tone {
    Wave wave = Wave::Sine;
    double volume = 1;
    double attack = 0.002, decay = 0, sustain = 1, release = 0.01;  // seconds; sustain 0..1
    double vibratoRate = 0, vibratoDepth = 0;                       // Hz, semitones
    double tremoloRate = 0, tremoloDepth = 0;                       // Hz, 0..1
    double lowpass = 0, highpass = 0;                               // cutoff Hz, 0 = off
};

// One sound made once or repeated: start and length in seconds, frequency gliding to `to`.
struct Voice {
    Tone tone;
    double start = 0, length = 0;
    double freq = 0, to = 0;  // Hz; noise without freq changes every sample
    int count = 1;
    double every = 0;  // seconds between repeats
};

// A part of the music: notes over beats.
struct Note {
    double beat = 0, beats = 0;  // start and duration, in beats
    double freq = 0;
};
struct Track {
    Tone tone;
    std::vector<Note> notes;  // one pass, repeats expanded at render time
    double passBeats = 0;     // the beats of one pass
    double start = 0;         // beats before the first pass
    int repeat = 1;
};

struct Recipe {
    std::vector<Voice> voices;
    std::vector<Track> tracks;
    double tempo = 0;   // beats per minute (tracks only)
    double volume = 1;  // applied to the mix
    bool normalize = false;
    double peakDb = 0;  // with normalize, the loudest sample lands here (dBFS)
    uint32_t seed = 1;

    // The clip's length in seconds: where the last voice or track ends.
    double length() const;
    // Samples in the rendered clip.
    size_t sampleCount() const;
};

// Reads a recipe; throws RecipeError naming the faulty key.
Recipe parseRecipe(const nlohmann::json& j);

// Frequency of a note name ("A4" = 440 Hz, "C#3", "Bb2"); throws std::invalid_argument.
double noteFrequency(const std::string& name);

// 16-bit mono samples at kSampleRate; the mix is clamped to full scale, never wrapped.
std::vector<int16_t> render(const Recipe& r);

// A complete WAV file (PCM, mono, 16 bit, kSampleRate) holding `samples`.
std::vector<uint8_t> wavBytes(const std::vector<int16_t>& samples);

// Writes `bytes` to `file` through a temporary file in the same folder and a rename, so a
// reader (or another build writing the same file) never sees half a file. Leaves a file whose
// bytes are already the same untouched and returns false; true when it wrote. Throws
// std::runtime_error when it cannot write.
bool writeFileIfChanged(const std::filesystem::path& file, const std::vector<uint8_t>& bytes);

// A clip name usable as a file name: letters, digits, '_' and '-'.
bool validClipName(const std::string& name);

// Reads a sounds.json entry {"recipe": {...}} of clip `name`. The file and length come from the
// recipe, so writing either next to it is an error. Error keys are the entry's
// ("recipe.voices[0].wave", "length").
Recipe parseClipRecipe(const std::string& name, const nlohmann::json& entry);

// What building a sound folder did.
struct FolderReport {
    std::vector<std::string> errors;  // "sounds.json: CLIP: recipe.KEY: message"; nothing written
    std::vector<std::string> written, unchanged, removed;  // file names
};

// Renders every recipe of a sounds.json table into `folder` as <name>.wav, rewriting only files
// whose bytes change and removing .wav files no recipe names. A faulty table writes nothing.
FolderReport buildSoundFolder(const nlohmann::json& table, const std::filesystem::path& folder);

}  // namespace engine::audio
