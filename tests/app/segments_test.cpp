// A script cut into program runs: the segments of its `cut` lines, the snapshot a segment
// writes at its end, and the next run's comparison of the scene it continues in.
#include "app/segments.h"

#include <gtest/gtest.h>

#include <sstream>
#include <tuple>

#include "app/runner.h"
#include "app/scenario.h"
#include "app/session.h"
#include "app/snapshot.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/physics/collider.h"
#include "engine/store/store.h"
#include "engine/tween/tween.h"
#include "tests/app/app_test_support.h"

namespace {

// A lid that opens on a click with a one-second turn and, being a good component, shows itself
// open at creation when its key says so.
class TapaPrueba : public engine::Component {
  public:
    std::string llaveSalvado;
    void start() override {
        if (runtime().store().getBool(llaveSalvado, false)) object().setLocalEulerAngles(abierta());
    }
    void onClick() override {
        runtime().store().setBool(llaveSalvado, true);
        engine::tween::rotateLocal(object(), abierta(), 1);
    }
    static engine::Vec3 abierta() { return {-35, 0, 0}; }
};

// A latch that saves its key and switches its collider off when clicked, and forgets both at
// creation: the restore fault the comparison is there to find.
class PestilloOlvidadizo : public engine::Component {
  public:
    std::string llaveSalvado;
    void onClick() override {
        runtime().store().setBool(llaveSalvado, true);
        object().getComponent<engine::Collider>()->setEnabled(false);
    }
};

// A record that spins for as long as the scene lives.
class DiscoPrueba : public engine::Component {
  public:
    void start() override {
        engine::tween::turnBy(object(), {0, 360, 0}, 4).setEase(engine::Ease::Linear).setLoops(-1);
    }
};

}  // namespace

REFUGIO_TEST_COMPONENT(DiscoPrueba, t) {}
REFUGIO_TEST_COMPONENT(TapaPrueba, t) {
    t.field("llaveSalvado", &TapaPrueba::llaveSalvado);
}
REFUGIO_TEST_COMPONENT(PestilloOlvidadizo, t) {
    t.field("llaveSalvado", &PestilloOlvidadizo::llaveSalvado);
}

namespace {

using app_test::eventsOf;
using engine::Json;

std::vector<refugio::ScriptLine> parsed(const std::string& text) {
    std::vector<refugio::ScriptLine> lines;
    refugio::ParseError err;
    EXPECT_TRUE(refugio::parseScript(text, lines, err)) << err.message;
    return lines;
}

TEST(Segments, CutLinesSplitAScriptIntoOneSegmentMoreThanItHasCuts) {
    struct Case {
        const char* script;
        // Per segment: the cut it starts at, the cut it ends at ("" for none), its lines.
        std::vector<std::tuple<std::string, std::string, size_t>> segments;
    } cases[] = {
        {"scene A\nwait 1\n", {{"", "", 2}}},
        {"scene A\ncut uno\nwait 1\n", {{"", "uno", 2}, {"uno", "", 1}}},
        {"cut uno\nscene A\ncut dos\nwait 1\ncut tres\n",
         {{"", "uno", 1}, {"uno", "dos", 2}, {"dos", "tres", 2}, {"tres", "", 0}}},
        {"", {{"", "", 0}}},
    };
    for (auto& c : cases) {
        auto segments = refugio::splitSegments(parsed(c.script));
        ASSERT_EQ(segments.size(), c.segments.size()) << c.script;
        for (size_t i = 0; i < segments.size(); ++i) {
            auto& [from, to, lines] = c.segments[i];
            EXPECT_EQ(segments[i].from ? segments[i].from->words[1] : "", from) << c.script << i;
            EXPECT_EQ(segments[i].to ? segments[i].to->words[1] : "", to) << c.script << i;
            EXPECT_EQ(segments[i].lines.size(), lines) << c.script << i;
        }
    }
    // A segment keeps the script's line numbers, the cut it ends at last.
    auto segments = refugio::splitSegments(parsed("scene A\n\ncut uno\n# nada\nwait 1\n"));
    EXPECT_EQ(segments[0].lines.back().line, 3);
    EXPECT_EQ(segments[1].lines.front().line, 5);
}

TEST(Segments, ACutsNameIsSafeInAFileName) {
    for (const char* good : {"hall", "Casa_Salon-2", "0"})
        EXPECT_EQ(refugio::cutNameProblem(good), "") << good;
    for (const char* bad : {"", "../save", "a/b", "con espacio", "punto.json"})
        EXPECT_NE(refugio::cutNameProblem(bad), "") << bad;
    EXPECT_NE(refugio::cutNameProblem(std::string(65, 'a')), "");
}

// Two snapshots as takeSnapshot writes them, one object each, to compare.
Json snapshotOf(Json object, std::string language = "ES") {
    return {{"format", refugio::kSnapshotFormat},
            {"scene", "Sala"},
            {"language", language},
            {"inventory", {{"items", {0, 4}}, {"selected", nullptr}}},
            {"store", {{"cofreAbierto", {{"type", "bool"}, {"value", true}}}}},
            {"objects", {{"Cofre/Tapa", object}}}};
}

Json tapa(Json position, Json rotation, Json text = "Abierto") {
    return {{"active", true},
            {"localPosition", position},
            {"localRotation", rotation},
            {"localScale", {1, 1, 1}},
            {"enabled", {{"BoxCollider", false}}},
            {"text", text}};
}

TEST(Snapshots, AreComparedWithinTolerancesAndEachDifferenceNamesItsPath) {
    refugio::Translations none;
    Json cut = snapshotOf(tapa({0, 0.5, 0}, {-35, 0, 0}));
    struct Case {
        Json found;
        std::vector<std::string> whats;  // the differences, in order
    } cases[] = {
        // Floats through other arithmetic, and one orientation in other Euler angles.
        {snapshotOf(tapa({0.0004, 0.5, 0}, {-35.05, 0, 0})), {}},
        {snapshotOf(tapa({0, 0.5, 0}, {215, 180, 180})), {}},
        {snapshotOf(tapa({0, 0.52, 0}, {0, 0, 0})), {"localPosition", "localRotation"}},
        {snapshotOf(tapa({0, 0.5, 0}, {-35, 0, 0}, "Cerrado")), {"text"}},
    };
    for (auto& c : cases) {
        auto d = refugio::compareSnapshots(cut, c.found, none);
        ASSERT_EQ(d.size(), c.whats.size()) << c.found.dump();
        for (size_t i = 0; i < d.size(); ++i) {
            EXPECT_EQ(d[i].path, "Cofre/Tapa");
            EXPECT_EQ(d[i].what, c.whats[i]);
        }
    }
    // A difference carries both values; the store, the inventory and missing objects too.
    Json found = snapshotOf(tapa({0, 0.5, 0}, {-35, 0, 0}));
    found["objects"]["Cofre/Tapa"]["enabled"]["BoxCollider"] = true;
    found["store"]["cofreAbierto"]["value"] = false;
    found["inventory"]["items"] = {0};
    found["objects"]["Cofre/Llave"] = tapa({0, 0, 0}, {0, 0, 0});
    auto d = refugio::compareSnapshots(cut, found, none);
    ASSERT_EQ(d.size(), 4u);
    EXPECT_EQ(d[0].path, "inventory");
    EXPECT_EQ(d[1].path, "store cofreAbierto");
    EXPECT_EQ(d[1].wanted, true);
    EXPECT_EQ(d[1].found, false);
    EXPECT_EQ(d[2].what, "enabled BoxCollider");
    EXPECT_EQ(d[2].wanted, false);
    EXPECT_EQ(d[2].found, true);
    EXPECT_EQ(d[3].path, "Cofre/Llave");
    EXPECT_EQ(d[3].wanted, "absent");
}

TEST(Snapshots, WhatANewRunSetsAnewByDesignIsLeftOut) {
    refugio::Translations none;
    struct Case {
        const char* what;
        Json wanted, found;  // one object's state at the cut and after continuing
        size_t differences;
    } cases[] = {
        // A drawer closed again at creation: its placement is marked as not compared.
        {"marked",
         {{"localPosition", {0, 0, 0.3}}, {"notCompared", {"localPosition"}}},
         {{"localPosition", {0, 0, 0}}, {"notCompared", {"localPosition"}}},
         0},
        {"marked other field",
         {{"localPosition", {0, 0, 0.3}}, {"notCompared", {"active"}}},
         {{"localPosition", {0, 0, 0}}, {"notCompared", {"active"}}},
         1},
        // Nothing of an object hidden on both sides is seen, but whether it is on itself; a
        // view's controls are hidden until the view is entered, and compared.
        {"off",
         {{"active", false}, {"shown", false}, {"enabled", {{"BoxCollider", false}}}},
         {{"active", false}, {"shown", false}, {"enabled", {{"BoxCollider", true}}}},
         0},
        {"off, elsewhere",
         {{"active", false}, {"shown", false}, {"localPosition", {0, 0, 1}}},
         {{"active", false}, {"shown", false}, {"localPosition", {0, 0, 0}}},
         0},
        {"under a parent off",
         {{"shown", false}, {"text", "3145----"}},
         {{"shown", false}, {"text", "3145"}},
         0},
        {"in a view's controls",
         {{"shown", false}, {"inView", true}, {"text", "3145----"}},
         {{"shown", false}, {"inView", true}, {"text", "3145"}},
         1},
        {"shown again", {{"active", false}, {"shown", false}}, {{"active", true}}, 1},
        {"another page of a closed notebook",
         {{"active", true}, {"shown", false}, {"notCompared", {"active"}}},
         {{"active", false}, {"shown", false}, {"notCompared", {"active"}}},
         0},
        {"on",
         {{"active", true}, {"enabled", {{"BoxCollider", false}}}},
         {{"active", true}, {"enabled", {{"BoxCollider", true}}}},
         1},
        // The words of a faded message panel are not read; shown ones are.
        {"faded",
         {{"text", "Hola"}, {"colour", {1, 1, 1, 0}}},
         {{"text", ""}, {"colour", {1, 1, 1, 0}}},
         0},
        {"shown",
         {{"text", "Hola"}, {"colour", {1, 1, 1, 1}}},
         {{"text", ""}, {"colour", {1, 1, 1, 1}}},
         1},
        // The player's camera a few millimetres short of its place; not a metre.
        {"camera near",
         {{"enabled", {{"Camera", true}}}, {"localPosition", {0, 0, 0.004}}},
         {{"enabled", {{"Camera", true}}}, {"localPosition", {0, 0, 0}}},
         0},
        {"camera away",
         {{"enabled", {{"Camera", true}}}, {"localPosition", {0, 0, 1}}},
         {{"enabled", {{"Camera", true}}}, {"localPosition", {0, 0, 0}}},
         1},
        {"not a camera", {{"localPosition", {0, 0, 0.004}}}, {{"localPosition", {0, 0, 0}}}, 1},
    };
    for (auto& c : cases) {
        Json cut = snapshotOf(c.wanted), found = snapshotOf(c.found);
        EXPECT_EQ(refugio::compareSnapshots(cut, found, none).size(), c.differences) << c.what;
    }
}

TEST(Snapshots, TextsLeftInOneLanguageAreLookedForInTheOtherByTheirTranslation) {
    refugio::Translations t;
    t.add({{"ES", "Abierto"}, {"EN", "Open"}});
    Json cut = snapshotOf(tapa({0, 0, 0}, {0, 0, 0}, "Abierto"), "ES");
    EXPECT_TRUE(
        refugio::compareSnapshots(cut, snapshotOf(tapa({0, 0, 0}, {0, 0, 0}, "Open"), "EN"), t)
            .empty());
    // The translation is what is wanted; a text no table knows must show as it was.
    auto d =
        refugio::compareSnapshots(cut, snapshotOf(tapa({0, 0, 0}, {0, 0, 0}, "Abierto"), "EN"), t);
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].wanted, "Open");
    Json code = snapshotOf(tapa({0, 0, 0}, {0, 0, 0}, "1984"), "ES");
    EXPECT_TRUE(
        refugio::compareSnapshots(code, snapshotOf(tapa({0, 0, 0}, {0, 0, 0}, "1984"), "EN"), t)
            .empty());
}

class SegmentRun : public ::testing::Test {
  protected:
    app_test::Folder dir{"segments"};
    std::filesystem::path save = dir.dir / "save.db";
    std::string events;

    void SetUp() override {
        dir.write("scenes/Sala.json", R"({
          "name": "Sala",
          "objects": [
            {"name": "Camara", "position": [0, 1, 5],
             "components": [{"type": "Camera", "isMain": true}]},
            {"name": "Cofre", "position": [-1, 1, 0], "children": [
              {"name": "Tapa", "components": [{"type": "BoxCollider", "size": [0.5, 0.5, 0.5]},
                                              {"type": "TapaPrueba", "llaveSalvado": "tapa"}]}]},
            {"name": "Disco", "position": [0, 2, 0], "components": [{"type": "DiscoPrueba"}]},
            {"name": "Pestillo", "position": [1, 1, 0],
             "components": [{"type": "BoxCollider", "size": [0.5, 0.5, 0.5]},
                            {"type": "PestilloOlvidadizo", "llaveSalvado": "pestillo"}]}
          ]})");
        dir.write("scenes/Otra.json", R"({"name": "Otra", "objects": []})");
    }

    // Segment `n` of `script` in a program run of its own on `save`; the continuing steps
    // load `continueTo` as the menu's continue would load the stored scene.
    int segment(const std::string& script, size_t n, const std::string& continueTo = "Sala") {
        refugio::SessionOptions o;
        o.content = dir.dir;
        o.save = save;
        refugio::Session session(o);
        EXPECT_TRUE(session.ready()) << session.error();
        std::stringstream out;
        refugio::Runner runner(session, out);
        runner.continueSteps = [continueTo](const std::string&) {
            return "scene " + continueTo + "\n";
        };
        int status = runner.runSegment(parsed(script), n, save);
        events = out.str();
        return status;
    }
};

TEST_F(SegmentRun, TheNextRunFindsWhatIsRestoredAndNamesWhatIsNot) {
    const std::string script =
        "scene Sala\n"
        "click Cofre/Tapa\n"  // its turn is still under way at the cut: the snapshot waits
        "cut tapa\n"
        "expect rotation Cofre/Tapa -35 0 0\n"
        "click Pestillo\n"
        "cut pestillo\n"
        "expect store pestillo true\n";
    EXPECT_EQ(segment(script, 0), 0) << events;
    auto cut = eventsOf(events, "cut");
    ASSERT_EQ(cut.size(), 1u) << events;
    EXPECT_EQ(cut[0]["name"], "tapa");
    EXPECT_NEAR(cut[0]["settled"].get<double>(), 1, 0.05);
    Json snap;
    std::string why;
    ASSERT_TRUE(refugio::readSnapshot(refugio::snapshotPath(save, "tapa"), snap, why)) << why;
    EXPECT_EQ(snap["objects"]["Cofre/Tapa"]["localRotation"][0].get<double>(), 325);

    // The lid shows itself open at creation: nothing differs. The record spins on, a quarter
    // turn further at the cut than here, where the new run has just begun its loop.
    EXPECT_EQ(segment(script, 1), 0) << events;
    EXPECT_TRUE(eventsOf(events, "expect").empty()) << events;

    // The latch forgot its collider: one difference, at the cut's line, with both values.
    EXPECT_EQ(segment(script, 2), 1) << events;
    auto fails = eventsOf(events, "expect");
    ASSERT_EQ(fails.size(), 1u) << events;
    EXPECT_EQ(fails[0]["line"], 6);
    EXPECT_EQ(fails[0]["path"], "Pestillo");
    EXPECT_EQ(fails[0]["what"], "continue at cut pestillo: enabled BoxCollider");
    EXPECT_EQ(fails[0]["wanted"], false);
    EXPECT_EQ(fails[0]["found"], true);
    // The scene as found is kept beside the cut's, for a closer look; none where all held.
    Json found;
    ASSERT_TRUE(refugio::readSnapshot(refugio::snapshotPath(save, "pestillo.found"), found, why))
        << why;
    EXPECT_EQ(found["objects"]["Pestillo"]["enabled"]["BoxCollider"], true);
    EXPECT_FALSE(std::filesystem::exists(refugio::snapshotPath(save, "tapa.found")));
    // The segment played on after the comparison.
    EXPECT_EQ(eventsOf(events, "summary")[0]["met"], 1);
}

// What the game does not bring back by design is named at the cut: the differences under
// those paths are not counted, and only under them (a path is a whole name, not a prefix).
TEST_F(SegmentRun, ACutsExceptionsLeaveOutTheObjectsUnderThemOnly) {
    const std::string script =
        "scene Sala\n"
        "click Pestillo\n"
        "cut pestillo except Pestillo\n"
        "click Pestillo\n"
        "cut tapa except Pestill Cofre/Tap\n"
        "expect store pestillo true\n";
    ASSERT_EQ(segment(script, 0), 0) << events;
    EXPECT_EQ(segment(script, 1), 0) << events;
    EXPECT_TRUE(eventsOf(events, "expect").empty()) << events;
    EXPECT_EQ(segment(script, 2), 1) << events;
    auto fails = eventsOf(events, "expect");
    ASSERT_EQ(fails.size(), 1u) << events;
    EXPECT_EQ(fails[0]["path"], "Pestillo");
}

TEST_F(SegmentRun, ASegmentThatDoesNotContinueWhereTheLastEndedStopsThere) {
    const std::string script = "scene Sala\ncut sala\nclick Cofre/Tapa\n";
    ASSERT_EQ(segment(script, 0), 0) << events;
    EXPECT_EQ(segment(script, 1, "Otra"), 1) << events;
    auto fails = eventsOf(events, "expect");
    ASSERT_EQ(fails.size(), 1u) << events;
    EXPECT_EQ(fails[0]["what"], "continue at cut sala: scene");
    EXPECT_EQ(fails[0]["wanted"], "Sala");
    EXPECT_EQ(fails[0]["found"], "Otra");
    // The click meant for the other scene was not tried.
    EXPECT_TRUE(eventsOf(events, "error").empty()) << events;
}

TEST_F(SegmentRun, WrongSegmentsAndCutsAreErrorsOfTheScript) {
    struct Case {
        const char* script;
        size_t segment;
        const char* says;
    } cases[] = {
        {"scene Sala\ncut sala\n", 2, "there is no segment 2"},
        {"scene Sala\ncut sala\n", 1, "no snapshot"},  // segment 0 never ran
        {"scene Sala\ncut sala\ncut sala\n", 0, "a second cut named"},
        {"scene Sala\ncut ../sala\n", 0, "letters, digits"},
        {"scene Sala\ncut\n", 0, "usage: cut NAME"},
        {"scene Sala\ncut sala Cofre\n", 0, "usage: cut NAME [except PATH ...]"},
        {"scene Sala\ncut sala except\n", 0, "usage: cut NAME [except PATH ...]"},
    };
    for (auto& c : cases) {
        EXPECT_EQ(segment(c.script, c.segment), 2) << c.script;
        auto errors = eventsOf(events, "error");
        ASSERT_EQ(errors.size(), 1u) << events;
        EXPECT_NE(errors[0]["message"].get<std::string>().find(c.says), std::string::npos)
            << errors[0]["message"];
    }
}

TEST_F(SegmentRun, InAWholeRunACutIsOnlyAnEvent) {
    refugio::SessionOptions o;
    o.content = dir.dir;
    o.save = save;
    std::stringstream out, err;
    app_test::Folder scripts{"segments-script"};
    auto file = scripts.write("s.scenario",
                              "scene Sala\ncut uno\nclick Cofre/Tapa\ncut dos\n"
                              "expect store tapa true\n");
    EXPECT_EQ(refugio::runScriptFile(file, o, {}, out, err), 0) << out.str() << err.str();
    auto cuts = eventsOf(out.str(), "cut");
    ASSERT_EQ(cuts.size(), 2u);
    EXPECT_EQ(cuts[1]["name"], "dos");
    EXPECT_FALSE(cuts[1].contains("snapshot"));
    EXPECT_FALSE(std::filesystem::exists(refugio::snapshotPath(save, "uno")));
    // Segments need the save file they share.
    refugio::SessionOptions temporary;
    temporary.content = dir.dir;
    EXPECT_EQ(refugio::runScriptFiles({file}, temporary, {}, out, err, 0), 2);
    EXPECT_NE(err.str().find("--segment needs --save"), std::string::npos) << err.str();
}

}  // namespace
