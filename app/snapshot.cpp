#include "app/snapshot.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "app/probes.h"
#include "engine/content/content_loader.h"
#include "engine/core/file_write.h"
#include "engine/core/json_text.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/store/store.h"
#include "engine/tween/tweens.h"
#include "engine/ui/graphic.h"
#include "game/exploration/Halar.h"
#include "game/exploration/PuertaIzquierdaCredenza.h"
#include "game/exploration/fijarNodo.h"
#include "game/exploration/puertaDerechaCredenza.h"
#include "game/exploration/rotarEspecial.h"
#include "game/inventory/inventario.h"
#include "game/inventory/itemEnMano.h"
#include "game/messages/manejadorLibreta.h"

namespace refugio {

using engine::Json;
using engine::Object;

namespace {

Json vec(const engine::Vec3& v) {
    return Json::array({v.x, v.y, v.z});
}
Json colour(const engine::Color& c) {
    return Json::array({c.r, c.g, c.b, c.a});
}

// Keys of the store that a new program run sets by itself on its way to continuing, so that
// the run after a cut may differ from the run before it there. Only the language: a segment
// played in another language than the last picks it on the options screen, as a player would.
const std::set<std::string>& keysANewRunSets() {
    static const std::set<std::string> keys = {"IdiomaActual"};
    return keys;
}

// What a player can see and use of one object. Placements are local, as the scene and the
// restoring components set them.
Json objectState(Object& o) {
    // The tag too: "Halable" is what lets a drawer that was unlocked be pulled open.
    Json s = {{"active", o.activeSelf()},
              {"shown", o.activeInHierarchy()},
              {"tag", o.tag()},
              {"localPosition", vec(o.localPosition())},
              {"localRotation", vec(o.localEulerAngles())},
              {"localScale", vec(o.localScale())}};
    // Every component's switch, a second one of a kind numbered: a collider switched off is a
    // thing that no longer takes clicks, a renderer switched off one no longer seen.
    Json enabled = Json::object();
    std::map<std::string, int> seen;
    for (auto& c : o.components()) {
        std::string name = c->typeName();
        if (int n = ++seen[name]; n > 1) name += "#" + std::to_string(n);
        enabled[name] = c->enabled();
    }
    s["enabled"] = enabled;
    if (auto t = textOf(o)) s["text"] = *t;
    if (auto* g = o.getComponent<engine::Graphic>()) s["colour"] = colour(g->color);
    if (auto* i = o.getComponent<engine::Image>()) s["picture"] = i->sprite;
    if (auto* t = o.getComponent<engine::TextMesh>()) s["colour"] = colour(t->color);
    if (auto* r = o.getComponent<engine::MeshRenderer>(); r && r->sharedMaterial()) {
        const engine::Material& m = *r->sharedMaterial();
        s["material"] = baseMaterialName(m.name);
        s["colour"] = colour(m.color);
        s["picture"] = m.texture;
        s["emission"] = m.emission ? colour(m.emissionColor) : Json(false);
    }
    if (auto* l = o.getComponent<engine::Light>()) {
        s["light"] = colour(l->color);
        s["intensity"] = l->intensity;
    }
    return s;
}

using Paths = std::map<const Object*, std::string>;

// Paths as the runner's scripts write them; a second sibling of the same name gets "#2".
void walk(Object& o, const std::string& parentPath, Json& objects, Paths& paths) {
    std::map<std::string, int> seen;
    for (Object* k : o.children()) {
        if (k->destroying()) continue;
        std::string path = parentPath + "/" + k->name();
        if (int n = ++seen[k->name()]; n > 1) path += "#" + std::to_string(n);
        objects[path] = objectState(*k);
        paths[k] = path;
        walk(*k, path, objects, paths);
    }
}

// Marks `fields` of `o` ("*": all of them) as not compared.
void leaveOut(Json& objects, const Paths& paths, const Object* o,
              std::initializer_list<const char*> fields) {
    auto it = o ? paths.find(o) : paths.end();
    if (it == paths.end()) return;
    Json& list = objects[it->second]["notCompared"];
    for (const char* f : fields)
        if (std::find(list.begin(), list.end(), f) == list.end()) list.push_back(f);
}

void leaveOutTree(Json& objects, const Paths& paths, const Object* o) {
    if (!o) return;
    leaveOut(objects, paths, o, {"*"});
    for (const Object* k : o->children()) leaveOutTree(objects, paths, k);
}

void markTree(Json& objects, const Paths& paths, const Object* o) {
    if (!o) return;
    if (auto it = paths.find(o); it != paths.end()) objects[it->second]["inView"] = true;
    for (const Object* k : o->children()) markTree(objects, paths, k);
}

template <class C>
const Object* objectOf(const engine::Ref<C>& r) {
    return r ? &r->object() : nullptr;
}

// What a new program run sets anew by design, however the last run left it; each part
// named, and only the fields it changes.
void leaveOutWhatANewRunResets(engine::Runtime& rt, Json& objects, const Paths& paths) {
    rt.forEachObject([&](Object& o) {
        if (o.scene() != rt.activeScene()) return;
        // The inventory bar starts shut and the hand empty: whether the last run left the bar
        // open is not progress (the items in its slots are, and are compared).
        if (auto* inv = o.getComponent<inventario>()) {
            leaveOut(objects, paths, objectOf(inv->panelInventario), {"localPosition"});
            leaveOut(objects, paths, objectOf(inv->boton), {"localRotation"});
            leaveOut(objects, paths, objectOf(inv->nombre), {"text", "colour"});
            leaveOut(objects, paths, objectOf(inv->MarcoNombre), {"colour"});
        }
        // The item in hand follows the pointer.
        if (o.getComponent<itemEnMano>()) leaveOutTree(objects, paths, &o);
        // The notebook opens on its first page in a new scene: the current page is not saved.
        if (auto* lib = o.getComponent<manejadorLibreta>())
            for (auto& page : lib->paginas) leaveOut(objects, paths, page.get(), {"active"});
        // Drawers, hinged doors and the sideboard's doors save nothing and start closed at
        // every scene load; a drawer's contents show only while it is open.
        if (auto* drawer = o.getComponent<Halar>()) {
            leaveOut(objects, paths, &o, {"localPosition"});
            for (auto& thing : drawer->contenido) leaveOut(objects, paths, thing.get(), {"active"});
        }
        if (o.getComponent<rotarEspecial>() || o.getComponent<puertaDerechaCredenza>() ||
            o.getComponent<PuertaIzquierdaCredenza>())
            leaveOut(objects, paths, &o, {"localPosition", "localRotation"});
        // Taken once the scene has settled, a tween still running on an object loops for as
        // long as it lives (a disc spinning on its player): a new run is elsewhere in the loop.
        if (rt.service<engine::Tweens>().count(o) > 0)
            leaveOut(objects, paths, &o, {"localPosition", "localRotation", "localScale"});
        // A view's on-screen controls are hidden until the view is entered, and then shown as
        // they are: hidden, they are compared all the same.
        if (auto* view = o.getComponent<fijarNodo>())
            markTree(objects, paths, view->controles.get());
    });
}

}  // namespace

Json takeSnapshot(engine::Runtime& rt, const engine::Store& store, const std::string& language) {
    Json objects = Json::object();
    engine::Scene* scene = rt.activeScene();
    if (scene) {
        std::map<std::string, int> seen;
        Paths paths;
        for (Object* root : scene->roots()) {
            if (root->destroying()) continue;
            std::string path = root->name();
            if (int n = ++seen[root->name()]; n > 1) path += "#" + std::to_string(n);
            objects[path] = objectState(*root);
            paths[root] = path;
            walk(*root, path, objects, paths);
        }
        leaveOutWhatANewRunResets(rt, objects, paths);
    }
    Json keys = Json::object();
    for (const std::string& k : store.keys())
        if (auto v = store.get(k); v && !keysANewRunSets().count(k))
            keys[k] = {{"type", storeTypeName(*v)}, {"value", storeValueJson(*v)}};
    // The items carried, in their order; not the one in hand, which a new run never has.
    Json inventory = nullptr;
    if (auto ids = inventoryIds(rt)) inventory = {{"items", *ids}};
    return {{"format", kSnapshotFormat},
            {"scene", scene ? scene->name() : ""},
            {"language", language},
            {"inventory", inventory},
            {"store", keys},
            {"objects", objects}};
}

// ---------------------------------------------------------------- translations

Translations::Translations(engine::ContentLoader& content, engine::Runtime& rt) {
    static const char* kLanguages[] = {"ES", "EN", "IT", "FR", "DE"};
    // The text tables, one file a language, each text under the same id.
    std::map<std::string, std::vector<std::pair<std::string, std::string>>> byId;
    for (const char* lang : kLanguages) {
        auto table = content.json(std::string("texts/") + lang + ".json");
        if (!table || !table->is_object()) continue;
        for (auto& [id, v] : table->items())
            if (v.is_string()) byId[id].emplace_back(lang, v.get<std::string>());
    }
    for (auto& [id, strings] : byId) add(strings);
    // The items' names, "nombreES" and so on.
    if (auto items = content.json("items.json"); items && items->is_array())
        for (const Json& item : *items) {
            std::vector<std::pair<std::string, std::string>> names;
            for (const char* lang : kLanguages)
                if (auto it = item.find(std::string("nombre") + lang);
                    it != item.end() && it->is_string())
                    names.emplace_back(lang, it->get<std::string>());
            add(names);
        }
    // The texts the scene sets inline on its components, the five strings of a text field.
    rt.forEachObject([&](Object& o) {
        for (auto& c : o.components()) {
            const engine::TypeInfo* t = c->type();
            if (!t) continue;
            for (const engine::FieldInfo* f : t->allFields()) {
                if (f->typeName != "text") continue;
                Json j = f->write(*c);
                if (!j.is_object()) continue;
                std::vector<std::pair<std::string, std::string>> strings;
                for (auto& [lang, v] : j.items())
                    if (v.is_string()) strings.emplace_back(lang, v.get<std::string>());
                add(strings);
            }
        }
    });
}

void Translations::add(const std::vector<std::pair<std::string, std::string>>& byLanguage) {
    if (!byLanguage.empty()) texts_.push_back(byLanguage);
}

std::vector<std::string> Translations::of(const std::string& text, const std::string& from,
                                          const std::string& to) const {
    std::set<std::string> out;
    for (const auto& strings : texts_) {
        bool matches = false;
        for (auto& [lang, s] : strings) matches = matches || (lang == from && s == text);
        if (!matches) continue;
        for (auto& [lang, s] : strings)
            if (lang == to) out.insert(s);
    }
    return {out.begin(), out.end()};
}

// ---------------------------------------------------------------- comparing

namespace {

bool numbersNear(const Json& a, const Json& b, double tolerance) {
    if (!a.is_array() || !b.is_array() || a.size() != b.size()) return a == b;
    for (size_t i = 0; i < a.size(); ++i) {
        if (!a[i].is_number() || !b[i].is_number()) return false;
        if (std::abs(a[i].get<double>() - b[i].get<double>()) > tolerance) return false;
    }
    return true;
}

// Two rotations given as Euler angles are the same when the turn from one to the other is
// small: Euler angles themselves may differ for one orientation (0 180 0 and 180 0 180).
bool rotationsNear(const Json& a, const Json& b, double degrees) {
    auto quat = [](const Json& e) {
        return engine::quatFromEuler({e[0].get<float>(), e[1].get<float>(), e[2].get<float>()});
    };
    if (!a.is_array() || !b.is_array() || a.size() != 3 || b.size() != 3) return a == b;
    float d = std::min(1.0f, std::abs(glm::dot(quat(a), quat(b))));
    return glm::degrees(2 * std::acos(d)) <= degrees;
}

struct Comparison {
    const Translations& translations;
    const SnapshotTolerances& tol;
    std::string fromLanguage, toLanguage;
    std::vector<SnapshotDifference> out;

    void differ(const std::string& path, const std::string& what, const Json& wanted,
                const Json& found) {
        out.push_back({path, what, wanted, found});
    }

    // In another language a localized text must show as its translation (the same string
    // left standing is a label that was not picked again); any other text as it was.
    void text(const std::string& path, const Json& wanted, const Json& found) {
        if (wanted.is_string() && found.is_string() && fromLanguage != toLanguage) {
            auto there = translations.of(wanted.get<std::string>(), fromLanguage, toLanguage);
            for (const std::string& s : there)
                if (s == found.get<std::string>()) return;
            if (!there.empty()) {
                differ(path, "text", there.size() == 1 ? Json(there[0]) : Json(there), found);
                return;
            }
        }
        if (wanted != found) differ(path, "text", wanted, found);
    }

    void object(const std::string& path, const Json& w, const Json& f) {
        std::set<std::string> skip;
        for (const Json* side : {&w, &f})
            if (auto it = side->find("notCompared"); it != side->end() && it->is_array())
                for (const Json& k : *it) skip.insert(k.get<std::string>());
        if (skip.count("*")) return;
        skip.insert({"notCompared", "shown", "inView"});
        // An object not shown in either run (itself or a parent switched off) is neither seen
        // nor clicked: where it stands and what its components show is set again by whatever
        // shows it (a key that turned in its lock and went, a taken item, the keypad of a
        // solved panel). Only its own switch is compared; a view's controls are compared whole.
        if (!w.value("shown", true) && !f.value("shown", true) && !w.value("inView", false)) {
            if (!skip.count("active") && w.value("active", true) != f.value("active", true))
                differ(path, "active", w.value("active", true), f.value("active", true));
            return;
        }
        // Words drawn fully transparent are not read (a message panel that has faded).
        auto alpha = [](const Json& side) {
            auto c = side.find("colour");
            return c != side.end() && c->is_array() && c->size() == 4 ? (*c)[3].get<double>() : 1.0;
        };
        if (alpha(w) <= tol.colour && alpha(f) <= tol.colour) skip.insert("text");
        // The player's camera comes back from a view by an easing that only nears its place.
        bool camera = w.contains("enabled") && w["enabled"].contains("Camera");
        double position = camera ? tol.cameraPosition : tol.position;
        double degrees = camera ? tol.cameraDegrees : tol.degrees;
        for (auto& [key, want] : w.items()) {
            if (skip.count(key)) continue;
            auto it = f.find(key);
            Json got = it == f.end() ? Json(nullptr) : *it;
            if (key == "enabled") {
                for (auto& [type, on] : want.items()) {
                    auto c = got.is_object() ? got.find(type) : got.end();
                    Json now = got.is_object() && c != got.end() ? *c : Json("absent");
                    if (now != on) differ(path, "enabled " + type, on, now);
                }
                if (got.is_object())
                    for (auto& [type, on] : got.items())
                        if (!want.contains(type)) differ(path, "enabled " + type, "absent", on);
            } else if (key == "text") {
                text(path, want, got);
            } else if (key == "localPosition") {
                if (!numbersNear(want, got, position)) differ(path, key, want, got);
            } else if (key == "localScale") {
                if (!numbersNear(want, got, tol.scale)) differ(path, key, want, got);
            } else if (key == "localRotation") {
                if (!rotationsNear(want, got, degrees)) differ(path, key, want, got);
            } else if (key == "colour" || key == "light" || key == "emission") {
                if (!numbersNear(want, got, tol.colour)) differ(path, key, want, got);
            } else if (key == "intensity") {
                if (!got.is_number() || std::abs(want.get<double>() - got.get<double>()) > 1e-3)
                    differ(path, key, want, got);
            } else if (want != got) {
                differ(path, key, want, got);
            }
        }
        for (auto& [key, got] : f.items())
            if (!skip.count(key) && !w.contains(key)) differ(path, key, nullptr, got);
    }
};

}  // namespace

std::vector<SnapshotDifference> compareSnapshots(const Json& wanted, const Json& found,
                                                 const Translations& translations,
                                                 const SnapshotTolerances& tolerances) {
    Comparison c{
        translations, tolerances, wanted.value("language", ""), found.value("language", ""), {}};
    if (wanted.value("scene", "") != found.value("scene", ""))
        c.differ("", "scene", wanted.value("scene", ""), found.value("scene", ""));
    if (wanted.value("inventory", Json()) != found.value("inventory", Json()))
        c.differ("inventory", "items", wanted.value("inventory", Json()),
                 found.value("inventory", Json()));
    const Json none = Json::object();
    const Json& ws = wanted.contains("store") ? wanted["store"] : none;
    const Json& fs = found.contains("store") ? found["store"] : none;
    for (auto& [key, v] : ws.items()) {
        if (!fs.contains(key))
            c.differ("store " + key, "value", v["value"], "absent");
        else if (fs[key]["type"] != v["type"] || !valuesMatch(v["value"], fs[key]["value"], 1e-4))
            c.differ("store " + key, "value", v["value"], fs[key]["value"]);
    }
    for (auto& [key, v] : fs.items())
        if (!ws.contains(key)) c.differ("store " + key, "value", "absent", v["value"]);
    const Json& wo = wanted.contains("objects") ? wanted["objects"] : none;
    const Json& fo = found.contains("objects") ? found["objects"] : none;
    for (auto& [path, w] : wo.items()) {
        if (!fo.contains(path))
            c.differ(path, "object", "present", "absent");
        else
            c.object(path, w, fo[path]);
    }
    for (auto& [path, f] : fo.items())
        if (!wo.contains(path)) c.differ(path, "object", "absent", "present");
    return c.out;
}

// ---------------------------------------------------------------- files

std::filesystem::path snapshotPath(const std::filesystem::path& save, const std::string& cut) {
    std::filesystem::path p = save;
    p += ".cut-" + cut + ".json";
    return p;
}

bool writeSnapshot(const std::filesystem::path& file, const Json& snapshot, std::string& why) {
    return engine::writeFileWhole(file, snapshot.dump(1) + "\n", why);
}

bool readSnapshot(const std::filesystem::path& file, Json& out, std::string& why) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        why = "no snapshot " + file.string() + " (the segment before this one writes it)";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    out = Json::parse(text.str(), nullptr, false);
    if (out.is_discarded() || !out.is_object()) {
        why = file.string() + " is not a snapshot (not JSON)";
        return false;
    }
    if (out.value("format", 0) != kSnapshotFormat) {
        why = file.string() + " is a snapshot of another format";
        return false;
    }
    return true;
}

}  // namespace refugio
