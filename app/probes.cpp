/*
 * Reads values off a running scene so that a script's words can be checked against them. Object
 * probes find where a click lands, what text and opacity an object shows and what its components
 * hold; the inventory is found by field kind through the type registry, and sounds come from the
 * recording backend's event list, addressed by index. Nothing is kept between calls: a caller who
 * wants what is new since some point passes back an earlier soundEventCount.
 */
#include "app/probes.h"

#include <charconv>
#include <cmath>
#include <map>
#include <sstream>

#include "engine/audio/audio.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace refugio {

using engine::Json;
using engine::Object;
using engine::Vec2;
using engine::Vec3;

// An object without a RectTransform gives nullopt, and so does one screenRectOf has no rectangle
// for. screenPointOf also uses the answer as a test of whether the object counts as on-screen UI.
static std::optional<Vec2> uiRectCentre(engine::Runtime& rt, Object& o) {
    if (!o.getComponent<engine::RectTransform>()) return std::nullopt;
    auto r = engine::screenRectOf(o, rt.service<engine::Input>().screenSize());
    if (!r) return std::nullopt;
    return r->center();
}

// The centre of an element on a world canvas, as the main camera sees it.
static bool worldUiPoint(engine::Runtime& rt, const engine::WorldUiRect& r, Vec2 screen, Vec2& out,
                         std::string& why) {
    engine::Camera* cam = engine::Camera::main(rt);
    if (!cam) {
        why = "there is no main camera";
        return false;
    }
    auto p = cam->worldToScreenPoint(r.worldCenter(), screen);
    if (!p) {
        why = "it is behind the camera";
        return false;
    }
    out = {p->x, p->y};
    return true;
}

// Tries a world canvas, then a screen rectangle, then a collider, and checks the point found
// against the screen and what covers it. `why` is set when it returns false; `out` may hold a
// point by then too, as the last two checks come after it is written, so read it on true alone.
bool screenPointOf(engine::Runtime& rt, Object& o, Vec2& out, std::string& why) {
    if (!o.activeInHierarchy()) {
        why = "it is not active";
        return false;
    }
    Vec2 screen = rt.service<engine::Input>().screenSize();
    std::optional<engine::WorldUiRect> world;
    if (o.getComponent<engine::RectTransform>()) world = engine::worldRectOf(o);
    if (world) {
        if (!worldUiPoint(rt, *world, screen, out, why)) return false;
    } else if (auto ui = uiRectCentre(rt, o)) {
        out = *ui;
    } else {
        auto* col = o.getComponent<engine::Collider>();
        if (!col) {
            why = "it has neither a UI rectangle nor a collision volume";
            return false;
        }
        engine::Camera* cam = engine::Camera::main(rt);
        if (!cam) {
            why = "there is no main camera";
            return false;
        }
        auto p = cam->worldToScreenPoint(o.transformPoint(col->center), screen);
        if (!p) {
            why = "it is behind the camera";
            return false;
        }
        out = {p->x, p->y};
    }
    // The far edges are outside: on a screen 1920 wide, x = 1919.5 passes and x = 1920 is refused.
    if (out.x < 0 || out.y < 0 || out.x >= screen.x || out.y >= screen.y) {
        why = "its centre falls outside the screen";
        return false;
    }
    // A thing of the room under a button or an open panel takes no click there.
    if (!uiRectCentre(rt, o) && rt.service<engine::Input>().coveredAt(out)) {
        why = "an on-screen element covers its centre";
        return false;
    }
    return true;
}

std::optional<std::string> textOf(Object& o) {
    if (auto* t = o.getComponent<engine::Text>()) return t->text;
    if (auto* t = o.getComponent<engine::TextMesh>()) return t->text;
    return std::nullopt;
}

std::optional<float> alphaOf(Object& o) {
    if (auto* g = o.getComponent<engine::Graphic>()) return g->color.a;
    if (auto* t = o.getComponent<engine::TextMesh>()) return t->color.a;
    return std::nullopt;
}

// The inventory is read through the registry, as the scene data sees it: the active component
// whose type declares the carried items, and its fields of that kind and of the item in hand.
static const engine::FieldInfo* fieldOfKind(const engine::TypeInfo& t, engine::FieldKind kind) {
    for (const engine::FieldInfo* f : t.allFields())
        if (f->kind == kind) return f;
    return nullptr;
}

// Takes the first active object with a component that has a CarriedItems field and reads that
// component's field of `kind`. If it has none of that kind, `found` stays empty and the walk goes
// on to later objects.
static std::optional<Json> inventoryField(engine::Runtime& rt, engine::FieldKind kind) {
    std::optional<Json> found;
    rt.forEachObject([&](Object& o) {
        if (found || !o.activeInHierarchy()) return;
        for (auto& c : o.components()) {
            const engine::TypeInfo* t = c->type();
            if (!t || !fieldOfKind(*t, engine::FieldKind::CarriedItems)) continue;
            if (const engine::FieldInfo* f = fieldOfKind(*t, kind)) found = f->write(*c);
            return;
        }
    });
    return found;
}

std::optional<Json> inventoryIds(engine::Runtime& rt) {
    return inventoryField(rt, engine::FieldKind::CarriedItems);
}

// A held item written as an object is cut down to its id, so {"id": 3} gives 3. Other values, null
// included, come back as they are, and nullopt means no field was found.
std::optional<Json> selectedItemId(engine::Runtime& rt) {
    auto j = inventoryField(rt, engine::FieldKind::HeldItem);
    if (!j) return j;
    if (j->is_object() && j->contains("id")) return (*j)["id"];
    return j;
}

// The headless session plays into a recording backend; a sound has started when a source was
// told to play a clip or a one-shot (a delayed play counts when it is asked for).
static const engine::RecordingAudioBackend* recorder(engine::Runtime& rt) {
    return dynamic_cast<const engine::RecordingAudioBackend*>(
        &rt.service<engine::Audio>().backend());
}

static bool starts(const engine::AudioEvent& e) {
    return e.kind == engine::AudioEvent::Kind::Play || e.kind == engine::AudioEvent::Kind::OneShot;
}

// Counts the backend's events of every kind, not just the starts, since the number serves as a
// `from` index into that same list.
size_t soundEventCount(engine::Runtime& rt) {
    const auto* r = recorder(rt);
    return r ? r->events().size() : 0;
}

std::vector<SoundEvent> soundEventsFrom(engine::Runtime& rt, size_t from) {
    std::vector<SoundEvent> out;
    const auto* r = recorder(rt);
    if (!r) return out;
    const auto& ev = r->events();
    for (size_t i = from; i < ev.size(); ++i)
        if (starts(ev[i])) out.push_back({ev[i].label, ev[i].clip});
    return out;
}

std::vector<SoundChange> soundChangesFrom(engine::Runtime& rt, size_t from) {
    std::vector<SoundChange> out;
    const auto* r = recorder(rt);
    if (!r) return out;
    const auto& ev = r->events();
    std::map<engine::SoundSourceId, std::string> lastClip;
    // Starts at 0 rather than at `from`, since a sound that stops now may have begun earlier. With
    // a Play of clip "lluvia" at event 2, from = 5 and a Stop of that source at event 6, the one
    // change returned is the stop, carrying "lluvia".
    for (size_t i = 0; i < ev.size(); ++i) {
        if (starts(ev[i])) lastClip[ev[i].source] = ev[i].clip;
        if (i < from) continue;
        using K = SoundChange::Kind;
        if (starts(ev[i]))
            out.push_back({K::Start, {ev[i].label, ev[i].clip}});
        else if (ev[i].kind == engine::AudioEvent::Kind::Stop)
            out.push_back({K::Stop, {ev[i].label, lastClip[ev[i].source]}});
        else if (ev[i].kind == engine::AudioEvent::Kind::End)
            out.push_back({K::End, {ev[i].label, lastClip[ev[i].source]}});
    }
    return out;
}

Json valueOfWord(const std::string& word) {
    Json j = Json::parse(word, nullptr, false);
    if (j.is_discarded()) return Json(word);
    return j;
}

bool valuesMatch(const Json& wanted, const Json& found, double tolerance) {
    if (wanted.is_number() && found.is_number()) {
        double a = wanted.get<double>(), b = found.get<double>();
        if (tolerance > 0) return std::abs(a - b) <= tolerance;
        // A float field set to 0.7 comes back as the double 0.699999988, which is not the double
        // 0.7 of the script; narrowed to float the two are equal.
        return a == b || static_cast<float>(a) == static_cast<float>(b);
    }
    if (wanted.is_array() && found.is_array()) {
        if (wanted.size() != found.size()) return false;
        for (size_t i = 0; i < wanted.size(); ++i)
            if (!valuesMatch(wanted[i], found[i], tolerance)) return false;
        return true;
    }
    if (wanted.is_object() && found.is_object()) {
        if (wanted.size() != found.size()) return false;
        for (auto& [k, v] : wanted.items())
            if (!found.contains(k) || !valuesMatch(v, found[k], tolerance)) return false;
        return true;
    }
    return wanted == found;
}

// The suffix is removed as often as it repeats, so a copy of a copy, "Puerta (Instance)
// (Instance)", also gives "Puerta". A name made of nothing but the suffix is left alone, as the
// loop needs something before it.
std::string baseMaterialName(const std::string& name) {
    const std::string suffix = " (Instance)";
    std::string n = name;
    while (n.size() > suffix.size() &&
           n.compare(n.size() - suffix.size(), suffix.size(), suffix) == 0)
        n.resize(n.size() - suffix.size());
    return n;
}

// Children are listed by name and not dumped in turn, so the output stays one object deep. A
// component without type information appears with empty `fields`.
Json dumpObject(Object& o) {
    Vec3 p = o.position(), lp = o.localPosition(), r = o.localEulerAngles(), s = o.localScale();
    Json comps = Json::array();
    for (auto& c : o.components()) {
        Json fields = Json::object();
        if (const engine::TypeInfo* t = c->type())
            for (const engine::FieldInfo* f : t->allFields()) fields[f->name] = f->write(*c);
        comps.push_back({{"type", c->typeName()}, {"enabled", c->enabled()}, {"fields", fields}});
    }
    Json kids = Json::array();
    for (Object* k : o.children()) kids.push_back(k->name());
    return {{"name", o.name()},
            {"tag", o.tag()},
            {"activeSelf", o.activeSelf()},
            {"active", o.activeInHierarchy()},
            {"position", {p.x, p.y, p.z}},
            {"localPosition", {lp.x, lp.y, lp.z}},
            {"rotation", {r.x, r.y, r.z}},
            {"scale", {s.x, s.y, s.z}},
            {"components", comps},
            {"children", kids}};
}

const char* storeTypeName(const engine::StoreValue& v) {
    // The order must follow the alternatives of StoreValue, as index() picks the name. These names
    // are also the types parseStoreValue accepts, which lets `expect store` read its word as the
    // type already stored.
    static const char* names[] = {"bool", "float", "string", "ints", "vec3"};
    return names[v.index()];
}

Json storeValueJson(const engine::StoreValue& v) {
    return std::visit(
        [](const auto& x) -> Json {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, glm::vec3>)
                return Json::array({x.x, x.y, x.z});
            else
                return Json(x);
        },
        v);
}

// The text must be used up to its end, so "1.5x" fails, and from_chars takes no leading space or
// plus sign. It does accept inf and nan, hence the isfinite test.
static bool parseFloatText(const std::string& s, float& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(out);
}

// getline gives no last empty part: "1,2," yields 1 and 2, and "" yields nothing. An empty part in
// the middle, as in "1,,2", is kept and then fails as a number.
static std::vector<std::string> splitCommas(const std::string& s) {
    std::vector<std::string> parts;
    std::stringstream in(s);
    std::string p;
    while (std::getline(in, p, ',')) parts.push_back(p);
    return parts;
}

bool parseStoreValue(const std::string& type, const std::string& text, engine::StoreValue& out,
                     std::string& why) {
    if (type == "bool") {
        if (text != "true" && text != "false") {
            why = "a bool is true or false, not \"" + text + "\"";
            return false;
        }
        out = text == "true";
    } else if (type == "float") {
        float f;
        if (!parseFloatText(text, f)) {
            why = "\"" + text + "\" is not a number";
            return false;
        }
        out = f;
    } else if (type == "string") {
        out = text;
    } else if (type == "ints") {
        std::vector<int32_t> v;
        if (!text.empty())
            for (auto& p : splitCommas(text)) {
                int32_t i;
                auto r = std::from_chars(p.data(), p.data() + p.size(), i);
                // A number beyond 32 bits is an error from from_chars as well, so 3000000000 is
                // refused rather than wrapped.
                if (r.ec != std::errc() || r.ptr != p.data() + p.size()) {
                    why = "\"" + text + "\" is not a comma-separated list of whole numbers";
                    return false;
                }
                v.push_back(i);
            }
        out = v;
    } else if (type == "vec3") {
        auto parts = splitCommas(text);
        glm::vec3 v;
        if (parts.size() != 3 || !parseFloatText(parts[0], v.x) || !parseFloatText(parts[1], v.y) ||
            !parseFloatText(parts[2], v.z)) {
            why = "a vec3 is three numbers separated by commas, not \"" + text + "\"";
            return false;
        }
        out = v;
    } else {
        why = "unknown store type \"" + type + "\" (bool, float, string, ints, vec3)";
        return false;
    }
    return true;
}

// Values of different types are unequal whatever they hold. The tolerance applies to a float and
// to each axis of a vec3 by itself; bools, strings and int lists must be identical.
bool storeValuesEqual(const engine::StoreValue& a, const engine::StoreValue& b, float tolerance) {
    if (a.index() != b.index()) return false;
    if (auto* fa = std::get_if<float>(&a)) return std::abs(*fa - std::get<float>(b)) <= tolerance;
    if (auto* va = std::get_if<glm::vec3>(&a)) {
        glm::vec3 d = glm::abs(*va - std::get<glm::vec3>(b));
        return d.x <= tolerance && d.y <= tolerance && d.z <= tolerance;
    }
    return a == b;
}

}  // namespace refugio
