/*
 * Works out whether a game's content can be played through from a start scene, prints what blocks
 * it and draws the result with Graphviz. Scenes are built detached and boiled down to puzzles:
 * what each object needs, gives, writes, shows and opens. All passes share one Chain and depend on
 * their order: collect fills the puzzles, markPlay sorts the scenes, solve plays forward until
 * nothing changes, markParts picks the puzzles worth telling about, then report and draw read the
 * outcome. chainContent runs these steps and turns them into an exit code.
 */
#include "app/chain.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <system_error>
#include <vector>

#include "app/built_scenes.h"
#include "engine/content/content_loader.h"
#include "engine/content/json_files.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "game/frontend/manejadorMenu.h"
#include "game/inventory/BaseDatosItems.h"
#include "game/messages/manejadorAyuda.h"

// POSIX leaves it to the program to declare this; runDot passes it on so that dot runs with the
// same environment as this process.
extern char** environ;

namespace refugio {

namespace {

namespace fs = std::filesystem;
using engine::Json;

// Where a declaration sits: the component type and its field ("" for a key its code names).
struct Site {
    std::string type, field;
    std::string shown() const { return field.empty() ? type : type + "." + field; }
};

// Ties a key, item id, scene name or path to the declaration it came from, so that report() can
// name the component and field behind a finding.
template <class T>
struct At {
    T what;
    Site site;
};

// One object of a scene with the parts its components play. Its components work together
// (the usarItem decides, the chest beside it opens), so the object is the puzzle: it needs
// what any of them needs, except keys one of them writes, which are its own state.
struct Puzzle {
    std::string scene, path;
    std::vector<std::string> types;                         // its components that declare a part
    std::vector<At<std::string>> writes, needsKeys, reads;  // reads: neither followed nor needed
    std::vector<At<int>> needsItems, givesItems;
    std::vector<At<std::string>> doors, shows;  // scene names; object paths
    std::vector<std::string> hiddenUnder;       // its object or ancestors, inactive in the scene
    bool helps = false;                         // the help panel sits here
    bool usable = false;
    bool part = false;  // takes part in the chain: drawn, and reported when never usable

    // Covers all the object's components at once, so during collection the answer is complete only
    // after the last of them has been added.
    bool writesKey(const std::string& k) const {
        for (auto& w : writes)
            if (w.what == k) return true;
        return false;
    }
};

// markPlay puts every scene at Outside and moves those joined to the start to NeverReached; solve
// then lifts the ones it gets to up to Reached. NeverReached is therefore only a provisional value
// until solve has run.
enum class SceneState { Reached, NeverReached, Outside };

// Two save keys, the place reached and the step still pending. The index only labels the rule in
// findings and in the picture.
struct HintRule {
    std::string reached, pending;
    int index = 0;
};

// The working state of one run. Several fields mean something only after the pass that fills them:
// state after markPlay and solve, keysSet, itemsHad and shown after solve, and Puzzle::part after
// markParts.
struct Chain {
    std::string start;
    std::vector<std::string> scenes;  // every scene, in the content's order
    std::set<std::string> broken;     // scenes that do not build
    std::map<std::string, SceneState> state;
    std::vector<Puzzle> puzzles;
    std::set<std::string> touched;  // keys some component writes, needs or reads
    std::set<std::string> keysSet;  // by a usable puzzle
    // Grows only, in solve(). Using an item does not take it away, so a single giver satisfies
    // every puzzle that needs the same id.
    std::set<int> itemsHad;
    std::set<std::pair<std::string, std::string>> shown;  // (scene, object path)
    std::map<int, std::string> itemNames;
    std::vector<HintRule> rules;  // when the content has the help panel
    std::vector<std::string> findings;

    // Asks whether a writer exists anywhere in the collected scenes, even one that can never be
    // used; keysSet tells whether a usable one does. Comparing the two separates "which no
    // component writes" from "which is never set" in the report.
    bool written(const std::string& k) const {
        for (auto& p : puzzles)
            if (p.writesKey(k)) return true;
        return false;
    }
    // The counterpart of written() for items: a giver exists somewhere, usable or not, while
    // itemsHad holds what was really obtained.
    bool given(int id) const {
        for (auto& p : puzzles)
            for (auto& g : p.givesItems)
                if (g.what == id) return true;
        return false;
    }
    // Id 7 named "Key" reads "item 7 (Key)"; with no entry in the table, or an empty name, it
    // reads just "item 7".
    std::string itemName(int id) const {
        auto it = itemNames.find(id);
        std::string n = "item " + std::to_string(id);
        return it == itemNames.end() || it->second.empty() ? n : n + " (" + it->second + ")";
    }
};

std::string sceneFile(const std::string& scene) {
    return "scenes/" + scene + ".json";
}

// The strings of a field's value: the string, or those of its list.
std::vector<std::string> stringsIn(const Json& v) {
    std::vector<std::string> out;
    auto take = [&](const Json& j) {
        // Empty strings are dropped, so a scene field left blank does not count as a door to a
        // scene with no name.
        if (j.is_string() && !j.get<std::string>().empty()) out.push_back(j.get<std::string>());
    };
    if (v.is_array())
        for (const Json& e : v) take(e);
    else
        take(v);
    return out;
}

// Takes a single id or a list, like stringsIn. Anything that is not an integer is passed over, so
// the null value of an unknown field gives an empty list.
std::vector<int> idsIn(const Json& v) {
    std::vector<int> out;
    auto take = [&](const Json& j) {
        if (j.is_number_integer()) out.push_back(j.get<int>());
    };
    if (v.is_array())
        for (const Json& e : v) take(e);
    else
        take(v);
    return out;
}

// The objects an object-reference field names, by path: {"ref": "A/B"} or a list of them.
std::vector<std::string> pathsIn(const Json& v) {
    std::vector<std::string> out;
    auto take = [&](const Json& j) {
        // The shape is tested before it is read, so a null reference or an entry without a text
        // "ref" adds nothing.
        if (j.is_object() && j.contains("ref") && j["ref"].is_string())
            out.push_back(j["ref"].get<std::string>());
    };
    if (v.is_array())
        for (const Json& e : v) take(e);
    else
        take(v);
    return out;
}

// What one component declares, added to its object's puzzle.
void collectComponent(const engine::Component& c, Puzzle& p, std::set<std::string>& touched) {
    bool declares = false;
    // Climbs from the concrete type through its bases so that inherited declarations count too.
    // The sites still carry the concrete type's name, which is the one the object has.
    for (const engine::TypeInfo* t = c.type(); t; t = t->baseInfo()) {
        // Reads the live component's field back as JSON. A field the type does not know gives
        // null, which the helpers above turn into no entries.
        auto value = [&](const std::string& field) -> Json {
            const engine::FieldInfo* f = t->field(field);
            return f ? f->write(c) : Json();
        };
        for (const engine::SaveKeyUse& use : t->saveKeys) {
            std::string key = use.key;
            // A use with a field takes its key from this component's value, so two components of
            // one type can name different keys; without a field the key is fixed by the type.
            if (!use.field.empty()) {
                Json v = value(use.field);
                key = v.is_string() ? v.get<std::string>() : "";
            }
            // An empty key means the field was left blank. A use that merely follows a key is left
            // out, yet one that follows and also writes stays in, because its write can unlock
            // other puzzles.
            if (key.empty() || (use.follows && !use.writes)) continue;
            Site site{c.type()->name, use.field};
            declares = true;
            touched.insert(key);
            if (use.writes) p.writes.push_back({key, site});
            // One use may both write and read, and then lands in two lists; collect() later
            // removes the read side as the object's own state. A read that is not a need goes to
            // `reads`, which never holds the puzzle back in solve().
            if (use.reads) (use.needs ? p.needsKeys : p.reads).push_back({key, site});
        }
        // A declared item is either needed or given, with no third case; a list field adds one
        // entry for each id in it.
        for (const engine::ItemUse& use : t->items)
            for (int id : idsIn(value(use.field))) {
                declares = true;
                (use.needs ? p.needsItems : p.givesItems)
                    .push_back({id, {c.type()->name, use.field}});
            }
        for (const std::string& field : t->shows)
            for (const std::string& path : pathsIn(value(field))) {
                declares = true;
                p.shows.push_back({path, {c.type()->name, field}});
            }
        // Doors need no declaration of their own: any field whose kind is SceneName makes one for
        // each name it holds.
        for (const engine::FieldInfo& f : t->fields)
            if (f.kind == engine::FieldKind::SceneName)
                for (const std::string& scene : stringsIn(f.write(c))) {
                    declares = true;
                    p.doors.push_back({scene, {c.type()->name, f.name}});
                }
    }
    // isA also accepts types derived from the help panel. Setting `declares` matters here, since
    // collect() throws away objects whose type list stays empty, and the hint rules are loaded
    // only if a panel survives.
    if (c.type()->isA(typeid(manejadorAyuda))) {
        p.helps = true;
        declares = true;
    }
    if (declares) p.types.push_back(c.type()->name);
}

// Every scene built detached, each object with a part in it as a puzzle.
void collect(engine::ContentLoader& loader, Chain& chain) {
    // A scene that fails to build contributes no puzzles; its name is kept so that report() can
    // say so instead of judging it as empty.
    auto broken = [&](const std::string& name) { chain.broken.insert(name); };
    forEachBuiltScene(
        loader, chain.scenes,
        [&](const std::string& name, engine::Runtime&, engine::Scene& scene) {
            for (auto& o : scene.objects()) {
                Puzzle p;
                p.scene = name;
                p.path = o->path();
                for (auto& c : o->components()) collectComponent(*c, p, chain.touched);
                if (p.types.empty()) continue;
                // Starts at the object itself and climbs to the root, inserting at the front, so
                // the outermost hidden object comes first. With A and A/B/C inactive, the puzzle
                // at A/B/C gets "A", then "A/B/C", and both must be shown before it can be used.
                for (const engine::Object* up = o.get(); up; up = up->parent())
                    if (!up->activeSelf()) p.hiddenUnder.insert(p.hiddenUnder.begin(), up->path());
                // Keys the object writes are its own state, not something it waits for.
                auto own = [&](const At<std::string>& k) { return p.writesKey(k.what); };
                // Has to wait until every component of the object has been collected, because the
                // one that writes a key may come after the one that needs it.
                std::erase_if(p.needsKeys, own);
                std::erase_if(p.reads, own);
                // The puzzle holds only strings, numbers and flags, no pointers into the scene, so
                // it stays valid once the scene and its runtime are gone.
                chain.puzzles.push_back(std::move(p));
            }
        },
        broken);
}

// The items' English names, from the game's own item table.
void readItemNames(engine::ContentLoader& loader, Chain& chain) {
    // A runtime just for this lookup, apart from those the scenes are built in. The names are
    // copied into the map before it ends.
    engine::Runtime rt;
    rt.setSceneSource(&loader);
    engine::Runtime::Scope here(rt);
    for (const ItemPtr& item : rt.service<BaseDatosItems>().todos())
        chain.itemNames[item->id] = item->nombreEN;
}

// The scenes joined to the start by doors, whichever way they lead and whatever they need:
// the play. The others (title, menus, intro, credits) are reached by the game's code.
void markPlay(Chain& chain) {
    std::map<std::string, std::set<std::string>> joined;
    for (const Puzzle& p : chain.puzzles)
        for (auto& d : p.doors) {
            // Each door is entered both ways, so a scene that can only be left towards the play
            // still belongs to it and is later reported as never reached rather than as outside.
            joined[p.scene].insert(d.what);
            joined[d.what].insert(p.scene);
        }
    for (const std::string& s : chain.scenes) chain.state[s] = SceneState::Outside;
    std::vector<std::string> todo{chain.start};
    while (!todo.empty()) {
        std::string s = todo.back();
        todo.pop_back();
        // Drops door targets that are not scenes of the content. A scene no longer at Outside was
        // visited before, which is what ends the walk when doors form a loop.
        if (!chain.state.count(s) || chain.state[s] != SceneState::Outside) continue;
        chain.state[s] = SceneState::NeverReached;
        for (const std::string& next : joined[s]) todo.push_back(next);
    }
}

// From the start with nothing set and nothing carried: a puzzle is usable once its scene is
// reached, what hides it is shown, and its items are had and its keys set; then it sets its
// keys, gives its items, shows its objects and opens its doors. Progress only grows: an item
// once had counts as had, and a reached scene as reachable again.
void solve(Chain& chain) {
    std::set<std::string> reached{chain.start};
    // Repeats whole passes because puzzles are stored in scene order, not in playing order. If a
    // lock needing item 3 is listed before the chest giving it, pass one uses only the chest, pass
    // two the lock, and pass three changes nothing and ends the loop. Each further pass needs a
    // newly usable puzzle, so it must finish.
    for (bool changed = true; changed;) {
        changed = false;
        for (Puzzle& p : chain.puzzles) {
            if (p.usable || !reached.count(p.scene)) continue;
            bool ok = true;
            // Each hidden object on the way up has to be shown, not just the nearest. The scene is
            // part of the entry because the same path can occur in two scenes.
            for (auto& h : p.hiddenUnder) ok = ok && chain.shown.count({p.scene, h});
            for (auto& i : p.needsItems) ok = ok && chain.itemsHad.count(i.what);
            for (auto& k : p.needsKeys) ok = ok && chain.keysSet.count(k.what);
            if (!ok) continue;
            // Set once and never taken back, so each puzzle applies its effects a single time; the
            // test at the top of the loop skips it from then on.
            p.usable = changed = true;
            for (auto& w : p.writes) chain.keysSet.insert(w.what);
            for (auto& g : p.givesItems) chain.itemsHad.insert(g.what);
            for (auto& s : p.shows) chain.shown.insert({p.scene, s.what});
            // A door to a name that is not a scene of the content opens nothing.
            for (auto& d : p.doors)
                if (chain.state.count(d.what)) reached.insert(d.what);
        }
    }
    // Only scenes the play got to change here; the others keep the NeverReached or Outside that
    // markPlay gave them.
    for (auto& [scene, state] : chain.state)
        if (reached.count(scene)) state = SceneState::Reached;
}

// Which puzzles take part: those that need or give items, need keys, lead somewhere, read a
// key no one writes, or write a key that another puzzle needs or a hint rule names; and those
// that show an object holding one of these.
void markParts(Chain& chain) {
    // Keys that matter to somebody: needed by a puzzle or named on either side of a hint rule. An
    // object's own keys were removed from its needs in collect(), so writing a key only for itself
    // does not make an object a part.
    std::set<std::string> wanted;
    for (const Puzzle& p : chain.puzzles)
        for (auto& k : p.needsKeys) wanted.insert(k.what);
    for (const HintRule& r : chain.rules) wanted.insert({r.reached, r.pending});
    for (Puzzle& p : chain.puzzles) {
        p.part = !p.needsItems.empty() || !p.givesItems.empty() || !p.needsKeys.empty() ||
                 !p.doors.empty();
        for (auto& w : p.writes) p.part = p.part || wanted.count(w.what);
        // Such a read blocks nothing, but report() passes over puzzles that are not parts, so
        // without this the finding about the unwritten key would be lost.
        for (auto& r : p.reads) p.part = p.part || !chain.written(r.what);
    }
    // Runs to a standstill because showing can be nested: if A shows B and B shows a chest holding
    // an item, B becomes a part through the chest, and A may do so only on a later pass, through
    // B.
    for (bool changed = true; changed;) {
        changed = false;
        for (Puzzle& p : chain.puzzles) {
            if (p.part) continue;
            for (auto& s : p.shows)
                for (const Puzzle& q : chain.puzzles)
                    if (q.part && q.scene == p.scene)
                        for (auto& h : q.hiddenUnder) p.part = p.part || h == s.what;
            changed = changed || p.part;
        }
    }
}

// Joins the declaring types with commas, for findings about the whole object and for node labels.
std::string typesOf(const Puzzle& p) {
    std::string out;
    for (auto& t : p.types) out += (out.empty() ? "" : ", ") + t;
    return out;
}

// Adds the findings scene by scene in the content's order, with the hint rules last. Each unmet
// condition gets its own line, so one puzzle can appear several times.
void report(Chain& chain) {
    auto& out = chain.findings;
    for (const std::string& scene : chain.scenes) {
        const std::string file = sceneFile(scene);
        // Nothing was collected from this scene, so any further line about it would rest on
        // missing data.
        if (chain.broken.count(scene)) {
            out.push_back(file +
                          ": does not build (refugio check names why); its puzzles are left out");
            continue;
        }
        const SceneState state = chain.state[scene];
        if (state == SceneState::NeverReached) {
            // Tells two causes apart. A usable door in a reached scene would have made solve()
            // reach this one, so any door found here must belong to a puzzle that is never usable;
            // if none is found, nothing in the reached part leads here at all.
            bool doorIn = false;
            for (const Puzzle& p : chain.puzzles)
                for (auto& d : p.doors)
                    doorIn =
                        doorIn || (d.what == scene && chain.state[p.scene] == SceneState::Reached);
            out.push_back(file + ": never reached: " +
                          (doorIn ? "the doors that lead here are never usable"
                                  : "no door of a reached scene leads here"));
        }
        if (state == SceneState::Outside) {
            // Scenes outside the chain are normal for menus and credits, so only puzzles that need
            // or give items or need keys raise a line; plain doors, writes and reads do not.
            bool work = false;
            for (const Puzzle& p : chain.puzzles)
                work = work ||
                       (p.scene == scene &&
                        (!p.needsItems.empty() || !p.givesItems.empty() || !p.needsKeys.empty()));
            if (work)
                out.push_back(file + ": outside the chain: no door joins it to the scenes of \"" +
                              chain.start + "\", yet it holds puzzles");
        }
        for (const Puzzle& p : chain.puzzles) {
            // Puzzles without a part are left out here, although solve() did follow them and their
            // effects count.
            if (p.scene != scene || !p.part) continue;
            const std::string at = file + ": " + p.path + ": ";
            // In a scene never reached, only what no progress can mend; the scene's own line
            // stands for the rest.
            const bool inPlay = state == SceneState::Reached && !p.usable;
            for (auto& h : p.hiddenUnder) {
                if (chain.shown.count({scene, h})) continue;
                // Showing works by path within one scene, so only components of this same scene
                // can be the shower; an equal path elsewhere does not count.
                bool shower = false;
                for (const Puzzle& q : chain.puzzles)
                    for (auto& s : q.shows) shower = shower || (q.scene == scene && s.what == h);
                if (!shower)
                    out.push_back(at + typesOf(p) + ": hidden under \"" + h +
                                  "\", which no component shows");
                else if (inPlay)
                    out.push_back(at + typesOf(p) + ": hidden under \"" + h +
                                  "\", shown only by components that are never usable");
            }
            for (auto& i : p.needsItems) {
                // An item obtained anywhere in the play is no obstacle, even if this puzzle stays
                // unusable for another reason; that other reason gets its own line.
                if (chain.itemsHad.count(i.what)) continue;
                if (!chain.given(i.what))
                    out.push_back(at + i.site.shown() + ": needs " + chain.itemName(i.what) +
                                  ", which no component gives");
                else if (inPlay)
                    out.push_back(at + i.site.shown() + ": needs " + chain.itemName(i.what) +
                                  ", which can never be had before it is needed");
            }
            for (auto& k : p.needsKeys) {
                // The same two steps as for items: no writer at all is reported in any scene
                // state, a writer that never becomes usable only where the play arrives.
                if (chain.keysSet.count(k.what)) continue;
                if (!chain.written(k.what))
                    out.push_back(at + k.site.shown() + ": needs save key \"" + k.what +
                                  "\", which no component writes");
                else if (inPlay)
                    out.push_back(at + k.site.shown() + ": needs save key \"" + k.what +
                                  "\", which is never set: what writes it is never usable");
            }
            // Reported even when the puzzle is usable, since solve() does not wait for these keys.
            for (auto& r : p.reads)
                if (!chain.written(r.what))
                    out.push_back(at + r.site.shown() + ": reads save key \"" + r.what +
                                  "\", which no component writes");
        }
    }
    // A rule whose place no component touches belongs to puzzles not built yet; it is drawn,
    // not reported, so that the chain of a partly built game can be whole.
    const Puzzle* help = nullptr;
    // The rules are one shared table, so their findings are placed at the first panel found rather
    // than repeated for each scene that has one.
    for (const Puzzle& p : chain.puzzles)
        if (p.helps && !help) help = &p;
    // Only the place key is judged. The pending key being unset is not a finding here, and a rule
    // is skipped when no component touches its place.
    for (const HintRule& r : chain.rules)
        if (help && chain.touched.count(r.reached) && !chain.keysSet.count(r.reached))
            out.push_back(sceneFile(help->scene) + ": " + help->path + ": manejadorAyuda: hint " +
                          std::to_string(r.index) + " (\"" + r.reached + "\" then \"" + r.pending +
                          "\"): \"" + r.reached + "\" is never set");
}

// ---------------------------------------------------------------- the picture

std::string dotText(const std::string& s) {
    // Makes a quoted DOT string. Quotes and backslashes are escaped so that a name can neither end
    // the string nor start an escape, and a real line break becomes \n, which Graphviz shows as a
    // new line in a label.
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out + "\"";
}

// For text inside an HTML-like label, where these characters would be read as markup; dotText does
// not cover that case.
std::string html(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out += c;
    }
    return out;
}

const char* const kRed = "#c0392b";

// Node ids carry a prefix for their kind: p: puzzle, s: scene, k: key, i: item, h: key of a hint
// not built yet. A scene and a save key with the same name thus remain two nodes.
std::string puzzleId(const Puzzle& p) {
    return dotText("p:" + p.scene + ":" + p.path);
}
std::string sceneId(const std::string& s) {
    return dotText("s:" + s);
}

// "Room/Desk/Drawer" is labelled "Drawer"; the full path goes in the node's tooltip.
std::string lastName(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Turns the solved chain into DOT text without changing it. Nodes come first, box by box, then the
// missing keys and items, then the edges, with hint edges held back to the end.
std::string draw(const Chain& chain) {
    std::ostringstream o;
    // The notebook is the same in every scene, a page for each note: drawn in each, its pages
    // would bury the game. The notes that take its pages are drawn; the notebook is not.
    std::set<const Puzzle*> notebook;
    for (const Puzzle& l : chain.puzzles) {
        if (std::find(l.types.begin(), l.types.end(), "manejadorLibreta") == l.types.end())
            continue;
        notebook.insert(&l);
        // Takes in what the notebook shows and everything below it. The added slash keeps the
        // match to whole names: "Book" covers "Book/Page1" but not "Book2".
        for (const Puzzle& q : chain.puzzles)
            for (auto& s : l.shows)
                if (q.scene == l.scene && (q.path == s.what || q.path.rfind(s.what + "/", 0) == 0))
                    notebook.insert(&q);
    }
    // Affects the picture only: report() goes by `part` alone, so trouble in a notebook page is
    // still printed.
    auto drawn = [&](const Puzzle& p) { return p.part && !notebook.count(&p); };
    o << "digraph chain {\n"
         "  graph [rankdir=LR, compound=true, fontname=\"DejaVu Sans\", fontsize=12, "
         "nodesep=0.25, ranksep=0.5, labelloc=b, label="
      << dotText("Refugio: the chain from \"" + chain.start +
                 "\". Blue: save key written, then needed. Brown: item given, then needed. Grey "
                 "dotted: shows what it hides. Green: door. Dashed: hint rule, place reached "
                 "then step pending. Red: never usable, never reached, never written, never had.")
      << "];\n"
         "  node [fontname=\"DejaVu Sans\", fontsize=10, shape=box, style=\"rounded,filled\", "
         "fillcolor=\"#f6f1e7\", color=\"#6b5d4f\"];\n"
         "  edge [fontname=\"DejaVu Sans\", fontsize=9, color=\"#6b5d4f\"];\n";

    // A scene outside the chain with nothing to draw still needs its box when a drawn door leads
    // into it; otherwise that edge would point to a node without a label or colour.
    std::set<std::string> doorTargets;
    for (const Puzzle& p : chain.puzzles)
        if (drawn(p))
            for (auto& d : p.doors) doorTargets.insert(d.what);
    int cluster = 0;
    for (const std::string& scene : chain.scenes) {
        const SceneState state = chain.state.at(scene);
        bool any = false;
        for (const Puzzle& p : chain.puzzles) any = any || (drawn(p) && p.scene == scene);
        // Scenes of the play get a box even when empty, so a gap in the chain remains visible.
        if (!any && state == SceneState::Outside && !doorTargets.count(scene)) continue;
        std::string label = scene;
        std::string colour = "#6b5d4f";
        if (scene == chain.start) label += " (start)";
        if (state == SceneState::NeverReached) {
            label += ": never reached";
            colour = kRed;
        }
        if (state == SceneState::Outside) {
            label += ": outside the chain";
            colour = "#9a9a9a";
        }
        // Graphviz draws a box only around subgraphs whose name begins with "cluster". The counter
        // keeps the names distinct and runs on into the box of unbuilt hints. The scene's own node
        // inside is where door edges arrive.
        o << "  subgraph cluster_" << cluster++ << " {\n    label=" << dotText(label)
          << "; style=rounded; color=" << dotText(colour) << "; fontcolor=" << dotText(colour)
          << ";\n    " << sceneId(scene) << " [label=" << dotText(scene)
          << ", shape=cds, fillcolor=\"#dfe9d6\"];\n";
        for (const Puzzle& p : chain.puzzles) {
            if (!drawn(p) || p.scene != scene) continue;
            o << "    " << puzzleId(p)
              << " [label=" << dotText(lastName(p.path) + "\n" + typesOf(p))
              << ", tooltip=" << dotText(p.path);
            // Tested before usability: solve() does not get to these scenes, so their puzzles
            // would otherwise all turn red as if they were broken.
            if (state == SceneState::Outside)
                o << ", color=\"#9a9a9a\", fontcolor=\"#6a6a6a\"";
            else if (!p.usable)
                o << ", color=" << dotText(kRed) << ", fontcolor=" << dotText(kRed)
                  << ", fillcolor=\"#fbe3e0\"";
            o << "];\n";
        }
        o << "  }\n";
    }

    // Keys and items that no component writes or gives, as nodes of their own.
    std::set<std::string> missingKeys;
    std::set<int> missingItems;
    for (const Puzzle& p : chain.puzzles) {
        if (!drawn(p)) continue;
        for (auto& k : p.needsKeys)
            if (!chain.written(k.what)) missingKeys.insert(k.what);
        for (auto& r : p.reads)
            if (!chain.written(r.what)) missingKeys.insert(r.what);
        for (auto& i : p.needsItems)
            if (!chain.given(i.what)) missingItems.insert(i.what);
    }
    for (const HintRule& r : chain.rules)
        for (const std::string& k : {r.reached, r.pending})
            if (chain.touched.count(k) && !chain.written(k)) missingKeys.insert(k);
    for (const std::string& k : missingKeys)
        o << "  " << dotText("k:" + k)
          << " [label=" << dotText("save key \"" + k + "\"\nnever written")
          << ", shape=note, style=\"filled,dashed\", fillcolor=\"#fbe3e0\", color=" << dotText(kRed)
          << ", fontcolor=" << dotText(kRed) << "];\n";
    for (int id : missingItems)
        o << "  " << dotText("i:" + std::to_string(id))
          << " [label=" << dotText(chain.itemName(id) + "\ngiven by no component")
          << ", shape=note, style=\"filled,dashed\", fillcolor=\"#fbe3e0\", color=" << dotText(kRed)
          << ", fontcolor=" << dotText(kRed) << "];\n";

    for (const Puzzle& p : chain.puzzles) {
        if (!drawn(p)) continue;
        for (auto& k : p.needsKeys) {
            bool writer = false;
            // Every drawn writer gets an edge, since any of them can set the key. Blue or red
            // depends on the key having been set by somebody, not on this particular writer being
            // usable.
            for (const Puzzle& w : chain.puzzles)
                if (&w != &p && w.writesKey(k.what)) {
                    if (!drawn(w)) continue;
                    writer = true;
                    o << "  " << puzzleId(w) << " -> " << puzzleId(p)
                      << " [label=" << dotText(k.what)
                      << ", color=" << dotText(chain.keysSet.count(k.what) ? "#2b5c8a" : kRed)
                      << ", fontcolor=\"#2b5c8a\"];\n";
                }
            if (!writer)
                o << "  " << dotText("k:" + k.what) << " -> " << puzzleId(p)
                  << " [label=" << dotText(k.what) << ", color=" << dotText(kRed)
                  << ", fontcolor=" << dotText(kRed) << "];\n";
        }
        for (auto& r : p.reads)
            if (!chain.written(r.what))
                o << "  " << dotText("k:" + r.what) << " -> " << puzzleId(p)
                  << " [label=" << dotText(r.what + " (read)")
                  << ", style=dotted, color=" << dotText(kRed) << ", fontcolor=" << dotText(kRed)
                  << "];\n";
        for (auto& i : p.needsItems) {
            // Decides the colour and the label of all edges for this item: a giver exists but was
            // never usable in time, so the edge is red and says "never had first".
            const bool had = chain.itemsHad.count(i.what);
            std::string name = chain.itemName(i.what) + (had ? "" : "\nnever had first");
            bool giver = false;
            for (const Puzzle& g : chain.puzzles)
                for (auto& gi : g.givesItems)
                    if (gi.what == i.what) {
                        giver = true;
                        o << "  " << puzzleId(g) << " -> " << puzzleId(p)
                          << " [label=" << dotText(name)
                          << ", penwidth=2, color=" << dotText(had ? "#a0522d" : kRed)
                          << ", fontcolor=" << dotText(had ? "#a0522d" : kRed) << "];\n";
                    }
            if (!giver)
                o << "  " << dotText("i:" + std::to_string(i.what)) << " -> " << puzzleId(p)
                  << " [penwidth=2, color=" << dotText(kRed) << "];\n";
        }
        // Matches on every hidden level of the target. One shown object that hides three drawn
        // puzzles therefore yields three edges.
        for (auto& s : p.shows)
            for (const Puzzle& q : chain.puzzles)
                if (drawn(q) && q.scene == p.scene)
                    for (auto& h : q.hiddenUnder)
                        if (h == s.what)
                            o << "  " << puzzleId(p) << " -> " << puzzleId(q)
                              << " [label=\"shows\", style=dotted, color=\"#8a8a8a\", "
                                 "fontcolor=\"#8a8a8a\"];\n";
        for (auto& d : p.doors)
            if (chain.state.count(d.what))
                o << "  " << puzzleId(p) << " -> " << sceneId(d.what) << " [penwidth=2, color="
                  << dotText(p.usable                                         ? "#3a7d44"
                             : chain.state.at(p.scene) == SceneState::Outside ? "#9a9a9a"
                                                                              : kRed)
                  << "];\n";
    }

    // Hint rules: from what sets the place reached to what does the step still pending. A key
    // no component touches stands for a puzzle not built yet.
    std::vector<const HintRule*> unbuilt;
    std::set<std::string> unbuiltKeys;
    // Gives the node ids standing for a key: one h: node if nothing touches it, one k: node if it
    // is touched but not written, else each puzzle that writes it. It also records h: keys in
    // unbuiltKeys, so it has to run before their box is written.
    auto ends = [&](const std::string& k) {
        std::vector<std::string> ids;
        if (!chain.touched.count(k)) {
            unbuiltKeys.insert(k);
            ids.push_back(dotText("h:" + k));
        } else if (!chain.written(k)) {
            ids.push_back(dotText("k:" + k));
        } else {
            for (const Puzzle& p : chain.puzzles)
                if (p.writesKey(k)) ids.push_back(puzzleId(p));
        }
        return ids;
    };
    // Hint edges are buffered because building them finds out which h: nodes are needed, and those
    // nodes must be written into their box first.
    std::ostringstream hints;
    for (const HintRule& r : chain.rules) {
        // With both ends unbuilt there is nothing to connect, so the rule becomes a line in the
        // table below instead of an edge.
        if (!chain.touched.count(r.reached) && !chain.touched.count(r.pending)) {
            unbuilt.push_back(&r);
            continue;
        }
        // Purple where the hint can show, red where its place is never reached, grey where
        // that place is not built yet.
        const char* colour = chain.keysSet.count(r.reached)   ? "#7a4f9a"
                             : chain.touched.count(r.reached) ? kRed
                                                              : "#9a9a9a";
        // Joins every source to every target: a place key with two writers and a pending key with
        // three gives six edges for one rule.
        for (const std::string& from : ends(r.reached))
            for (const std::string& to : ends(r.pending))
                hints << "  " << from << " -> " << to
                      << " [label=" << dotText("hint " + std::to_string(r.index))
                      << ", style=dashed, constraint=false, color=" << dotText(colour)
                      << ", fontcolor=" << dotText(colour) << "];\n";
    }
    if (!unbuilt.empty() || !unbuiltKeys.empty()) {
        o << "  subgraph cluster_" << cluster++
          << " {\n    label=\"hint rules of puzzles not built yet\"; style=\"rounded,dashed\"; "
             "color=\"#9a9a9a\"; fontcolor=\"#6a6a6a\";\n";
        for (const std::string& k : unbuiltKeys)
            o << "    " << dotText("h:" + k) << " [label=" << dotText(k)
              << ", shape=note, style=dashed, color=\"#9a9a9a\", fontcolor=\"#6a6a6a\"];\n";
        if (!unbuilt.empty()) {
            constexpr size_t kColumns = 3;
            o << "    \"hints:unbuilt\" [shape=plaintext, style=\"\", label=<<table border=\"0\" "
                 "cellspacing=\"0\" cellpadding=\"2\">";
            // Fills rows of three: seven rules give rows of 3, 3 and 1. The row is closed after
            // the third cell or after the last rule, so a short row ends properly too.
            for (size_t i = 0; i < unbuilt.size(); ++i) {
                if (i % kColumns == 0) o << "<tr>";
                o << "<td align=\"left\"><font color=\"#6a6a6a\">" << unbuilt[i]->index << ": "
                  << html(unbuilt[i]->reached) << " → " << html(unbuilt[i]->pending)
                  << "</font></td>";
                if (i % kColumns == kColumns - 1 || i + 1 == unbuilt.size()) o << "</tr>";
            }
            o << "</table>>];\n";
        }
        o << "  }\n";
    }
    // Written after all boxes, so each h: node already sits in its own box when an edge first
    // mentions it.
    o << hints.str() << "}\n";
    return o.str();
}

// ---------------------------------------------------------------- Graphviz

// A program on the PATH by its name; empty entries (the current folder) are not searched.
std::optional<fs::path> onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    if (!path) return std::nullopt;
    std::string_view rest(path);
    while (true) {
        const size_t colon = rest.find(':');
        // Without a colon left, find() gives npos and substr takes the whole rest.
        // "/usr/bin::/bin" yields "/usr/bin", an empty entry that is skipped, and "/bin".
        const std::string_view dir = rest.substr(0, colon);
        if (!dir.empty()) {
            fs::path candidate = fs::path(std::string(dir)) / program;
            std::error_code ec;
            // A folder of the same name or a file without execute permission is passed over and
            // the search goes on. The error_code form keeps an unreadable entry from throwing.
            if (fs::is_regular_file(candidate, ec) && access(candidate.c_str(), X_OK) == 0)
                return candidate;
        }
        if (colon == std::string_view::npos) return std::nullopt;
        rest.remove_prefix(colon + 1);
    }
}

// Has Graphviz's dot draw `graph` into `file` in `format` ("svg", "png"); "" when done, else
// why not. dot runs as a child with its own argument vector, its input a temporary file.
std::string runDot(const std::string& graph, const std::string& format, const fs::path& file) {
    const std::optional<fs::path> dot = onPath("dot");
    if (!dot) return "Graphviz's dot is not on the PATH (Debian package graphviz)";
    std::error_code ec;
    // The process id and the format in the name keep two runs at once, or the SVG and PNG of one
    // run, from sharing an input file.
    const fs::path input = fs::temp_directory_path(ec) /
                           ("refugio-chain-" + std::to_string(getpid()) + "." + format + ".dot");
    {
        // The inner block ends the stream's life before dot starts, which flushes and closes the
        // file so that the child can read all of it.
        std::ofstream in(input, std::ios::binary);
        in << graph;
        if (!in.good()) return "cannot write the temporary file " + input.string();
    }
    std::vector<std::string> args{dot->string(), "-T" + format, "-o", file.string(),
                                  input.string()};
    // These pointers lead into the strings of `args`, which must therefore neither grow nor change
    // until the child has been spawned. The closing null pointer marks the end of the list.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // No shell takes part, so spaces or quotes in a path need no escaping. posix_spawn returns its
    // error number directly, which is why strerror gets `spawned` and not errno.
    const int spawned = posix_spawn(&pid, dot->c_str(), nullptr, nullptr, argv.data(), environ);
    std::string why;
    if (spawned != 0) {
        why = "cannot start " + dot->string() + ": " + std::strerror(spawned);
    } else {
        int status = 0;
        // A signal can interrupt the wait before dot has ended; then it is simply taken up again.
        // Waiting also collects the child, so no zombie remains.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        // The exit status has a meaning only if the child ended by itself, hence the order of the
        // tests; a child ended by a signal is described as killed.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            why = "dot failed" + (WIFEXITED(status)
                                      ? " with exit status " + std::to_string(WEXITSTATUS(status))
                                      : std::string(" (killed)"));
    }
    // Reached whether dot worked, failed or could not start. Failing to delete the file does not
    // change the result.
    fs::remove(input, ec);
    return why;
}

// Why `content` cannot be followed ("" when it can): missing, not a folder, or no scenes.
std::string notContent(const fs::path& content) {
    // Tested from the outside in, so the message names the first obstacle. The error_code forms
    // turn a failed lookup into an answer instead of an exception.
    std::error_code ec;
    const std::string shown = "\"" + content.string() + "\"";
    if (!fs::exists(content, ec)) return "no content folder at " + shown;
    if (!fs::is_directory(content, ec)) return shown + " is not a folder";
    if (engine::content::JsonFiles(content).list("scenes", true).empty())
        return shown + " holds no scenes";
    return "";
}

}  // namespace

// Returns 0 when the chain has no findings, 1 when it has some, and 2 when it could not be
// followed or a requested file could not be made. Findings go to `out`, failures to `err`.
int chainContent(const fs::path& content, const ChainOptions& options, std::ostream& out,
                 std::ostream& err) {
    if (std::string why = notContent(content); !why.empty()) {
        err << "refugio chain: " << why << "\n";
        return 2;
    }
    engine::ContentLoader loader(content);
    Chain chain;
    chain.start = options.start.empty() ? manejadorMenu::kPrimeraEscena : options.start;
    // Checked before any pass runs, because markPlay and solve both begin from this scene.
    if (!loader.has(chain.start)) {
        err << "refugio chain: no scene \"" << chain.start << "\" to start from\n";
        return 2;
    }
    chain.scenes = loader.sceneNames();
    readItemNames(loader, chain);
    collect(loader, chain);
    // Without a help panel in any scene the hint rules stay empty, so they neither make puzzles
    // parts nor appear in the report and the picture.
    bool helped = false;
    for (const Puzzle& p : chain.puzzles) helped = helped || p.helps;
    if (helped)
        for (const auto& r : manejadorAyuda::kReglas)
            chain.rules.push_back({r.alcanzado, r.pendiente, r.indice});
    // The order is fixed: markPlay needs the collected doors, solve upgrades the states it sets,
    // markParts needs the hint rules loaded above, and report needs the results of all three.
    markPlay(chain);
    solve(chain);
    markParts(chain);
    report(chain);
    // Printed before anything is drawn, so the findings are there even when writing a picture then
    // fails with 2.
    for (const std::string& f : chain.findings) out << f << "\n";

    const std::string graph = draw(chain);
    if (!options.dot.empty()) {
        std::ofstream file(options.dot, std::ios::binary);
        file << graph;
        if (!file.good()) {
            err << "refugio chain: cannot write " << options.dot.string() << "\n";
            return 2;
        }
    }
    // Both formats come from the same DOT text, and an empty path means that the picture was not
    // asked for. The first failure ends the run, so a failed SVG leaves the PNG undrawn.
    for (const auto& [file, format] :
         {std::pair{options.svg, "svg"}, std::pair{options.png, "png"}}) {
        if (file.empty()) continue;
        std::string why = runDot(graph, format, file);
        if (!why.empty()) {
            // Graphviz's ranking gives up on some layouts of unranked edges that cross scene
            // boxes ("trouble in init_rank"); with the hint edges ranked like the others the
            // same graph lays out.
            std::string ranked = graph;
            // Searches again from the start after each removal until no copy is left. `graph`
            // itself stays as it was, so the next format again tries the unranked layout first.
            for (size_t at; (at = ranked.find(", constraint=false")) != std::string::npos;)
                ranked.erase(at, std::string(", constraint=false").size());
            // Success clears the first error. If the second attempt fails as well, the message of
            // the first is the one shown.
            if (runDot(ranked, format, file).empty()) why.clear();
        }
        if (!why.empty()) {
            err << "refugio chain: cannot draw " << file.string() << ": " << why << "\n";
            return 2;
        }
    }
    return chain.findings.empty() ? 0 : 1;
}

}  // namespace refugio
