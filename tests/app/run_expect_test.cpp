// The runner reads more of the game: any field of any component, counts of events since a
// mark, messages nobody answers, the sources' playing and volume, operations called by name,
// and points and opacities mid-animation. Each expectation is checked both ways: a right one
// holds, a wrong one fails with what was wanted and what was found.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>

#include "app/runner.h"
#include "app/scenario.h"
#include "app/session.h"
#include "app_test_support.h"
#include "engine/core/codecs.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/platform/device.h"

namespace {

// A radio's knob: a field of each kind the registry writes, and operations of each argument.
class Perilla : public engine::Component {
  public:
    float nivel = 0.7f;
    bool encendida = true;
    std::string nombre = "Radio vieja";
    int pasos = 3;
    engine::Color tono{1, 0, 0, 1};
    std::string llave = "radioTocada";

    void girar(float a) { nivel = a; }
    void contar(int n) { pasos += n; }
    void encender(bool b) { encendida = b; }
    void nombrar(std::string n) { nombre = std::move(n); }
    void tocar() { runtime().store().setBool(llave, true); }
    // Asks for an animation the object has no component for.
    void avisar() { object().send("animarAbierto"); }
    // What it asks of the device.
    void salir() { runtime().service<engine::Device>().quit(); }
    void foto(std::string archivo) { runtime().service<engine::Device>().screenshot(archivo); }
    void calidad(int n) { runtime().service<engine::Device>().setQualityLevel(n); }
    void ventana() { runtime().service<engine::Device>().setResolution(800, 600, false); }
    // Asks for a step of its own, which it answers.
    void pedir() { object().send("Contar", engine::Arg(1)); }
    // A mark in the run's own state, and reading it (or the machine's memory) back.
    struct Marca {
        int veces = 0;
    };
    void marcar() { runtime().state<Marca>().veces += 1; }
    void leerMarca() { pasos = runtime().state<Marca>().veces; }
    void leerMemoria() { pasos = runtime().service<engine::Device>().systemMemoryMB(); }
};

}  // namespace

REFUGIO_TEST_COMPONENT(Perilla, t) {
    t.field("nivel", &Perilla::nivel);
    t.field("encendida", &Perilla::encendida);
    t.field("nombre", &Perilla::nombre);
    t.field("pasos", &Perilla::pasos);
    t.field("tono", &Perilla::tono);
    t.field("llave", &Perilla::llave);
    t.op("Girar", &Perilla::girar);
    t.op("Contar", &Perilla::contar);
    t.op("Encender", &Perilla::encender);
    t.op("Nombrar", &Perilla::nombrar);
    t.op("Tocar", &Perilla::tocar);
    t.op("Avisar", &Perilla::avisar);
    t.op("Pedir", &Perilla::pedir);
    t.op("Salir", &Perilla::salir);
    t.op("Foto", &Perilla::foto);
    t.op("Calidad", &Perilla::calidad);
    t.op("Ventana", &Perilla::ventana);
    t.op("Marcar", &Perilla::marcar);
    t.op("LeerMarca", &Perilla::leerMarca);
    t.op("LeerMemoria", &Perilla::leerMemoria);
}

namespace {

using engine::Json;

class RunExpectTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder.write("sounds.json", R"({"clic": {"file": "clic.wav", "length": 0.2},
                                        "musica": {"file": "musica.wav", "length": 30}})");
        folder.write("scenes/Sala.json", R"({
          "name": "Sala",
          "objects": [
            {"name": "Camara", "position": [0, 1, 5],
             "components": [{"type": "Camera", "isMain": true}]},
            {"name": "Radio", "position": [0, 1, 0],
             "components": [{"type": "BoxCollider", "size": [0.5, 0.5, 0.5]},
                            {"type": "Perilla"},
                            {"type": "AudioSource", "clip": "musica", "volume": 0.5}]},
            {"name": "Rotulo", "components": [{"type": "TextMesh", "text": "Hola",
                                               "color": [1, 1, 1, 0.5]}]}
          ]})");
    }

    // The script on the test content; on a fresh save, or on `save` when given.
    int run(const std::string& script, std::optional<std::filesystem::path> save = {}) {
        std::vector<refugio::ScriptLine> lines;
        refugio::ParseError err;
        EXPECT_TRUE(refugio::parseScript(script, lines, err)) << err.message;
        refugio::SessionOptions o;
        o.content = folder.dir;
        o.save = save;
        refugio::Session session(o);
        EXPECT_TRUE(session.ready()) << session.error();
        events.str("");
        refugio::Runner runner(session, events);
        return runner.run(lines);
    }
    std::vector<Json> eventsOf(const std::string& kind) {
        return app_test::eventsOf(events.str(), kind);
    }
    std::string errorMessage() {
        auto errors = eventsOf("error");
        return errors.size() == 1 ? errors[0].value("message", "") : events.str();
    }

    // One expectation line after `setup`, both ways: `held` or failing with these values.
    struct Case {
        const char* line;
        bool held;
        Json wanted, found;
    };
    void check(const std::string& setup, const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.line);
            int status = run("scene Sala\n" + setup + c.line + "\n");
            auto fails = eventsOf("expect");
            if (c.held) {
                EXPECT_EQ(status, 0) << events.str();
                EXPECT_TRUE(fails.empty());
                ASSERT_EQ(eventsOf("summary").size(), 1u);
                EXPECT_GE(eventsOf("summary")[0]["met"].get<int>(), 1);
                continue;
            }
            EXPECT_EQ(status, 1) << events.str();
            ASSERT_EQ(fails.size(), 1u) << events.str();
            expectClose(fails[0]["wanted"], c.wanted);
            expectClose(fails[0]["found"], c.found);
        }
    }
    // Floats written from a float field come back as their double: near enough.
    static void expectClose(const Json& got, const Json& want) {
        if (got.is_number() && want.is_number()) {
            EXPECT_NEAR(got.get<double>(), want.get<double>(), 1e-6) << got << " vs " << want;
        } else if (got.is_array() && want.is_array() && got.size() == want.size()) {
            for (size_t i = 0; i < got.size(); ++i) expectClose(got[i], want[i]);
        } else {
            EXPECT_EQ(got, want);
        }
    }
    // A wrong script: exit status 2 with an error saying `says`.
    void expectScriptError(const std::string& script, const std::string& says) {
        SCOPED_TRACE(script);
        EXPECT_EQ(run(script), 2) << events.str();
        EXPECT_NE(errorMessage().find(says), std::string::npos) << errorMessage();
    }

    app_test::Folder folder{"run-expect"};
    std::stringstream events;
};

TEST_F(RunExpectTest, AnyFieldOfAnyComponentIsComparedAsJsonOrAsItsWord) {
    check("", {
                  {"expect field Radio Perilla nivel 0.7", true, {}, {}},
                  {"expect field Radio Perilla nivel 0.71", false, 0.71, 0.7},
                  {"expect field Radio Perilla nivel 0.71 ~0.02", true, {}, {}},
                  {"expect field Radio Perilla nivel 0.75 ~0.02", false, 0.75, 0.7},
                  {"expect field Radio Perilla encendida true", true, {}, {}},
                  {"expect field Radio Perilla encendida false", false, false, true},
                  {"expect field Radio Perilla nombre \"Radio vieja\"", true, {}, {}},
                  {"expect field Radio Perilla nombre Radio", false, "Radio", "Radio vieja"},
                  {"expect field Radio Perilla pasos 3", true, {}, {}},
                  {"expect field Radio Perilla pasos 4", false, 4, 3},
                  {"expect field Radio Perilla tono [1,0,0,1]", true, {}, {}},
                  {"expect field Radio Perilla tono [1,0,0.5,1]", false,
                   Json::array({1, 0, 0.5, 1}), Json::array({1, 0, 0, 1})},
                  {"expect field Radio Perilla tono [1,0,0.01,1] ~0.02", true, {}, {}},
                  {"expect field Radio AudioSource volume 0.5", true, {}, {}},
              });
}

TEST_F(RunExpectTest, AFieldThatIsNotThereIsAnErrorOfTheScript) {
    expectScriptError("scene Sala\nexpect field Nada Perilla nivel 1\n", "no object at \"Nada\"");
    expectScriptError("scene Sala\nexpect field Radio Slider value 1\n", "\"Radio\" has no Slider");
    // The fields it has are named, to set the slip right.
    expectScriptError(
        "scene Sala\nexpect field Radio Perilla volumen 1\n",
        "no field \"volumen\" (it has: nivel, encendida, nombre, pasos, tono, llave)");
    expectScriptError("scene Sala\nexpect field Radio Perilla nivel 1 ~x\n", "not a number");
}

TEST_F(RunExpectTest, CountsEventsSinceTheStartOrTheLastMarkAndNotTheScriptsOwnWrites) {
    // Two touches write the key twice; the script's own write of it does not count.
    const std::string setup =
        "store radioTocada bool false\n"
        "call Radio Perilla Tocar\n"
        "call Radio AudioSource play\n"
        "call Radio Perilla Tocar\n"
        "wait 0.1\n";
    check(setup, {
                     {"expect count store key=radioTocada 2", true, {}, {}},
                     {"expect count store key=radioTocada 3", false, 3, 2},
                     {"expect count store key=radioTocada by=script 1", true, {}, {}},
                     {"expect count store key=radioTocada value=true 2", true, {}, {}},
                     {"expect count store key=otra 0", true, {}, {}},
                     {"expect count sound clip=musica 1", true, {}, {}},
                     {"expect count sound clip=clic 1", false, 1, 0},
                     {"mark\nexpect count store key=radioTocada 0", true, {}, {}},
                     {"mark\ncall Radio Perilla Tocar\nexpect count store 2", false, 2, 1},
                 });
    // The script's write is told apart in the events.
    run("scene Sala\n" + setup);
    auto stores = eventsOf("store");
    ASSERT_EQ(stores.size(), 3u) << events.str();
    EXPECT_EQ(stores[0]["by"], "script");
    EXPECT_EQ(stores[1]["by"], "game");
    expectScriptError("scene Sala\nexpect count store key 1\n", "not KEY=VALUE");
    expectScriptError("scene Sala\nexpect count store muchos\n", "not a whole number");
}

TEST_F(RunExpectTest, AMessageNoComponentAnswersIsAnEvent) {
    EXPECT_EQ(run("scene Sala\ncall Radio Perilla Avisar\nexpect count message answered=false 1\n"
                  "expect count message name=animarAbierto 1\n"),
              0)
        << events.str();
    auto messages = eventsOf("message");
    ASSERT_EQ(messages.size(), 1u) << events.str();
    EXPECT_EQ(messages[0]["object"], "Radio");
    EXPECT_EQ(messages[0]["name"], "animarAbierto");
    EXPECT_EQ(messages[0]["answered"], false);
    check("", {
                  {"call Radio Perilla Avisar\nexpect count message 0", false, 0, 1},
                  // A message some component answers is no event.
                  {"call Radio Perilla Pedir\nexpect count message 0", true, {}, {}},
                  {"call Radio Perilla Pedir\nexpect field Radio Perilla pasos 4", true, {}, {}},
              });
}

TEST_F(RunExpectTest, ASourcePlaysStopsAndHasItsVolume) {
    check("", {
                  {"expect playing Radio false", true, {}, {}},
                  {"expect playing Radio true", false, true, false},
                  {"call Radio AudioSource play\nexpect playing Radio true", true, {}, {}},
                  {"call Radio AudioSource play\ncall Radio AudioSource stop\n"
                   "expect playing Radio true",
                   false, true, false},
                  {"expect volume Radio 0.5", true, {}, {}},
                  {"expect volume Radio 0.6", false, 0.6, 0.5},
                  {"expect volume Radio 0.52 ~0.05", true, {}, {}},
                  {"expect volume Radio 0.6 ~0.05", false, 0.6, 0.5},
              });
    // Stopping is reported like starting, with the clip the source played.
    EXPECT_EQ(run("scene Sala\ncall Radio AudioSource play\nwait 0.1\ncall Radio AudioSource stop\n"
                  "expect count soundstop object=Radio clip=musica 1\n"),
              0)
        << events.str();
    ASSERT_EQ(eventsOf("soundstop").size(), 1u) << events.str();
    EXPECT_TRUE(eventsOf("soundend").empty()) << events.str();
    // A clip that runs out is an event of its own, once, and a stopped one never runs out.
    EXPECT_EQ(run("scene Sala\ncall Radio AudioSource play\nwait 29\n"
                  "expect count soundend clip=musica 0\nwait 2\n"
                  "expect count soundend object=Radio clip=musica 1\nwait 40\n"
                  "expect count soundend 1\nexpect count soundstop 0\n"),
              0)
        << events.str();
    expectScriptError("scene Sala\nexpect playing Rotulo true\n", "\"Rotulo\" has no AudioSource");
    expectScriptError("scene Sala\nexpect volume Radio alto\n", "not a number");
}

TEST_F(RunExpectTest, AnOperationIsCalledWithTheArgumentItsWordMakes) {
    check(
        "",
        {
            {"call Radio Perilla Girar 0.25\nexpect field Radio Perilla nivel 0.25", true, {}, {}},
            // An int goes to an operation that takes a float as a number.
            {"call Radio Perilla Girar 1\nexpect field Radio Perilla nivel 1", true, {}, {}},
            {"call Radio Perilla Contar 2\nexpect field Radio Perilla pasos 5", true, {}, {}},
            {"call Radio Perilla Contar 2\nexpect field Radio Perilla pasos 3", false, 3, 5},
            {"call Radio Perilla Encender false\nexpect field Radio Perilla encendida false",
             true,
             {},
             {}},
            {"call Radio Perilla Nombrar 12\nexpect field Radio Perilla nombre 12", true, {}, {}},
            {"call Radio Perilla Nombrar Nueva\nexpect field Radio Perilla nombre Vieja", false,
             "Vieja", "Nueva"},
        });
    expectScriptError("scene Sala\ncall Radio Perilla Bailar\n",
                      "Perilla has no operation \"Bailar\"");
    // An argument of the wrong kind is no such operation either.
    expectScriptError("scene Sala\ncall Radio Perilla Contar mucho\n", "taking \"mucho\"");
    expectScriptError("scene Sala\ncall Radio Slider Girar 1\n", "\"Radio\" has no Slider");
}

TEST_F(RunExpectTest, WhatTheGameAsksOfTheDeviceIsReportedAndKept) {
    EXPECT_EQ(run("scene Sala\ncall Radio Perilla Foto sala.png\ncall Radio Perilla Salir\n"
                  "expect count screenshot file=sala.png 1\nexpect count quit 1\n"),
              0)
        << events.str();
    ASSERT_EQ(eventsOf("screenshot").size(), 1u);
    EXPECT_EQ(eventsOf("screenshot")[0]["file"], "sala.png");
    ASSERT_EQ(eventsOf("quit").size(), 1u);
    check("call Radio Perilla Ventana\ncall Radio Perilla Calidad 1\n",
          {
              {"expect device resolution 800 600 false", true, {}, {}},
              {"expect device resolution 1280 720 true", false, Json::array({1280, 720, true}),
               Json::array({800, 600, false})},
              {"expect device quality 1", true, {}, {}},
              {"expect device quality 0", false, 0, 1},
          });
    expectScriptError("scene Sala\nexpect device brillo 1\n", "unknown device setting");
    expectScriptError("scene Sala\nexpect device resolution 800 600\n",
                      "usage: expect device resolution");
}

TEST_F(RunExpectTest, LaunchStartsOnTheTitleAndSaysWhatTheStartUpHasToSay) {
    // No title in this content: the launch is the script's error.
    expectScriptError("launch\n", "the title scene TITULO could not be loaded");
    folder.write("scenes/TITULO.json", R"({"name": "TITULO", "objects": [{"name": "Logo"}]})");
    EXPECT_EQ(run("launch\nexpect scene TITULO\nexpect active Logo true\n"), 0) << events.str();
    EXPECT_TRUE(eventsOf("notice").empty()) << events.str();
    // A save that is no save is moved aside, and the first launch says so; a second launch
    // of the same run finds nothing more to say.
    auto save = folder.write("save.db", std::string(4096, 'x'));
    EXPECT_EQ(run("launch\nlaunch\nexpect scene TITULO\n", save), 0) << events.str();
    auto notices = eventsOf("notice");
    ASSERT_EQ(notices.size(), 1u) << events.str();
    EXPECT_NE(notices[0]["text"].get<std::string>().find("damaged"), std::string::npos)
        << events.str();
}

TEST_F(RunExpectTest, LaunchIsAFreshStartOfTheProgramOnTheSameSave) {
    folder.write("scenes/TITULO.json", R"({"name": "TITULO", "objects": [{"name": "Logo"}]})");
    // What the run kept in its own state is gone; the save and the machine are the same.
    EXPECT_EQ(run("scene Sala\ncall Radio Perilla Marcar\ncall Radio Perilla LeerMarca\n"
                  "expect field Radio Perilla pasos 1\nstore visto bool true\nmemory 1024\n"
                  "wait 2\nlaunch\nexpect scene TITULO\nexpect store visto true\n"
                  "scene Sala\ncall Radio Perilla LeerMarca\nexpect field Radio Perilla pasos 0\n"
                  "call Radio Perilla LeerMemoria\nexpect field Radio Perilla pasos 1024\n"),
              0)
        << events.str();
    // The events' clock runs on across the launch.
    auto scenes = eventsOf("scene");
    ASSERT_EQ(scenes.size(), 3u) << events.str();
    EXPECT_GE(scenes[1]["t"].get<double>(), 2.0);
    EXPECT_GE(scenes[2]["t"].get<double>(), scenes[1]["t"].get<double>());
    expectScriptError("memory 0\n", "memory is a number of megabytes above 0");
}

TEST_F(RunExpectTest, PointsAndOpacitiesMidAnimationAreCheckedWithinARange) {
    check("", {
                  {"expect position Radio 0 1 0", true, {}, {}},
                  {"expect position Radio 0 1.2 0", false, Json::array({0, 1.2, 0}),
                   Json::array({0, 1, 0})},
                  {"expect position Radio 0 1.2 0 ~0.25", true, {}, {}},
                  {"expect localposition Radio 0.1 1 0 ~0.05", false, Json::array({0.1, 1, 0}),
                   Json::array({0, 1, 0})},
                  {"expect rotation Radio 5 0 0 ~10", true, {}, {}},
                  {"expect alpha Rotulo between 0.4 0.6", true, {}, {}},
                  {"expect alpha Rotulo between 0.6 0.9", false, Json::array({0.6, 0.9}), 0.5},
                  {"expect alpha Rotulo 0.5", true, {}, {}},
              });
    expectScriptError("scene Sala\nexpect alpha Rotulo between 0.4\n", "usage: expect alpha");
    expectScriptError("scene Sala\nexpect position Radio 0 1 ~0.1\n", "usage: expect position");
}

}  // namespace
