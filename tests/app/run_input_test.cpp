// `refugio run` against input it must refuse or survive: bytes that are not UTF-8, values cut in
// the middle of a letter, waits it cannot play, a script that is a folder, a full disk, the store
// button, and a game that fails under a line. Whatever happens, the events stay valid JSON,
// the run ends with a clear status and the temporary save goes.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <stdexcept>
#include <thread>

#include "app/runner.h"
#include "app/scenario.h"
#include "app/session.h"
#include "engine/core/codecs.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/platform/device.h"
#include "tests/app/app_test_support.h"

namespace {

const char* const kStoreUrl = "https://tienda.example/edicion?a=1&b=$(id)";

// The store button of the menu, as far as the runner can tell.
class BotonTiendaPrueba : public engine::Component {
  public:
    void onClick() override { runtime().service<engine::Device>().openUrl(kStoreUrl); }
};

// A field whose writer fails, as a careless codec might: `dump` of its component throws.
struct Fragil {
    int valor = 0;
};

class FalloPrueba : public engine::Component {
  public:
    Fragil fragil;
};

}  // namespace

template <>
struct engine::FieldCodec<Fragil> {
    static const char* name() { return "fragil"; }
    static void read(Fragil&, const Json&, ReadContext&) {}
    static Json write(const Fragil&) { throw std::runtime_error("fallo de prueba"); }
};

REFUGIO_TEST_COMPONENT(BotonTiendaPrueba, t) {}
REFUGIO_TEST_COMPONENT(FalloPrueba, t) {
    t.field("fragil", &FalloPrueba::fragil);
}

namespace {

using app_test::eventsOf;
namespace fs = std::filesystem;

std::string clickable(const std::string& name, float x, const std::string& component) {
    return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) +
           R"(, 1, 0], "components": [{"type": "BoxCollider", "size": [0.5, 0.5, 0.5]}, {"type": ")" +
           component + R"("}]})";
}

class RunInput : public ::testing::Test {
  protected:
    void SetUp() override {
        content.write("scenes/Sala.json",
                      R"({"name": "Sala", "objects": [
            {"name": "Camara", "position": [0, 1, 5],
             "components": [{"type": "Camera", "isMain": true}]},
            )" + clickable("Tienda", -1, "BotonTiendaPrueba") +
                          ",\n" + clickable("Fallo", 1, "FalloPrueba") + "]}");
        // Where the fresh temporary saves go, to see that each one goes again.
        const char* old = std::getenv("TMPDIR");
        oldTmp = old ? std::optional<std::string>(old) : std::nullopt;
        setenv("TMPDIR", tmp.dir.c_str(), 1);
    }
    void TearDown() override {
        if (oldTmp)
            setenv("TMPDIR", oldTmp->c_str(), 1);
        else
            unsetenv("TMPDIR");
    }

    // Plays `script` in a session of its own; the events land in `events`.
    int play(const std::string& script) {
        std::vector<refugio::ScriptLine> lines;
        refugio::ParseError err;
        EXPECT_TRUE(refugio::parseScript(script, lines, err)) << err.message;
        refugio::SessionOptions o;
        o.content = content.dir;
        refugio::Session session(o);
        EXPECT_TRUE(session.ready()) << session.error();
        events.str("");
        refugio::Runner runner(session, events);
        return runner.run(lines);
    }
    std::vector<engine::Json> errors() { return eventsOf(events.str(), "error"); }

    // The message of the one error event, which must name `line`.
    std::string onlyError(int line) {
        auto e = errors();
        EXPECT_EQ(e.size(), 1u) << events.str();
        if (e.size() != 1) return "";
        EXPECT_EQ(e[0]["line"], line) << events.str();
        return e[0]["message"].get<std::string>();
    }

    app_test::Folder content{"run-input"};
    app_test::Folder tmp{"run-input-tmp"};
    std::optional<std::string> oldTmp;
    std::stringstream events;
};

TEST_F(RunInput, AStoreKeyThatIsNotUtf8IsReportedAsValidJson) {
    EXPECT_EQ(play("store \xff\xfe"
                   "clave string x\nexpect store \xff\xfe"
                   "clave x\n"),
              0);
    auto stores = eventsOf(events.str(), "store");
    ASSERT_EQ(stores.size(), 1u) << events.str();
    EXPECT_EQ(stores[0]["key"], "\uFFFD\uFFFDclave");
    ASSERT_EQ(eventsOf(events.str(), "summary").size(), 1u);
}

TEST_F(RunInput, ABrokenByteQuotedByTheSceneParserIsReportedAsValidJson) {
    content.write("scenes/Rota.json", "{\"name\": \"Rota\", \"objects\": [\xff]}");
    EXPECT_EQ(play("scene Rota\n"), 2);
    std::string message = onlyError(1);
    EXPECT_NE(message.find("scenes/Rota.json: line 1, column 30"), std::string::npos) << message;
    EXPECT_NE(message.find("\uFFFD"), std::string::npos) << message;
}

TEST_F(RunInput, AContentErrorQuotesALongValueCutBetweenLetters) {
    // The value's 37th byte falls inside the "ñ".
    content.write("scenes/Enye.json", R"({"name": "Enye", "objects": [{"name": "Caja",
        "components": [{"type": "BoxCollider", "size": ")" +
                                          std::string(35, 'n') + R"(ñandú"}]}]})");
    EXPECT_EQ(play("scene Enye\n"), 2);
    std::string message = onlyError(1);
    const std::string quote = "found \"" + std::string(35, 'n') + "...";
    EXPECT_NE(message.find(quote), std::string::npos) << message;
    EXPECT_EQ(message.find("\uFFFD"), std::string::npos) << message;
}

TEST_F(RunInput, TimesTheRunnerCannotPlayAreScriptErrorsOfTheirLine) {
    // At the default 60 frames a second a day of game time is 5 184 000 frames.
    struct Case {
        const char* line;
        const char* says;
    } cases[] = {
        {"wait 1e30", "at most 86400 s"},
        {"wait 1e9", "at most 86400 s"},
        {"wait 86400.5", "at most 86400 s"},
        {"wait -1", "negative"},
        {"wait inf", "not a number"},
        {"wait nan", "not a number"},
        {"hold Tienda 1e9", "at most 86400 s"},
        {"hold Tienda -0.5", "negative"},
        {"holdkey Space 1e30", "at most 86400 s"},
        {"holdkey Space -3", "negative"},
        {"frames 5184001", "at most 5184000"},
        {"frames 99999999999", "at most 5184000"},
        {"frames 99999999999999999999999", "not a whole number"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(play(std::string("scene Sala\n") + c.line + "\n"), 2) << c.line;
        std::string message = onlyError(2);
        EXPECT_NE(message.find(c.says), std::string::npos) << c.line << ": " << message;
        auto summary = eventsOf(events.str(), "summary");
        ASSERT_EQ(summary.size(), 1u) << c.line;
        EXPECT_EQ(summary[0]["t"], 0.0) << c.line;  // nothing was played
    }
    EXPECT_EQ(play("scene Sala\nwait 0.5\nframes 3\nholdkey Space 0\n"), 0) << events.str();
}

TEST_F(RunInput, TheStoreButtonIsReportedAndStartsNoProgram) {
    // A stand-in opener first on PATH leaves a mark if anything starts it.
    app_test::Folder bin("run-input-bin");
    fs::path mark = bin.dir / "started";
    fs::path opener = bin.write("xdg-open", "#!/bin/sh\ntouch '" + mark.string() + "'\n");
    fs::permissions(opener, fs::perms::owner_all);
    std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (bin.dir.string() + ":" + oldPath).c_str(), 1);
    int status = play("scene Sala\nclick Tienda\nwait 0.5\n");
    setenv("PATH", oldPath.c_str(), 1);

    EXPECT_EQ(status, 0) << events.str();
    auto urls = eventsOf(events.str(), "url");
    ASSERT_EQ(urls.size(), 1u) << events.str();
    EXPECT_EQ(urls[0]["url"], kStoreUrl);
    EXPECT_FALSE(fs::exists(mark));
}

TEST_F(RunInput, AGameThatFailsUnderALineEndsTheRunWithItsError) {
    int status = -1;
    EXPECT_NO_THROW(status = play("scene Sala\nwait 0.1\ndump Fallo\nwait 1\n"));
    EXPECT_EQ(status, 2);
    std::string message = onlyError(3);
    EXPECT_NE(message.find("fallo de prueba"), std::string::npos) << message;
    ASSERT_EQ(eventsOf(events.str(), "summary").size(), 1u);
    EXPECT_EQ(eventsOf(events.str(), "summary")[0]["ok"], false);
}

// ------------------------------------------------------------- the whole `refugio run`

class RunCommand : public RunInput {
  protected:
    int runFile(const fs::path& script, const fs::path& eventsFile = {}) {
        refugio::SessionOptions o;
        o.content = content.dir;
        out.str("");
        err.str("");
        return refugio::runScriptFile(script, o, eventsFile, out, err);
    }
    std::ostringstream out, err;
};

TEST_F(RunCommand, AFolderOrAMissingFileIsNoScript) {
    EXPECT_EQ(runFile(content.dir / "scenes"), 2);
    EXPECT_NE(err.str().find("is a folder, not a script"), std::string::npos) << err.str();
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(runFile(content.dir / "nada.scenario"), 2);
    EXPECT_NE(err.str().find("cannot read"), std::string::npos) << err.str();
    // An empty file is an empty script, which passes.
    EXPECT_EQ(runFile(content.write("vacio.scenario", "")), 0) << err.str();
}

TEST_F(RunCommand, SeveralScriptsAreOneGameAndTheirFailuresNameTheirFile) {
    fs::path first = content.write("uno.scenario", "scene Sala\nstore k bool true\n");
    fs::path second = content.write(
        "dos.scenario", "expect store k true\nexpect scene Sala\nexpect store k false\n");
    refugio::SessionOptions o;
    o.content = content.dir;
    // The second script sees what the first left: the same game, not a new one.
    EXPECT_EQ(refugio::runScriptFiles({first, second}, o, {}, out, err), 1) << err.str();
    auto fails = eventsOf(out.str(), "expect");
    ASSERT_EQ(fails.size(), 1u) << out.str();
    EXPECT_EQ(fails[0]["line"], 3);
    EXPECT_EQ(fails[0]["file"], second.string());
    EXPECT_EQ(eventsOf(out.str(), "summary").size(), 1u);
    // A script that cannot be read stops the run before anything plays.
    out.str("");
    EXPECT_EQ(refugio::runScriptFiles({first, content.dir / "nada.scenario"}, o, {}, out, err), 2);
    EXPECT_EQ(out.str(), "");
}

TEST_F(RunCommand, EventsThatCannotBeWrittenAreAnError) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this system";
    fs::path script = content.write("corto.scenario", "scene Sala\nwait 0.1\n");
    // To a file on a full disk.
    EXPECT_EQ(runFile(script, "/dev/full"), 2);
    EXPECT_NE(err.str().find("could not be written to /dev/full"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("No space left"), std::string::npos) << err.str();
    EXPECT_EQ(out.str(), "");  // no count of a run whose events are lost
    // To standard output on a full disk.
    std::ofstream full("/dev/full");
    refugio::SessionOptions o;
    o.content = content.dir;
    err.str("");
    EXPECT_EQ(refugio::runScriptFile(script, o, {}, full, err), 2);
    EXPECT_NE(err.str().find("could not be written to standard output"), std::string::npos)
        << err.str();
}

TEST_F(RunCommand, TheTemporarySaveGoesOnEveryWayOut) {
    fs::path eventsPath = content.dir / "events.jsonl";
    struct Case {
        const char* name;
        std::string script;
        fs::path eventsFile;
        int status;
    } cases[] = {
        {"a clean run", "scene Sala\nstore k bool true\n", eventsPath, 0},
        {"a failed expectation", "scene Sala\nexpect store k true\n", eventsPath, 1},
        {"a script error", "scene Sala\nbailar\n", eventsPath, 2},
        {"a game error", "scene Sala\ndump Fallo\n", eventsPath, 2},
        {"events that cannot be written", "scene Sala\n", content.dir / "no/such/folder/e", 2},
        {"bytes that are not UTF-8", "store \xff string x\n", {}, 0},
    };
    for (const Case& c : cases) {
        fs::path script = content.write("caso.scenario", c.script);
        EXPECT_EQ(runFile(script, c.eventsFile), c.status) << c.name << ": " << err.str();
        EXPECT_TRUE(tmp.entries().empty()) << c.name << ": " << tmp.entries().front();
    }
    // Content that cannot be read: the session stops before the script starts.
    fs::remove(content.dir / "scenes/Sala.json");
    content.write("sounds.json", "{");
    EXPECT_EQ(runFile(content.write("caso.scenario", "scene Sala\n")), 2);
    EXPECT_NE(err.str().find("cannot be read"), std::string::npos) << err.str();
    EXPECT_TRUE(tmp.entries().empty());
}

// An interrupt (Ctrl-C) or a termination request stops the run at the next frame; the run
// ends on its way out, with its own status, and takes its temporary save with it.
void swallow(int) {}

TEST_F(RunCommand, AnInterruptStopsTheRunAndTakesTheTemporarySave) {
    const struct {
        const char* name;
        int signal;  // 0: asked for in the program itself
    } cases[] = {{"asked", 0}, {"an interrupt", SIGINT}, {"a termination request", SIGTERM}};
    fs::path eventsPath = content.dir / "events.jsonl";
    for (const auto& c : cases) {
        // Until the run takes the signals over, they land here instead of ending the tests.
        auto* oldInt = std::signal(SIGINT, swallow);
        auto* oldTerm = std::signal(SIGTERM, swallow);
        fs::path script =
            content.write("largo.scenario", "scene Sala\nwait 86400\nstore k bool true\n");
        // A day of game time takes far longer than the stop takes to come; it is asked again
        // until the run ends, so one that came before the run listened does not matter.
        std::atomic<bool> done{false};
        std::thread stopper([&] {
            while (!done) {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                if (done) break;
                if (c.signal)
                    std::raise(c.signal);
                else
                    refugio::requestStop();
            }
        });
        int status = runFile(script, eventsPath);
        done = true;
        stopper.join();
        EXPECT_EQ(status, refugio::Runner::kInterrupted) << c.name << ": " << err.str();
        EXPECT_NE(err.str().find("interrupted"), std::string::npos) << c.name << ": " << err.str();
        EXPECT_TRUE(tmp.entries().empty()) << c.name;
        std::ifstream in(eventsPath);
        std::string all((std::istreambuf_iterator<char>(in)), {});
        EXPECT_NE(all.find(R"("message":"interrupted")"), std::string::npos) << all;
        EXPECT_EQ(all.find(R"("key":"k")"), std::string::npos) << "the line after the wait ran";
        // The handlers the program had are put back once the run is over.
        EXPECT_EQ(std::signal(SIGINT, oldInt), &swallow) << c.name;
        EXPECT_EQ(std::signal(SIGTERM, oldTerm), &swallow) << c.name;
    }
    // A stop belongs to the run it came in: the next one plays to its end.
    EXPECT_EQ(runFile(content.write("corto.scenario", "scene Sala\nwait 1\n")), 0) << err.str();
}

}  // namespace
