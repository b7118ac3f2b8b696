// What the build step does with a sounds.json: a recipe's entry, writing files only when their
// bytes change, and clearing out clips no recipe names any more.

#include <gmock/gmock.h>

#include <fstream>

#include "engine/audio/synth.h"
#include "tests/engine/content/content_test_support.h"

using content_test::ContentDir;
using engine::audio::buildSoundFolder;
using engine::audio::parseClipRecipe;
using engine::audio::RecipeError;
using nlohmann::json;
namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

namespace {

// A file that cannot be opened also gives an empty result, so emptiness alone does not prove that
// the file exists.
std::vector<uint8_t> bytesOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The order of a directory listing is unspecified, so results with more than one name have to be
// compared without regard to order.
std::vector<std::string> filesIn(const fs::path& dir) {
    std::vector<std::string> out;
    for (auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
    return out;
}

// Marks a file as old, so that a rewrite shows as a changed time without waiting.
void backdate(const fs::path& p) {
    // A whole day is far more than the coarsest step in which a file system stores times, so a
    // rewrite cannot land on the same value.
    fs::last_write_time(p, fs::file_time_type::clock::now() - std::chrono::hours(24));
}

// Complete entries as they stand under a clip's name in the table, so they can be parsed alone or
// spliced into a larger JSON text. The two differ in their recipes, so each gives its own clip.
const char* kBeep = R"({"recipe": {"voices": [{"freq": 880, "length": 0.05}]}})";
const char* kBuzz = R"({"recipe": {"voices": [{"wave": "saw", "freq": 90, "length": 0.1}]}})";

// An error carries the path of the faulty key inside the entry, down to the index of a voice, or
// an empty key when the clip's name itself is at fault.
TEST(SynthClipEntry, KeysNextToTheRecipeAndBadNamesAreRefused) {
    const std::tuple<const char*, const char*, const char*, const char*> cases[] = {
        {"a", R"({"recipe": {"voices": [{"freq": 1, "length": 1}]}, "length": 1})", "length",
         "leave it out"},
        {"a", R"({"recipe": {"voices": [{"freq": 1, "length": 1}]}, "file": "a.wav"})", "file",
         "leave it out"},
        {"a", R"({"recipe": {"voices": [{"freq": 1, "length": 1}]}, "volume": 1})", "volume",
         "unknown key"},
        {"a", R"({"recipe": {"voices": [{"wave": "x", "freq": 1, "length": 1}]}})",
         "recipe.voices[0].wave", "unknown waveform"},
        {"a", R"({"recipe": 5})", "recipe", "expected a recipe"},
        {"../fuera", kBeep, "", "letters, digits"},
        {"con espacio", kBeep, "", "letters, digits"},
    };
    for (auto& [name, entry, key, says] : cases) {
        SCOPED_TRACE(std::string(name) + " " + entry);
        try {
            parseClipRecipe(name, json::parse(entry));
            // Records a failure without throwing, so the handler below does not swallow it. An
            // exception of another type is not caught here and fails the test as well.
            ADD_FAILURE() << "accepted";
        } catch (const RecipeError& e) {
            EXPECT_EQ(e.key(), key);
            EXPECT_THAT(e.message(), HasSubstr(says));
        }
    }
    // The counterpart to the refused names: a hyphen, an underscore and a digit are all allowed.
    // The length is worked out from the recipe's one voice, which lasts 0.05.
    EXPECT_DOUBLE_EQ(parseClipRecipe("pi-tido_2", json::parse(kBeep)).length(), 0.05);
}

TEST(SynthFile, WritesOnlyWhenTheBytesChangeAndLeavesNoTemporaryFile) {
    ContentDir dir;
    fs::path file = dir.path() / "a.wav";
    EXPECT_TRUE(engine::audio::writeFileIfChanged(file, {1, 2, 3}));
    EXPECT_EQ(bytesOf(file), (std::vector<uint8_t>{1, 2, 3}));

    backdate(file);
    // Read back from the file instead of reusing the value that was set, because the file system
    // may have rounded it.
    auto before = fs::last_write_time(file);
    EXPECT_FALSE(engine::audio::writeFileIfChanged(file, {1, 2, 3}));
    EXPECT_EQ(fs::last_write_time(file), before);

    // Same size, other bytes: rewritten.
    EXPECT_TRUE(engine::audio::writeFileIfChanged(file, {1, 2, 4}));
    EXPECT_EQ(bytesOf(file), (std::vector<uint8_t>{1, 2, 4}));
    EXPECT_NE(fs::last_write_time(file), before);
    // Empty content is a change like other content: the file is emptied, not removed. The listing
    // below confirms that it still exists.
    EXPECT_TRUE(engine::audio::writeFileIfChanged(file, {}));
    EXPECT_TRUE(bytesOf(file).empty());
    EXPECT_THAT(filesIn(dir.path()), ElementsAre("a.wav"));

    // Missing parent folders are not created; the caller has to make them first, as the folder
    // tests do.
    EXPECT_THROW(engine::audio::writeFileIfChanged(dir.path() / "no/such/folder/b.wav", {1}),
                 std::runtime_error);
}

TEST(SynthFolder, RendersRecipesKeepsUnchangedFilesAndRemovesStaleOnes) {
    ContentDir dir;
    fs::path out = dir.path() / "generated/sounds";
    fs::create_directories(out);
    // The temporary stream closes at the end of the statement, so the file is complete on disk
    // before the folder is built.
    std::ofstream(out / "viejo.wav") << "old clip";
    std::ofstream(out / "notas.txt") << "not a clip";
    // The third entry names a recorded file and has no recipe. It must bring neither an error nor
    // a written file.
    json table = json::parse(std::string(R"({"pitido": )") + kBeep + R"(, "zumbido": )" + kBuzz +
                             R"(, "grabado": {"file": "sounds/grabado.wav", "length": 1}})");

    auto first = buildSoundFolder(table, out);
    EXPECT_THAT(first.errors, IsEmpty());
    EXPECT_THAT(first.written, UnorderedElementsAre("pitido.wav", "zumbido.wav"));
    // Clearing out is limited to clips: the text file is just as unknown to the table, yet it
    // stays.
    EXPECT_THAT(first.removed, ElementsAre("viejo.wav"));
    EXPECT_THAT(filesIn(out), UnorderedElementsAre("pitido.wav", "zumbido.wav", "notas.txt"));
    auto recipe = parseClipRecipe("pitido", table["pitido"]);
    // The file must hold the very bytes that rendering the recipe here gives, so rendering has to
    // be repeatable; unchanged files could not be recognised otherwise. The unqualified render is
    // found through the namespace of its argument's type.
    EXPECT_EQ(bytesOf(out / "pitido.wav"), engine::audio::wavBytes(render(recipe)));

    // Built again with one recipe changed: only that file is rewritten.
    table["zumbido"]["recipe"]["voices"][0]["freq"] = 95;
    // The frequency went from 90 to 95, which alters the samples of that clip alone. Nothing is
    // removed this time, since the first build already cleared the stale clip.
    auto second = buildSoundFolder(table, out);
    EXPECT_THAT(second.errors, IsEmpty());
    EXPECT_THAT(second.written, ElementsAre("zumbido.wav"));
    EXPECT_THAT(second.unchanged, ElementsAre("pitido.wav"));
    EXPECT_THAT(second.removed, IsEmpty());
}

// The table is checked as a whole before the folder is touched, so one bad entry also holds back
// the good ones.
TEST(SynthFolder, AFaultyTableWritesAndRemovesNothing) {
    ContentDir dir;
    fs::path out = dir.path() / "sounds";
    fs::create_directories(out);
    std::ofstream(out / "viejo.wav") << "old clip";
    // The first entry is valid and would be written if it stood alone; the other three are each
    // wrong in their own way.
    json table = json::parse(std::string(R"({"pitido": )") + kBeep + R"(,
        "malo": {"recipe": {"voices": [{"wave": "sinus", "freq": 1, "length": 1}]}},
        "suelto": "x.wav", "largo": {"recipe": {"voices": [{"freq": 1, "length": 1}]},
                                     "length": 2}})");
    auto rep = buildSoundFolder(table, out);
    // Faults are gathered, not cut off at the first, so one build shows them all. Each message
    // runs from the table through the clip's name to the key; the entry that is no object has no
    // key to name.
    EXPECT_THAT(rep.errors,
                UnorderedElementsAre(
                    "sounds.json: malo: recipe.voices[0].wave: unknown waveform \"sinus\" "
                    "(known: sine, square, triangle, saw, noise)",
                    "sounds.json: suelto: expected an object, found \"x.wav\"",
                    "sounds.json: largo: length: a sound made from a recipe has its length from "
                    "the recipe; leave it out"));
    EXPECT_THAT(rep.written, IsEmpty());
    // The old clip is named by no recipe and would go in a good build. It survives, and no file
    // for the valid entry appears.
    EXPECT_THAT(filesIn(out), ElementsAre("viejo.wav"));

    // With no named entries to walk through, a table of the wrong type gives one error for the
    // whole.
    EXPECT_THAT(buildSoundFolder(json::array(), out).errors,
                ElementsAre(HasSubstr("expected an object of named entries")));
}

}  // namespace
