// `refugio chain`: the progression followed from the start scene through tiny content folders,
// the lines it reports, the picture it draws, and the declarations it learns from.
#include "app/chain.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>

#include "app/app_test_support.h"
#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "game/messages/manejadorAyuda.h"

namespace {

namespace fs = std::filesystem;
using refugio::ChainOptions;

// The expected lines below quote these ids with their English names, as in "item 0 (Key)", so
// changing either here breaks them.
constexpr const char* kItems = R"([
  {"id": 0, "sprite": "", "nombreEN": "Key", "nombreES": "Llave", "nombreIT": "Chiave",
   "nombreFR": "Clé", "nombreDE": "Schlüssel"},
  {"id": 1, "sprite": "", "nombreEN": "Note", "nombreES": "Nota", "nombreIT": "Nota",
   "nombreFR": "Note", "nombreDE": "Notiz"},
  {"id": 2, "sprite": "", "nombreEN": "Torch", "nombreES": "Linterna", "nombreIT": "Torcia",
   "nombreFR": "Lampe", "nombreDE": "Lampe"}])";

// Objects of the scenes, as a scene file writes them.
std::string door(const std::string& name, const std::string& to) {
    // Nothing is escaped, so the name and the scene must be text that can stand inside a JSON
    // string.
    return R"({"name": ")" + name + R"(", "components": [{"type": "Navegar", "destino": ")" + to +
           R"("}]})";
}
// The save key is built from the name: "Llave" gives "LlaveTomado", so two pick-ups of one name
// would share a key. With active false the object starts hidden and needs a component elsewhere to
// show it.
std::string pickUp(const std::string& name, int item, bool active = true) {
    return R"({"name": ")" + name + R"(", "active": )" + (active ? "true" : "false") +
           R"(, "components": [{"type": "tomarItem", "item": )" + std::to_string(item) +
           R"(, "llaveSalvado": ")" + name + R"(Tomado"}]})";
}
// A padlocked chest: the usarItem takes the key and saves it opened, the chest shows what it
// holds, a hidden pick-up of `holds`.
std::string chest(int needs, int holds) {
    // The shared key cofreAbierto ties the two components together, and the reference "Cofre/Nota"
    // must match the child made by pickUp below. chest(0, 1) takes the key and holds the note;
    // chest(0, 0) locks the key inside itself.
    return R"({"name": "Cofre", "components": [
        {"type": "usarItem", "llaveSalvado": "cofreAbierto", "itemRequerido": )" +
           std::to_string(needs) + R"(, "animarApertura": true},
        {"type": "manejadorCofre", "llaveSalvado": "cofreAbierto",
         "contenido": {"ref": "Cofre/Nota"}}],
      "children": [)" +
           pickUp("Nota", holds, false) + "]}";
}
// The panel carries no fields: its rules come from the table manejadorAyuda::kReglas.
std::string help() {
    return R"({"name": "Ayuda", "components": [{"type": "manejadorAyuda"}]})";
}

// The tests expect 0 for a chain without findings, 1 for findings and 2 for content that cannot be
// followed or a picture that cannot be drawn. The initial -1 is none of these.
struct Outcome {
    int status = -1;
    std::string out, err;
};

// A content folder that begins with its items and no scenes. The base class makes it and deletes
// it with all its files, so a drawing written inside it needs no tidying up.
struct Content : app_test::Folder {
    Content() : Folder("chain") { write("items.json", kItems); }
    // A second call with the same name replaces the file, which a drawing test uses to change
    // scene A. An empty list of objects still gives valid JSON.
    void scene(const std::string& name, const std::vector<std::string>& objects) {
        std::string list;
        for (const std::string& o : objects) list += (list.empty() ? "" : ", ") + o;
        write("scenes/" + name + ".json",
              R"({"name": ")" + name + R"(", "objects": [)" + list + "]}");
    }
    Outcome chain(ChainOptions o = {}) const {
        // Fills in a start scene only when the caller gave none. A test that needs an empty start
        // must call chainContent itself.
        if (o.start.empty()) o.start = "A";
        std::ostringstream out, err;
        Outcome r;
        r.status = refugio::chainContent(dir, o, out, err);
        r.out = out.str();
        r.err = err.str();
        return r;
    }
};

// A line end at the close of the text adds no empty line: "a\nb\n" gives two lines. An empty text
// gives none, which equals an empty list of expected lines.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// Binary mode keeps the bytes as they are, which the PNG check relies on. A file that cannot be
// opened reads as an empty string, so the checks on its content fail instead of this helper.
std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The DOT statement that holds every one of `parts`, or "".
std::string statementWith(const std::string& dot, const std::vector<std::string>& parts) {
    // Takes one line for one statement. The parts may stand in any order, but they must share the
    // line: that ties a colour or label to one node or arrow and not to the drawing as a whole.
    for (const std::string& line : linesOf(dot)) {
        bool all = true;
        for (const std::string& p : parts) all = all && line.find(p) != std::string::npos;
        if (all) return line;
    }
    return "";
}

// The chest in the first scene, its key in the second behind a door, the way back, and a menu
// pair that doors never join to the play (the game's code leads there).
void wholeChain(Content& c) {
    // The play this allows: go from A to B, take item 0, come back and open the chest, which shows
    // item 1.
    c.scene("A", {door("PuertaB", "B"), chest(0, 1)});
    c.scene("B", {door("PuertaA", "A"), pickUp("Llave", 0)});
    // These two scenes hold no puzzles, so they stay unreported; the "Suelto" case below stands
    // apart too, but holds a pick-up and is a finding.
    c.scene("Menu", {door("Jugar", "Intro")});
    c.scene("Intro", {});
}

TEST(Chain, AWholeChainHasNoFindings) {
    Content c;
    wholeChain(c);
    Outcome r = c.chain();
    // Success is silent: neither stream may hold a line.
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
}

// Each case is compared with the whole list of lines, so a finding too many, one missing or one
// out of order fails it. A single break may bring further lines for what it blocks.
TEST(Chain, EachBreakInTheChainIsOneLineNamingItsCause) {
    struct Case {
        const char* what;
        std::map<std::string, std::vector<std::string>> scenes;
        std::vector<std::string> lines;
    };
    // What follows when the chest cannot be opened: the pick-up inside is shown by the chest
    // alone. The first three cases share this line.
    const std::string nota = R"(scenes/A.json: Cofre/Nota: tomarItem: hidden under "Cofre/Nota", )"
                             "shown only by components that are never usable";
    // The wording separates the causes: item 2 is given by no component, while item 0 is given but
    // out of reach. Likewise a key with no writer differs from one whose writer cannot be used.
    // The last flag case is a circle: luzEncendida is written in B, B lies behind Puerta, Puerta
    // needs item 0, and item 0 stays hidden until luzEncendida is set. Each link of that circle
    // gets its own line.
    const Case cases[] = {
        {"the chest's key lies inside the chest",
         {{"A", {chest(0, 0)}}},
         {"scenes/A.json: Cofre: usarItem.itemRequerido: needs item 0 (Key), which can never be "
          "had before it is needed",
          nota}},
        {"no component gives the chest's key",
         {{"A", {chest(2, 1)}}},
         {"scenes/A.json: Cofre: usarItem.itemRequerido: needs item 2 (Torch), which no "
          "component gives",
          nota}},
        {"the key lies in a scene no door leads to",
         {{"A", {door("PuertaB", "B"), chest(0, 1)}},
          {"B", {door("PuertaA", "A")}},
          {"C", {door("PuertaA", "A"), pickUp("Llave", 0)}}},
         {"scenes/A.json: Cofre: usarItem.itemRequerido: needs item 0 (Key), which can never be "
          "had before it is needed",
          nota, "scenes/C.json: never reached: no door of a reached scene leads here"}},
        {"a locked door whose key lies behind it",
         {{"A", {R"({"name": "Puerta", "components": [
                      {"type": "usarItem", "llaveSalvado": "puertaAbierta", "itemRequerido": 0},
                      {"type": "Navegar", "destino": "B"}]})"}},
          {"B", {door("PuertaA", "A"), pickUp("Llave", 0)}}},
         {"scenes/A.json: Puerta: usarItem.itemRequerido: needs item 0 (Key), which can never be "
          "had before it is needed",
          "scenes/B.json: never reached: the doors that lead here are never usable"}},
        {"a flag that no component writes, and a setting read but never saved",
         {{"A",
           {R"({"name": "Senal", "components": [{"type": "estadoItem",
                      "llaveSalvado": "luzEncendida", "objeto": {"ref": "Senal/Premio"}}],
                    "children": [)" +
                pickUp("Premio", 1, false) + "]}",
            R"({"name": "Musica", "components": [{"type": "cargarSonido",
                      "llaveSalvado": "volumenMusica"}]})"}}},
         {"scenes/A.json: Senal: estadoItem.llaveSalvado: needs save key \"luzEncendida\", which "
          "no component writes",
          "scenes/A.json: Senal/Premio: tomarItem: hidden under \"Senal/Premio\", shown only by "
          "components that are never usable",
          "scenes/A.json: Musica: cargarSonido.llaveSalvado: reads save key \"volumenMusica\", "
          "which no component writes"}},
        {"a flag set only behind a door that needs what the flag shows",
         {{"A",
           {R"({"name": "Senal", "components": [{"type": "estadoItem",
                      "llaveSalvado": "luzEncendida", "objeto": {"ref": "Senal/Premio"}}],
                    "children": [)" +
                pickUp("Premio", 0, false) + "]}",
            R"({"name": "Puerta", "components": [
                      {"type": "usarItem", "llaveSalvado": "puertaAbierta", "itemRequerido": 0},
                      {"type": "Navegar", "destino": "B"}]})"}},
          {"B", {door("PuertaA", "A"), R"({"name": "Interruptor", "components": [
                    {"type": "tomarTraje", "llaveSalvado": "luzEncendida"}]})"}}},
         {"scenes/A.json: Senal: estadoItem.llaveSalvado: needs save key \"luzEncendida\", which "
          "is never set: what writes it is never usable",
          "scenes/A.json: Senal/Premio: tomarItem: hidden under \"Senal/Premio\", shown only by "
          "components that are never usable",
          "scenes/A.json: Puerta: usarItem.itemRequerido: needs item 0 (Key), which can never be "
          "had before it is needed",
          "scenes/B.json: never reached: the doors that lead here are never usable"}},
        {"a pick-up hidden where nothing shows it",
         {{"A", {pickUp("Llave", 0, false)}}},
         {R"(scenes/A.json: Llave: tomarItem: hidden under "Llave", which no component shows)"}},
        {"puzzles in a scene that no door joins to the play",
         {{"A", {door("PuertaB", "B")}},
          {"B", {door("PuertaA", "A")}},
          {"Suelto", {pickUp("Llave", 0)}}},
         {R"(scenes/Suelto.json: outside the chain: no door joins it to the scenes of "A", yet it )"
          "holds puzzles"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // A new folder for each case, so scenes of an earlier one cannot be found by the next.
        Content c;
        for (const auto& [name, objects] : k.scenes) c.scene(name, objects);
        Outcome r = c.chain();
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_EQ(linesOf(r.out), k.lines) << r.out;
    }
}

// The help panel's rules name the keys of the whole game: only a rule whose place some
// component touches is held to the content; the others wait for their puzzles.
TEST(Chain, AHintRuleWhosePlaceIsNeverReachedIsAFinding) {
    // The texts come from the rule table itself, so rewording a rule does not break the test; the
    // table must have at least six entries.
    const auto& rule = manejadorAyuda::kReglas[5];
    std::vector<std::string> hintLines;
    // Several rules may name the same place, and each of them is then a finding of its own. The
    // expected lines are therefore gathered from the whole table, in its order.
    for (const auto& r : manejadorAyuda::kReglas)
        if (std::string(r.alcanzado) == rule.alcanzado)
            hintLines.push_back("scenes/A.json: Ayuda: manejadorAyuda: hint " +
                                std::to_string(r.indice) + " (\"" + r.alcanzado + "\" then \"" +
                                r.pendiente + "\"): \"" + r.alcanzado + "\" is never set");
    // If this list were empty, the first case would pass on the unreached scene alone and prove
    // nothing about hints.
    ASSERT_FALSE(hintLines.empty());
    // This object writes the key that the rule waits for. It is placed in scene C, so a door from
    // A decides whether the key can be set.
    const std::string writer = R"({"name": "Hecho", "components": [{"type": "tomarTraje",
                                    "llaveSalvado": ")" +
                               std::string(rule.alcanzado) + R"("}]})";
    struct Case {
        const char* what;
        bool helped, doorToC;
        int status;
        std::vector<std::string> lines;
    };
    std::vector<std::string> unreached{
        "scenes/C.json: never reached: no door of a reached "
        "scene leads here"};
    // The order matters for the comparison: the scene's finding comes first, then the hints.
    std::vector<std::string> both = unreached;
    both.insert(both.end(), hintLines.begin(), hintLines.end());
    const Case cases[] = {
        {"its place is set behind a door never opened", true, false, 1, both},
        {"its place can be reached", true, true, 0, {}},
        {"no help panel in the content", false, false, 1, unreached},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Content c;
        std::vector<std::string> a;
        // With neither panel nor door, scene A is written with no objects at all, as in the last
        // case.
        if (k.helped) a.push_back(help());
        if (k.doorToC) a.push_back(door("PuertaC", "C"));
        c.scene("A", a);
        c.scene("C", {door("PuertaA", "A"), writer});
        Outcome r = c.chain();
        EXPECT_EQ(r.status, k.status) << r.out << r.err;
        EXPECT_EQ(linesOf(r.out), k.lines) << r.out;
    }
}

TEST(Chain, ContentItCannotFollowIsBadInput) {
    Content c;
    c.write("texts/EN.json", "{}");
    // Two kinds of unusable content: this folder gets no scenes, while the other gets a scene B
    // but not the scene to start from.
    Content empty;
    empty.write("texts/EN.json", "{}");
    c.scene("B", {door("PuertaA", "A")});
    struct Case {
        const char* what;
        fs::path content;
        std::string start;
        std::string message;
    };
    // The last case leaves the start empty, so the program's own default scene is looked for. The
    // other cases name "A".
    const Case cases[] = {
        {"no folder", c.dir / "nada", "A", "no content folder at"},
        {"a file", c.dir / "items.json", "A", "is not a folder"},
        {"no scenes", empty.dir, "A", "holds no scenes"},
        {"no start scene", c.dir, "A", "no scene \"A\" to start from"},
        {"no scene a new game starts in", c.dir, "", "no scene \"Casa_Entrada\" to start from"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        ChainOptions o;
        o.start = k.start;
        std::ostringstream out, err;
        // Status 2 and an empty output stream tell bad input from findings, which give status 1
        // and are written to the output stream.
        EXPECT_EQ(refugio::chainContent(k.content, o, out, err), 2);
        EXPECT_EQ(out.str(), "");
        // The message must carry the command's name as well as the cause.
        EXPECT_NE(err.str().find("refugio chain: "), std::string::npos) << err.str();
        EXPECT_NE(err.str().find(k.message), std::string::npos) << err.str();
    }
}

TEST(Chain, TheDrawingHasTheScenesPuzzlesAndTheirLinks) {
    Content c;
    wholeChain(c);
    // Writes scene A anew with a help panel added, so the drawing also has hint rules to show.
    c.scene("A", {door("PuertaB", "B"), chest(0, 1), help()});
    ChainOptions o;
    o.dot = c.dir / "chain.dot";
    // A fatal check, since the file read next is only worth testing if the run succeeded.
    ASSERT_EQ(c.chain(o).status, 0);
    const std::string dot = readFile(o.dot);
    // rfind with position 0 can only match at the start, so this tests the prefix without
    // searching the whole text.
    EXPECT_EQ(dot.rfind("digraph chain {", 0), 0u) << dot;
    EXPECT_EQ(dot.back(), '\n');
    EXPECT_EQ(dot.substr(dot.size() - 2), "}\n");
    struct Want {
        const char* what;
        std::vector<std::string> parts;
    };
    // In these names "p:" is followed by a scene and an object path, and "s:" by a scene. Arrows
    // run from the giver to the one in need, so the key in B points to the chest in A.
    const Want wants[] = {
        {"the start's cluster", {"label=\"A (start)\""}},
        {"the other scene's cluster", {"label=\"B\";"}},
        {"the menu, drawn apart", {"label=\"Menu: outside the chain\""}},
        {"the chest", {"\"p:A:Cofre\" [", "usarItem, manejadorCofre"}},
        {"the key given, then needed", {"\"p:B:Llave\" -> \"p:A:Cofre\"", "item 0 (Key)"}},
        {"the chest shows the note", {"\"p:A:Cofre\" -> \"p:A:Cofre/Nota\"", "shows", "dotted"}},
        {"the door", {"\"p:A:PuertaB\" -> \"s:B\""}},
        {"the way back", {"\"p:B:PuertaA\" -> \"s:A\""}},
        {"the hint rules not built yet", {"hint rules of puzzles not built yet"}},
    };
    for (const Want& w : wants) EXPECT_NE(statementWith(dot, w.parts), "") << w.what << "\n" << dot;
    // Whole: nothing is red; the help panel alone has no links and is not drawn.
    EXPECT_EQ(dot.find("#c0392b"), std::string::npos) << dot;
    EXPECT_EQ(dot.find("p:A:Ayuda"), std::string::npos) << dot;
}

TEST(Chain, TheDrawingMarksWhatIsNeverReachedOrHad) {
    Content c;
    // Two causes at once: the chest's key lies in C, where no door leads, and Senal waits for a
    // save key that nothing writes. With objeto null, Senal has nothing to show.
    c.scene("A", {door("PuertaB", "B"), chest(0, 1),
                  R"({"name": "Senal", "components": [{"type": "estadoItem",
                      "llaveSalvado": "luzEncendida", "objeto": null}]})"});
    c.scene("B", {door("PuertaA", "A")});
    c.scene("C", {door("PuertaA", "A"), pickUp("Llave", 0)});
    ChainOptions o;
    o.dot = c.dir / "chain.dot";
    // Findings do not stop the drawing: the run ends with 1 and the file is still written.
    ASSERT_EQ(c.chain(o).status, 1);
    const std::string dot = readFile(o.dot);
    const std::string red = "#c0392b";
    struct Want {
        const char* what;
        std::vector<std::string> parts;
    };
    // "k:" names a save key. The colour is asked for on the same line as each name, so red
    // elsewhere in the drawing does not count.
    const Want wants[] = {
        {"the scene never reached", {"label=\"C: never reached\"", red}},
        {"the chest never usable", {"\"p:A:Cofre\" [", red}},
        {"its key, never had first", {"\"p:C:Llave\" -> \"p:A:Cofre\"", "never had first", red}},
        {"the key no one writes", {"\"k:luzEncendida\" [", "never written", red}},
        {"and who needs it", {"\"k:luzEncendida\" -> \"p:A:Senal\"", red}},
    };
    for (const Want& w : wants) EXPECT_NE(statementWith(dot, w.parts), "") << w.what << "\n" << dot;
    // The counterpart: a door that can be used must not be marked, or colouring everything red
    // would pass.
    EXPECT_EQ(statementWith(dot, {"\"p:A:PuertaB\" [", red}), "") << dot;  // usable
}

// PATH set for a scope, put back after.
struct PathAs {
    // Left empty when PATH was not set at all, which differs from a PATH set to an empty string;
    // the destructor then unsets it again.
    std::optional<std::string> old;
    explicit PathAs(const std::string& value) {
        // Copied into a string before setenv, because that call may make the pointer from getenv
        // invalid.
        if (const char* p = std::getenv("PATH")) old = p;
        // The last argument makes setenv replace a value already there. The change holds for the
        // whole process, so no other thread may use the environment meanwhile.
        setenv("PATH", value.c_str(), 1);
    }
    ~PathAs() {
        if (old)
            setenv("PATH", old->c_str(), 1);
        else
            unsetenv("PATH");
    }
};

TEST(Chain, WithoutGraphvizThePicturesAreAClearError) {
    Content c;
    wholeChain(c);
    // Two ways of having no dot: an empty PATH, and one that names a folder that does not exist.
    for (const char* path : {"", "/nonexistent-folder"}) {
        SCOPED_TRACE(path);
        // Lives for one turn of the loop, so the real PATH is back before the next value is set.
        PathAs none(path);
        ChainOptions o;
        o.svg = c.dir / "chain.svg";
        o.dot = c.dir / "chain.dot";
        Outcome r = c.chain(o);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find("refugio chain: cannot draw " + o.svg.string() +
                             ": Graphviz's dot is not on the PATH (Debian package graphviz)"),
                  std::string::npos)
            << r.err;
        EXPECT_FALSE(fs::exists(o.svg));
        EXPECT_TRUE(fs::exists(o.dot));  // the DOT text needs no Graphviz
    }
}

TEST(Chain, WithGraphvizThePicturesAreDrawn) {
    bool found = false;
    if (const char* path = std::getenv("PATH")) {
        std::istringstream dirs(path);
        // Splits PATH at the colons and looks for a file called dot, without trying to run it.
        // Empty parts are passed over, since they would turn the path into a plain "dot" in the
        // current folder.
        for (std::string d; std::getline(dirs, d, ':');)
            found = found || (!d.empty() && fs::exists(fs::path(d) / "dot"));
    }
    // Leaves the test here and reports it as skipped, so a machine without Graphviz does not show
    // a failure.
    if (!found) GTEST_SKIP() << "Graphviz's dot is not installed";
    Content c;
    wholeChain(c);
    ChainOptions o;
    o.svg = c.dir / "chain.svg";
    o.png = c.dir / "chain.png";
    Outcome r = c.chain(o);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string svg = readFile(o.svg);
    EXPECT_NE(svg.find("<svg"), std::string::npos);
    // The chest's name in the file shows that this chain was drawn and not just an empty picture.
    EXPECT_NE(svg.find("Cofre"), std::string::npos);
    // A PNG file opens with the byte 0x89 and the letters PNG. P is not a hexadecimal digit, so
    // the escape ends after 89 and the literal is four bytes long.
    EXPECT_EQ(readFile(o.png).substr(0, 4), "\x89PNG");
    // A picture into a folder that does not exist: dot fails, and says so.
    o.svg = c.dir / "nada" / "chain.svg";
    // Without the PNG only the SVG is asked for, so the failure must come from its missing folder.
    o.png.clear();
    r = c.chain(o);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("cannot draw " + o.svg.string() + ": dot failed"), std::string::npos)
        << r.err;
}

// The declarations the chain reads: every item field of every type says whether the item is
// needed or given, and the names declared are fields of the right kind.
TEST(ChainDeclarations, EveryItemFieldIsNeededOrGivenAndEveryNameIsAField) {
    // Walks the types registered in this program, so a new component is checked without a change
    // here.
    const auto& registry = engine::Registry::instance();
    // Count what the loops visit; the checks after them fail if there was nothing to visit.
    int items = 0, shows = 0;
    for (const engine::TypeInfo* t : registry.all()) {
        SCOPED_TRACE(t->name);
        for (const engine::FieldInfo& f : t->fields) {
            if (f.kind != engine::FieldKind::Item) continue;
            int declared = 0;
            // Adds 1 for each declaration of this field. The sum must be exactly 1: 0 leaves its
            // role open, and 2 could call it both needed and given.
            for (const engine::ItemUse& u : t->items) declared += u.field == f.name;
            EXPECT_EQ(declared, 1) << f.name;
        }
        // The other direction: each declared name must be a real field, which catches a misspelt
        // or renamed one.
        for (const engine::ItemUse& u : t->items) {
            const engine::FieldInfo* f = t->field(u.field);
            // Fatal, because the pointer is used on the next line.
            ASSERT_NE(f, nullptr) << u.field;
            EXPECT_EQ(f->kind, engine::FieldKind::Item) << u.field;
            ++items;
        }
        for (const std::string& s : t->shows) {
            const engine::FieldInfo* f = t->field(s);
            ASSERT_NE(f, nullptr) << s;
            // A component may show a single object or a list of them, so both field types are
            // accepted.
            EXPECT_TRUE(f->typeName == "object reference" ||
                        f->typeName == "list of object reference")
                << s << ": " << f->typeName;
            ++shows;
        }
    }
    EXPECT_GT(items, 0);
    EXPECT_GT(shows, 0);
    // The two basic roles are pinned by name: usarItem needs its item and tomarItem gives it. The
    // loops above would still pass if the two were swapped.
    const engine::TypeInfo* usar = registry.byName("usarItem");
    ASSERT_NE(usar, nullptr);
    ASSERT_EQ(usar->items.size(), 1u);
    EXPECT_TRUE(usar->items[0].needs);
    const engine::TypeInfo* tomar = registry.byName("tomarItem");
    ASSERT_NE(tomar, nullptr);
    ASSERT_EQ(tomar->items.size(), 1u);
    EXPECT_FALSE(tomar->items[0].needs);
}

// The builder wants a component type, but this test declares only save keys, so an empty class is
// enough.
class Probe : public engine::Component {};

TEST(ChainDeclarations, NeedsKeyMarksAKeyAlreadyReadAndRefusesAnyOther) {
    engine::TypeInfo info;
    info.name = "Probe";
    engine::TypeBuilder<Probe> t(info);
    // Makes three entries in this order: read through saveKey, read through readsKey, and only
    // written.
    t.saveKey("llaveSalvado", true, false).readsKey("fija").writesKey("escrita");
    t.needsKey("llaveSalvado").needsKey("fija");
    // needsKey marks an entry that exists and adds none, so there are three and not five. The
    // check is fatal because the entries are indexed next.
    ASSERT_EQ(info.saveKeys.size(), 3u);
    EXPECT_TRUE(info.saveKeys[0].needs);
    EXPECT_TRUE(info.saveKeys[1].needs);
    EXPECT_FALSE(info.saveKeys[2].needs);
    EXPECT_THROW(t.needsKey("escrita"), std::logic_error);  // written, never read
    // This name was never declared in any way, unlike the one above.
    EXPECT_THROW(t.needsKey("otra"), std::logic_error);
}

}  // namespace
