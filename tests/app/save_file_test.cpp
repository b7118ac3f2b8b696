// `refugio run` and the save file: each store event says whether its write reached the disk;
// a save that cannot be opened is said so and the run plays with its progress in memory.
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <map>
#include <sstream>

#include "app/runner.h"
#include "app/scenario.h"
#include "app/session.h"
#include "engine/core/component.h"
#include "engine/core/runtime.h"
#include "engine/store/store.h"
#include "tests/app/app_test_support.h"
#include "tests/engine/store/store_test_support.h"

namespace {

// Saves a key when clicked: a write made inside a frame, as the game's are.
class EscritorPrueba : public engine::Component {
  public:
    // Uses a key of its own, so its store event can be told from that of the script's `store k`
    // line.
    void onClick() override { runtime().store().setBool("clic", true); }
};

}  // namespace

// No fields to bind; registering the type is what lets the scene name it.
REFUGIO_TEST_COMPONENT(EscritorPrueba, t) {}

namespace {

using app_test::eventsOf;
namespace fs = std::filesystem;

// Each test plays the same small scene, with the save files in a folder apart from the content.
class RunSave : public ::testing::Test {
  protected:
    void SetUp() override {
        content.write("scenes/Sala.json", R"({"name": "Sala", "objects": [
            {"name": "Camara", "position": [0, 1, 5],
             "components": [{"type": "Camera", "isMain": true}]},
            {"name": "Escritor", "position": [0, 1, 0],
             "components": [{"type": "BoxCollider", "size": [0.5, 0.5, 0.5]},
                            {"type": "EscritorPrueba"}]}]})");
        // Writes by both routes, `k` from a script line and `clic` from the component. The two
        // expectations at the end read the values back, so status 0 means the game sees them
        // whether or not they reached the disk.
        script = content.write("guardar.scenario",
                               "scene Sala\nstore k bool true\nclick Escritor\nwait 0.1\n"
                               "expect store k true\nexpect store clic true\n");
    }

    // key -> the `saved` of its store events, in order.
    std::map<std::string, std::vector<bool>> savedByKey(const std::string& events) {
        // A key written twice gets two entries, so comparing the whole map also catches a repeated
        // or missing store event.
        std::map<std::string, std::vector<bool>> saved;
        for (const auto& e : eventsOf(events, "store")) {
            saved[e["key"].get<std::string>()].push_back(e["saved"].get<bool>());
        }
        return saved;
    }

    // Runs the script with `save` as its save file. No events file is given, so the events land in
    // `out` and the messages for the player in `err`; both are emptied first, to hold just this
    // run.
    int runWithSave(const fs::path& save) {
        refugio::SessionOptions o;
        o.content = content.dir;
        o.save = save;
        out.str("");
        err.str("");
        return refugio::runScriptFile(script, o, {}, out, err);
    }

    app_test::Folder content{"run-save"};
    app_test::Folder saves{"run-save-files"};
    fs::path script;
    std::ostringstream out, err;
};

TEST_F(RunSave, EachStoreEventSaysItsWriteReachedTheDisk) {
    ASSERT_EQ(runWithSave(saves.dir / "save.db"), 0) << err.str() << out.str();
    using Saved = std::map<std::string, std::vector<bool>>;
    // The parentheses around `Saved{...}` are needed: the preprocessor does not group by braces
    // and would split the macro's arguments at the commas.
    EXPECT_EQ(savedByKey(out.str()), (Saved{{"k", {true}}, {"clic", {true}}})) << out.str();
}

// Builds the session itself instead of calling `runWithSave`, so that the save is opened while the
// disk still has room and the failure falls on the writes. It also needs the session afterwards,
// to ask its store.
TEST_F(RunSave, OnAFullDiskTheStoreEventsSayTheWritesWereNotSaved) {
    refugio::SessionOptions o;
    o.content = content.dir;
    o.save = saves.dir / "save.db";
    refugio::Session session(o);
    ASSERT_TRUE(session.ready()) << session.error();
    std::vector<refugio::ScriptLine> lines;
    refugio::ParseError perr;
    ASSERT_TRUE(refugio::parseScript(
        "scene Sala\nstore k bool true\nclick Escritor\nwait 0.1\nexpect store clic true\n", lines,
        perr));
    // Declared outside the block so it can be checked after `full` is gone.
    int status = -1;
    {
        store_test::DiskFull full;
        // Without the simulated full disk in force, the results below would say nothing about it.
        ASSERT_TRUE(full.active());
        refugio::Runner runner(session, out);
        status = runner.run(lines);
    }
    // Lost writes do not fail the run: `clic` still reads back as true within the session.
    EXPECT_EQ(status, 0) << out.str();
    using Saved = std::map<std::string, std::vector<bool>>;
    EXPECT_EQ(savedByKey(out.str()), (Saved{{"k", {false}}, {"clic", {false}}})) << out.str();
    // The store itself reports that it is no longer keeping progress, in agreement with the
    // events.
    EXPECT_FALSE(session.store().keeping());
}

// Saves that cannot be opened: the message first, then the game plays.
TEST_F(RunSave, ASaveThatCannotBeOpenedIsSaidAndTheRunPlaysInMemory) {
    // Each `make` sets up one obstacle inside the given folder and returns the path to use as the
    // save.
    const struct {
        const char* name;
        std::function<fs::path(const fs::path& dir)> make;
    } cases[] = {
        {"a folder",
         [](const fs::path& d) {
             fs::create_directories(d / "carpeta.db");
             return d / "carpeta.db";
         }},
        {"a link to /dev/null",
         [](const fs::path& d) {
             fs::create_symlink("/dev/null", d / "nulo.db");
             return d / "nulo.db";
         }},
        {"a dangling link",
         [](const fs::path& d) {
             // The target's folder `no` is never created, so the link leads nowhere.
             fs::create_symlink(d / "no" / "hay.db", d / "colgante.db");
             return d / "colgante.db";
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path save = c.make(saves.dir);
        // Status 0 requires the script's `expect store` lines to hold, so the values must be
        // readable from memory although nothing is saved.
        EXPECT_EQ(runWithSave(save), 0) << err.str() << out.str();
        EXPECT_NE(err.str().find("Your progress cannot be saved"), std::string::npos) << err.str();
        EXPECT_NE(err.str().find("You can play, but this session will not be kept."),
                  std::string::npos)
            << err.str();
        using Saved = std::map<std::string, std::vector<bool>>;
        // One event for each key, as with a working save, but marked as not saved.
        EXPECT_EQ(savedByKey(out.str()), (Saved{{"k", {false}}, {"clic", {false}}})) << out.str();
    }
    // The run must leave what it found in place: the folder is still a folder, /dev/null is still
    // a device and not a file put over it, and the dangling link's missing folder has not been
    // created.
    EXPECT_TRUE(fs::is_directory(saves.dir / "carpeta.db"));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    EXPECT_FALSE(fs::exists(saves.dir / "no")) << "nothing made behind the link";
}

}  // namespace
