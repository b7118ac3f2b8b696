// The headless runner against a small content folder: commands, expectations, events, and
// the errors a wrong script gets.
#include "app/runner.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>

#include "app/scenario.h"
#include "app/session.h"
#include "engine/audio/audio_source.h"
#include "engine/core/codecs.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"

namespace fs = std::filesystem;

namespace {

// A switch that logs and saves when the player clicks it, and beeps after a while.
class Interruptor : public engine::Component {
  public:
    // Store key that a click sets. The scene JSON supplies it, so the scripts can look for the
    // same name, here `botonPulsado`.
    std::string llaveSalvado;
    // One click leaves three traces a script can check: a log line, a store write and a sound. The
    // sound depends on an AudioSource on the same object; without one the first two still happen.
    void onClick() override {
        log("pulsado");
        runtime().store().setBool(llaveSalvado, true);
        if (auto* s = object().getComponent<engine::AudioSource>()) s->play();
    }
};

}  // namespace

// The string is the name scene JSON uses for the field, so it must match the `llaveSalvado`
// written in the fixture's scene.
REFUGIO_TEST_COMPONENT(Interruptor, t) {
    t.field("llaveSalvado", &Interruptor::llaveSalvado);
}

namespace {
// A key of a terminal's on-screen keypad.
class TeclaPrueba : public engine::Component {
  public:
    // Not an `onClick` override: it is reached by its registered op name, from the `onClick` list
    // of a Button. The log line is the proof that the call arrived.
    void pulsar() { log("tecla pulsada"); }
};
}  // namespace

// The op is registered as `Pulsar`, with a capital, while the method is `pulsar`. The panel scene
// names the op, so the two strings have to agree.
REFUGIO_TEST_COMPONENT(TeclaPrueba, t) {
    t.op("Pulsar", &TeclaPrueba::pulsar);
}

namespace {

// Makes a new folder on each call, under REFUGIO_TEST_TMP when that is set and under the system's
// temporary folder otherwise. `scenes` is created at once.
fs::path freshDir() {
    const char* base = std::getenv("REFUGIO_TEST_TMP");
    fs::path root = base ? fs::path(base) : fs::temp_directory_path();
    std::random_device rd;
    // Two random numbers in the name make it very unlikely that tests running at the same time
    // share a folder, which matters because TearDown deletes the whole of it.
    fs::path d = root / ("runner-" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(d / "scenes");
    return d;
}

// Creates the parent folders first, since an ofstream does not. An existing file is replaced,
// which lets a test swap the fixture's scene for its own; the temporary stream closes at the end
// of its statement, so the text is written before a run reads it.
void write(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p) << text;
}

// Gives each test its own content folder. `run` plays a script against it and `eventsOf` reads
// back what that run reported.
class RunnerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // No clic.wav is ever written: the entry in sounds.json is enough for the sound event the
        // tests look for.
        dir = freshDir();
        write(dir / "sounds.json", R"({"clic": {"file": "clic.wav", "length": 0.2}})");
        write(dir / "scenes/Sala.json", R"({
          "name": "Sala",
          "objects": [
            {"name": "Camara", "position": [0, 1, 5],
             "components": [{"type": "Camera", "isMain": true}]},
            {"name": "Mesa", "position": [0, 1, 0], "children": [
              {"name": "Boton", "position": [0, 0, 0],
               "components": [{"type": "BoxCollider", "size": [0.5, 0.5, 0.5]},
                              {"type": "Interruptor", "llaveSalvado": "botonPulsado"},
                              {"type": "AudioSource", "clip": "clic"}]}]},
            {"name": "Lejos", "position": [0, 1, 50],
             "components": [{"type": "BoxCollider"}]},
            {"name": "Rotulo", "components": [{"type": "TextMesh", "text": "<b>Hola</b>"}]}
          ]})");
    }
    // Also takes away the scenes and text tables a test added to the folder.
    void TearDown() override { fs::remove_all(dir); }

    // Plays a script in a new session and returns the runner's status: 0 when it passes, 1 when an
    // expectation fails, 2 for a mistake in the script. Store values and language set by one call
    // do not come from an earlier one, because no save is named and the session ends with the
    // call.
    int run(const std::string& script) {
        std::vector<refugio::ScriptLine> lines;
        refugio::ParseError err;
        // EXPECT rather than ASSERT, because a fatal assertion needs a function that returns void.
        EXPECT_TRUE(refugio::parseScript(script, lines, err)) << err.message;
        refugio::SessionOptions o;
        o.content = dir;
        refugio::Session session(o);
        EXPECT_TRUE(session.ready()) << session.error();
        // Emptied before each run, so the events read afterwards belong to the last call alone.
        // The stream is a member and outlives the session.
        events.str("");
        refugio::Runner runner(session, events);
        return runner.run(lines);
    }
    // Parses the buffer line by line, one JSON object to a line, and keeps those of the given kind
    // in the order they were written. It reads from a copy, so it can be called again for another
    // kind.
    std::vector<engine::Json> eventsOf(const std::string& kind) {
        std::vector<engine::Json> out;
        std::istringstream in(events.str());
        std::string line;
        while (std::getline(in, line)) {
            auto j = engine::Json::parse(line);
            if (j["event"] == kind) out.push_back(j);
        }
        return out;
    }

    fs::path dir;
    std::stringstream events;
};

// Checks the key is absent before the click, so the later `true` must come from it. The position
// expected is the world one: Mesa at 0 1 0 plus the button's own 0 0 0.
TEST_F(RunnerTest, AClickReachesWhatIsInFrontAndEverythingIsReported) {
    int status = run(R"(
        scene Sala
        expect store botonPulsado absent
        click Mesa/Boton
        expect log pulsado
        expect store botonPulsado true
        expect sound Mesa/Boton
        expect text Rotulo "<b>Hola</b>"
        expect scene Sala
        expect position Mesa/Boton 0 1 0
        wait 0.5
        dump Mesa/Boton
    )");
    EXPECT_EQ(status, 0) << events.str();
    ASSERT_EQ(eventsOf("scene").size(), 1u);
    // ASSERT on the count comes first, because the lines after it index element 0.
    ASSERT_EQ(eventsOf("store").size(), 1u);
    EXPECT_EQ(eventsOf("store")[0]["key"], "botonPulsado");
    EXPECT_EQ(eventsOf("store")[0]["value"], true);
    ASSERT_EQ(eventsOf("sound").size(), 1u);
    EXPECT_EQ(eventsOf("sound")[0]["clip"], "clic");
    ASSERT_EQ(eventsOf("dump").size(), 1u);
    EXPECT_EQ(eventsOf("dump")[0]["state"]["name"], "Boton");
    auto summary = eventsOf("summary");
    ASSERT_EQ(summary.size(), 1u);
    // The seven `expect` lines of the script: store twice, then log, sound, text, scene and
    // position. As for the time below, `wait 0.5` is 30 frames at 60 a second, which leaves one
    // frame for the rest of the script.
    EXPECT_EQ(summary[0]["met"], 7);
    EXPECT_EQ(summary[0]["failed"], 0);
    // Game time runs on whole frames of the fixed clock.
    EXPECT_NEAR(summary[0]["t"].get<double>(), 31.0 / 60.0, 1e-3);
}

// The sign's text is fixed in the scene, so changing the language changes what is wanted and not
// what is found. The comparison includes the markup tags.
TEST_F(RunnerTest, SaysComparesTheShownTextWithTheTextTableOfTheLanguagePlayed) {
    write(dir / "texts/ES.json", R"({"rotulo.saludo": "<b>Hola</b>"})");
    write(dir / "texts/EN.json", R"({"rotulo.saludo": "<b>Hello</b>"})");
    EXPECT_EQ(run("scene Sala\nlanguage ES\nexpect says Rotulo rotulo.saludo\n"), 0)
        << events.str();
    // The same line in English wants the English text, which the sign does not show.
    EXPECT_EQ(run("scene Sala\nlanguage EN\nexpect says Rotulo rotulo.saludo\n"), 1);
    auto fails = eventsOf("expect");
    ASSERT_EQ(fails.size(), 1u) << events.str();
    EXPECT_EQ(fails[0]["wanted"], "<b>Hello</b>");
    EXPECT_EQ(fails[0]["found"], "<b>Hola</b>");
    // An id no table has is a mistake in the script, not a failed expectation.
    EXPECT_EQ(run("scene Sala\nlanguage ES\nexpect says Rotulo rotulo.nada\n"), 2) << events.str();
}

// A note names its message in the scene: the text shown must be that message in the language
// played, whichever form the scene gave it in.
TEST_F(RunnerTest, SaysComparesTheShownTextWithAComponentsTextField) {
    // Replaces the scene from SetUp. Nota holds one text per language, and the script line gives
    // the object that shows the text, then the object, component and field that hold the message.
    write(dir / "scenes/Sala.json", R"({
      "name": "Sala",
      "objects": [
        {"name": "Camara", "position": [0, 1, 5],
         "components": [{"type": "Camera", "isMain": true}]},
        {"name": "Rotulo", "components": [{"type": "TextMesh", "text": "<b>Hola</b>"}]},
        {"name": "Nota", "components": [{"type": "Mensaje",
          "textoMensaje": {"EN": "<b>Hello</b>", "ES": "<b>Hola</b>", "IT": "Ciao", "FR": "Salut",
                           "DE": "Hallo"}}]}
      ]})");
    EXPECT_EQ(run("scene Sala\nlanguage ES\nexpect says Rotulo Nota Mensaje textoMensaje\n"), 0)
        << events.str();
    EXPECT_EQ(run("scene Sala\nlanguage EN\nexpect says Rotulo Nota Mensaje textoMensaje\n"), 1);
    auto fails = eventsOf("expect");
    ASSERT_EQ(fails.size(), 1u) << events.str();
    // The EN entry of `textoMensaje`, chosen by the `language` line.
    EXPECT_EQ(fails[0]["wanted"], "<b>Hello</b>");
    EXPECT_EQ(fails[0]["found"], "<b>Hola</b>");
    // A field that holds no text, a component or a field the object lacks: script mistakes.
    for (const char* line :
         {"expect says Rotulo Nota Mensaje duracion",
          "expect says Rotulo Nota Interruptor llaveSalvado",
          "expect says Rotulo Nota Mensaje nada", "expect says Rotulo Nota Mensaje"})
        EXPECT_EQ(run(std::string("scene Sala\nlanguage ES\n") + line + "\n"), 2) << line;
}

TEST_F(RunnerTest, FailedExpectationsAreReportedWithLineWantedAndFound) {
    int status =
        run("scene Sala\nexpect store botonPulsado true\nexpect active Lejos false\n"
            "store vol float 0.25\nexpect store vol 0.2501\nexpect log nunca\n");
    EXPECT_EQ(status, 1);
    auto fails = eventsOf("expect");
    ASSERT_EQ(fails.size(), 3u) << events.str();
    EXPECT_EQ(fails[0]["line"], 2);
    // For a key that was never written, the same word a script uses to expect it missing.
    EXPECT_EQ(fails[0]["found"], "absent");
    EXPECT_EQ(fails[1]["line"], 3);
    EXPECT_EQ(fails[2]["line"], 6);  // the float within 1e-4 held
    EXPECT_EQ(eventsOf("summary")[0]["met"], 1);
}

TEST_F(RunnerTest, ScriptErrorsStopTheRunWithTheirLine) {
    struct Case {
        const char* script;
        int line;
        // A fragment of the message, so the rest of the wording can change.
        const char* says;
    } cases[] = {
        {"scene Sala\nbailar\n", 2, "unknown command"},
        {"scene Sala\nclick Mesa/Nada\n", 2, "no object"},
        {"scene Sala\nclick Rotulo\n", 2, "not on screen"},
        {"scene Sala\nwait abc\n", 2, "not a number"},
        {"scene Sala\nexpect active Mesa quizas\n", 2, "true or false"},
        {"scene NoExiste\n", 1, "could not be loaded"},
        {"scene Sala\nstore k list 1\n", 2, "unknown store type"},
        {"scene Sala\nexpect store\n", 2, "usage"},
        {"scene Sala\nexpect volar x\n", 2, "unknown expectation"},
    };
    for (auto& c : cases) {
        EXPECT_EQ(run(c.script), 2) << c.script;
        auto errors = eventsOf("error");
        ASSERT_EQ(errors.size(), 1u) << c.script;
        EXPECT_EQ(errors[0]["line"], c.line) << c.script;
        EXPECT_NE(errors[0]["message"].get<std::string>().find(c.says), std::string::npos)
            << errors[0]["message"];
    }
}

// The key sits 30 units right at a scale of 0.01, so its middle is 0.3 m from the panel's and it
// spans 0.2 to 0.4 m. A click on the panel's middle would miss it. The other panel is at z 8,
// beyond the camera at z 5.
TEST_F(RunnerTest, AClickFindsAButtonOnAPanelInTheRoom) {
    // A 1 m panel (100 units at 1 cm) in front of the camera with a key right of its middle,
    // and a second panel behind the camera.
    write(dir / "scenes/Terminal.json", R"({
      "name": "Terminal",
      "objects": [
        {"name": "Camara", "position": [0, 1, 5],
         "components": [{"type": "Camera", "isMain": true}]},
        {"name": "Panel", "position": [0, 1, 0], "scale": [0.01, 0.01, 0.01],
         "components": [{"type": "Canvas", "renderMode": "WorldSpace"},
                        {"type": "RectTransform", "sizeDelta": [100, 100]}],
         "children": [
           {"name": "Tecla", "position": [30, 0, 0],
            "components": [{"type": "RectTransform", "sizeDelta": [20, 20]},
                           {"type": "Image"},
                           {"type": "Button", "onClick": [{"op": "Pulsar"}]},
                           {"type": "TeclaPrueba"}]}]},
        {"name": "Atras", "position": [0, 1, 8], "scale": [0.01, 0.01, 0.01],
         "components": [{"type": "Canvas", "renderMode": "WorldSpace"},
                        {"type": "RectTransform"}],
         "children": [
           {"name": "Tecla", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]}
      ]})");
    // The log line shows that the click went through the Button to its op.
    EXPECT_EQ(run("scene Terminal\nclick Panel/Tecla\nexpect log \"tecla pulsada\"\n"), 0)
        << events.str();
    EXPECT_EQ(run("scene Terminal\nclick Atras/Tecla\n"), 2);
    auto errors = eventsOf("error");
    ASSERT_EQ(errors.size(), 1u) << events.str();
    EXPECT_NE(errors[0]["message"].get<std::string>().find("behind the camera"), std::string::npos)
        << errors[0]["message"];
}

TEST(ScenarioParser, QuotesCommentsAndErrors) {
    std::vector<refugio::ScriptLine> lines;
    refugio::ParseError err;
    ASSERT_TRUE(refugio::parseScript(
        "# a comment\n\nexpect text UI/Msg \"Hola, # no es comentario\"  # este si\n"
        "expect text A \"con \\\"comillas\\\"\"\n",
        lines, err));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].line, 3);
    EXPECT_EQ(lines[0].words,
              (std::vector<std::string>{"expect", "text", "UI/Msg", "Hola, # no es comentario"}));
    // The script text holds a backslash before each inner quote; the parser drops the backslash
    // and keeps the quote.
    EXPECT_EQ(lines[1].words.back(), "con \"comillas\"");
    lines.clear();
    EXPECT_FALSE(refugio::parseScript("ok\nexpect text A \"sin cerrar\n", lines, err));
    EXPECT_EQ(err.line, 2);
}

}  // namespace
