// The asset tables (materials, sounds, pictures), the text tables and other content files.

#include <gmock/gmock.h>

#include "tests/engine/content/content_test_support.h"

using namespace content_test;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StartsWith;
using ::testing::UnorderedElementsAre;

namespace {

// Tables are written as JSON files, read by the loader and checked through the runtime's assets
// service or through the loader itself. Attaching the loader installs materials, sounds and
// pictures and returns its findings as a list of lines, so an empty list means the tables were
// accepted. The tests cover good tables, broken ones with their exact messages, and sounds built
// from recipes. Texts and other JSON documents are asked of the loader directly, with no runtime
// involved.
class Tables : public ContentTest {};

TEST_F(Tables, MaterialsSoundsAndPicturesReachTheAssetsService) {
    // The name madera is used twice with different meanings: as a texture it must be an entry in
    // this table, while as a pattern it is one of a fixed list of known names.
    write("pictures.json", R"({"madera": "pictures/madera.png", "logo": "ui/logo.png"})");
    write("materials.json", R"({
        "Madera": {"color": [0.5, 0.25, 0, 1], "texture": "madera", "pattern": "madera"},
        "Apagado": {"emission": true, "emissionColor": "#ff0000", "colors": {"_Tint": [0, 1, 0]}},
        "Simple": {}})");
    write("sounds.json", R"({"puerta": {"file": "sounds/puerta.wav", "length": 1.5},
                             "sinLargo": {"file": "sounds/x.wav"}})");
    EXPECT_THAT(loader.attach(rt), IsEmpty());
    auto& assets = rt.service<engine::Assets>();

    auto madera = assets.material("Madera");
    ASSERT_NE(madera, nullptr);
    EXPECT_EQ(madera->color, engine::Color(0.5f, 0.25f, 0, 1));
    EXPECT_EQ(madera->texture, "madera");
    EXPECT_FALSE(madera->emission);
    EXPECT_EQ(madera->pattern, "madera");
    auto apagado = assets.material("Apagado");
    ASSERT_NE(apagado, nullptr);
    // The emission flag in the file becomes a keyword on the material, and the colour is read back
    // by its property name.
    EXPECT_TRUE(apagado->isKeywordEnabled("_EMISSION"));
    // Six hex digits carry no alpha, which then becomes 1. The three-number _Tint below is
    // completed in the same way.
    EXPECT_EQ(apagado->getColor("_EmissionColor"), engine::Color(1, 0, 0, 1));
    EXPECT_EQ(apagado->getColor("_Tint"), engine::Color(0, 1, 0, 1));
    // An empty entry is a valid material with white colour and no pattern.
    EXPECT_EQ(assets.material("Simple")->color, engine::Color::white());
    EXPECT_EQ(assets.material("Simple")->pattern, "");

    ASSERT_NE(assets.clip("puerta"), nullptr);
    EXPECT_FLOAT_EQ(assets.clip("puerta")->length, 1.5f);
    EXPECT_EQ(assets.clipFile("puerta"), dir.path() / "sounds/puerta.wav");
    // A file sound without a length is accepted and reports zero; the length is not worked out
    // from the file.
    EXPECT_FLOAT_EQ(assets.clip("sinLargo")->length, 0.0f);
    EXPECT_EQ(assets.picture("logo"), dir.path() / "ui/logo.png");
}

TEST_F(Tables, AMaterialStaysOneSharedObjectAcrossSceneLoads) {
    write("materials.json", R"({"Luz": {"color": [1, 1, 1]}})");
    scene("A", R"([{"name": "P", "components": [{"type": "CtProbe", "material": "Luz"}]}])");
    ASSERT_TRUE(load("A")) << rt.lastLoadError;
    // Holding the pointer keeps the material alive while the scene that used it is replaced, so
    // the addresses can be compared afterwards.
    engine::MaterialPtr first = comp<CtProbe>("P")->material;
    first->emissionColor = engine::Color(0, 0, 1, 1);  // the game changes the shared asset
    // Loading the same scene again builds a new P, whose material is looked up by name once more.
    ASSERT_TRUE(rt.loadSceneNow("A")) << rt.lastLoadError;
    EXPECT_EQ(comp<CtProbe>("P")->material, first);
    EXPECT_EQ(comp<CtProbe>("P")->material->emissionColor, engine::Color(0, 0, 1, 1));

    // Another runtime gets its own copy: two runs never share a mutable asset.
    engine::Runtime other;
    loader.installAssets(other);
    EXPECT_NE(other.service<engine::Assets>().material("Luz"), first);
    // The blue set above must not appear here: this material comes from the table, which gives no
    // emission colour, so it is black.
    EXPECT_EQ(other.service<engine::Assets>().material("Luz")->emissionColor,
              engine::Color::black());
}

TEST_F(Tables, MissingTablesAreNoErrorButBrokenOnesAre) {
    // The folder has none of the tables yet, and each of them is optional.
    EXPECT_THAT(loader.attach(rt), IsEmpty());

    // The broken tables get their own folder, loader and runtime, apart from the fixture's.
    ContentDir broken;
    broken.write("materials.json", R"({"Roto": {"color": "rojo", "brillo": 1, "texture": "nada",
                                                 "pattern": "cuadros"},
                                        "Lista": [1]})");
    // Sound a has two faults, a negative length and no file, and both must be reported. One bad
    // key does not end the checking of its entry.
    broken.write("sounds.json",
                 R"({"a": {"length": -1}, "b": "b.wav", "c": {"file": "/etc/passwd"}})");
    broken.write("pictures.json", R"({"p": 3, "q": "../fuera.png"})");
    broken.write("texts/EN.json", R"({"t": 1})");
    broken.write("texts/ES.json", "[]");
    // The text breaks off after six characters, so the parser fails at column 7. Just the start of
    // that message is compared, as the rest is the parser's own wording.
    broken.write("texts/FR.json", "{\"t\": ");
    engine::ContentLoader l(broken.path());
    engine::Runtime r;
    auto got = l.attach(r);
    // The order of the findings is left open, but all fourteen must match and an extra one fails
    // the test.
    EXPECT_THAT(
        got,
        UnorderedElementsAre(
            "texts/EN.json: t: expected a string, found 1",
            "texts/ES.json: expected an object {\"id\": \"text\", ...}, found []",
            StartsWith("texts/FR.json: line 1, column 7: syntax error"),
            "pictures.json: p: expected a path relative to the content folder, found 3",
            "pictures.json: q: \"../fuera.png\" leaves the content folder",
            "sounds.json: a: length: a length cannot be negative",
            "sounds.json: a: file: a sound needs its file",
            "sounds.json: b: expected {\"file\": \"path\", \"length\": seconds}, found \"b.wav\"",
            "sounds.json: c: file: \"/etc/passwd\" must be relative to the content folder",
            "materials.json: Roto: color: expected a colour [r, g, b, a] or \"#rrggbb\", found "
            "\"rojo\"",
            "materials.json: Roto: brillo: unknown key \"brillo\" (known: color, texture, "
            "emission, emissionColor, pattern, colors)",
            "materials.json: Roto: texture: no picture named \"nada\" in pictures.json",
            "materials.json: Roto: pattern: no pattern named \"cuadros\" (known: madera, "
            "tarima, papelPintado, baldosas, hormigon, metal, tela, resplandor)",
            "materials.json: Lista: expected {\"color\": [r, g, b, a], ...}, found [1]"));
    // The same lines reach the developer log.
    for (auto& line : got)
        EXPECT_NE(std::find(r.log().lines().begin(), r.log().lines().end(), line),
                  r.log().lines().end());
    // An entry with findings is left out of the service instead of being installed half filled.
    EXPECT_EQ(r.service<engine::Assets>().clip("a"), nullptr);
}

TEST_F(Tables, ARecipeSoundPlaysTheFileTheBuildMakesForItsComputedLength) {
    write("sounds.json", R"({
        "pasos": {"recipe": {"voices": [{"freq": 110, "length": 0.1,
                                         "repeat": {"count": 3, "every": 0.4}}]}},
        "musica": {"recipe": {"tempo": 120, "tracks": [{"notes": "A3 - C4 R"}]}},
        "grabado": {"file": "sounds/grabado.wav", "length": 2}})");
    EXPECT_THAT(loader.attach(rt), IsEmpty());
    auto& assets = rt.service<engine::Assets>();
    ASSERT_NE(assets.clip("pasos"), nullptr);
    // Three repeats start at 0, 0.4 and 0.8 seconds, and the last one sounds for 0.1, so the clip
    // ends at 0.9.
    EXPECT_FLOAT_EQ(assets.clip("pasos")->length, 0.9f);
    // The path is formed from the clip's name. No wav file is written in this test, so attaching
    // does not need the sound to exist.
    EXPECT_EQ(assets.clipFile("pasos"), dir.path() / "generated/sounds/pasos.wav");
    ASSERT_NE(assets.clip("musica"), nullptr);
    // At tempo 120 a beat lasts 0.5 seconds. The four entries A3, hold, C4 and rest take one beat
    // each, 2 seconds in all; the closing rest counts.
    EXPECT_FLOAT_EQ(assets.clip("musica")->length, 2.0f);
    EXPECT_EQ(assets.clipFile("musica"), dir.path() / "generated/sounds/musica.wav");
    EXPECT_FLOAT_EQ(assets.clip("grabado")->length, 2.0f);
}

TEST_F(Tables, ABadRecipeIsAFindingNamingTheClipAndTheKey) {
    // Each entry breaks a different rule, and the rest of its recipe is valid, so one finding per
    // clip is expected. The name with a space is wrong because the name becomes part of a file
    // name.
    write("sounds.json", R"({
        "a": {"recipe": {"voices": [{"wave": "sinus", "freq": 1, "length": 1}]}},
        "b": {"recipe": {"voices": [{"freq": 1, "length": 1}]}, "length": 1},
        "c": {"recipe": {"tempo": 60, "tracks": [{"notes": "C4 X9"}]}},
        "d e": {"recipe": {"voices": [{"freq": 1, "length": 1}]}},
        "f": {"recipe": {"voices": [{"freq": 1, "length": 1}]}, "file": "f.wav"}})");
    EXPECT_THAT(
        loader.attach(rt),
        UnorderedElementsAre(
            "sounds.json: a: recipe.voices[0].wave: unknown waveform \"sinus\" (known: sine, "
            "square, triangle, saw, noise)",
            "sounds.json: b: length: a sound made from a recipe has its length from the recipe; "
            "leave it out",
            "sounds.json: c: recipe.tracks[0].notes: \"X9\" is not a note (like C4, F#3, Bb2; R "
            "rests, - holds)",
            "sounds.json: d e: a sound made from a recipe needs a name of letters, digits, _ and - "
            "(it names its file)",
            "sounds.json: f: file: a sound made from a recipe has its file from the recipe; leave "
            "it out"));
    // None of the five may be installed. The name is streamed so that a failure says which clip
    // got through.
    for (const char* name : {"a", "b", "c", "d e", "f"})
        EXPECT_EQ(rt.service<engine::Assets>().clip(name), nullptr) << name;
}

TEST_F(Tables, TextsAreLookedUpByIdAndLanguage) {
    // The dot is part of a flat key and does not lead into a nested object. The entry solo exists
    // in English alone, for the missing translation below.
    write("texts/EN.json", R"({"puerta.cerrada": "It is locked", "solo": "only"})");
    write("texts/ES.json", R"({"puerta.cerrada": "Está cerrada"})");
    write("texts/notas.md", "not a table");
    EXPECT_EQ(loader.text("puerta.cerrada", "ES"), "Está cerrada");
    EXPECT_EQ(loader.text("puerta.cerrada", "EN"), "It is locked");
    // A text missing in one language is reported as absent, with no fallback to another. An
    // unknown id and an unknown language give the same answer.
    EXPECT_EQ(loader.text("solo", "ES"), std::nullopt);
    EXPECT_EQ(loader.text("nada", "EN"), std::nullopt);
    EXPECT_EQ(loader.text("puerta.cerrada", "DE"), std::nullopt);
    // The languages come from the names of the JSON files, so notas.md is not among them.
    EXPECT_THAT(loader.languages(), ElementsAre("EN", "ES"));
}

TEST_F(Tables, OtherContentFilesAreParsedOnceAndKept) {
    write("items.json", R"({"items": [{"id": 1}]})");
    write("roto.json", "{\n  \"a\": 1\n  \"b\": 2\n}");
    std::string error;
    auto items = loader.json("items.json", &error);
    ASSERT_NE(items, nullptr) << error;
    EXPECT_EQ((*items)["items"][0]["id"], 1);
    write("items.json", R"({"items": []})");
    // The same pointer comes back although the file on disk has changed, so callers share one
    // parsed document.
    EXPECT_EQ(loader.json("items.json"), items);  // kept: the file is read once

    EXPECT_EQ(loader.json("roto.json", &error), nullptr);
    EXPECT_THAT(error,
                StartsWith("roto.json: line 3, column 5: syntax error while parsing object"));
    // A missing file must not be remembered as missing, or the file written just below would stay
    // invisible.
    EXPECT_EQ(loader.json("falta.json", &error), nullptr);
    EXPECT_EQ(error, "falta.json: no such file");
    write("falta.json", "[1]");
    ASSERT_NE(loader.json("falta.json"), nullptr);  // made since it was asked for
    EXPECT_EQ(*loader.json("falta.json"), engine::Json::parse("[1]"));
    // The path is refused for leaving the folder, not for being absent, so the message differs
    // from the one for falta.json.
    EXPECT_EQ(loader.json("../fuera.json", &error), nullptr);
    EXPECT_EQ(error, "../fuera.json: \"../fuera.json\" leaves the content folder");

    // Forgets the kept documents, so the next request reads the changed file and finds the empty
    // list.
    loader.reload();
    ASSERT_NE(loader.json("items.json"), nullptr);
    EXPECT_TRUE((*loader.json("items.json"))["items"].empty());
    EXPECT_EQ((*items)["items"].size(), 1u);  // a document handed out stays valid
}

}  // namespace
