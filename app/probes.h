#pragma once
// What the runner reads off the running game: screen points, shown texts and opacities,
// the inventory, sounds heard, store values as text, and whole objects for `dump`.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/registry.h"
#include "engine/store/store_value.h"

namespace engine {
class Object;
class Runtime;
}  // namespace engine

namespace refugio {

// Where a click on the object lands: the centre of its UI rectangle, or of its collision
// volume as the main camera sees it.
bool screenPointOf(engine::Runtime& rt, engine::Object& o, engine::Vec2& out, std::string& why);

std::optional<std::string> textOf(engine::Object& o);
std::optional<float> alphaOf(engine::Object& o);

// The carried item ids in order, and the selected one (null for none), of the scene's
// inventory; nullopt when there is none.
std::optional<engine::Json> inventoryIds(engine::Runtime& rt);
std::optional<engine::Json> selectedItemId(engine::Runtime& rt);

struct SoundEvent {
    std::string object;  // path of the source's object
    std::string clip;
};
size_t soundEventCount(engine::Runtime& rt);
std::vector<SoundEvent> soundEventsFrom(engine::Runtime& rt, size_t from);
// The sounds started, the sources stopped and the clips that came to their end since `from`,
// in order; a stop or an end carries the clip its source last started ("" when it started
// none the recorder saw).
struct SoundChange {
    enum class Kind { Start, Stop, End };
    Kind kind = Kind::Start;
    SoundEvent sound;
};
std::vector<SoundChange> soundChangesFrom(engine::Runtime& rt, size_t from);

// A word of a script as a value: JSON when it parses as JSON, else the word as a string.
engine::Json valueOfWord(const std::string& word);
// `found` matches `wanted`: numbers (also inside lists and objects) within `tolerance`; with
// no tolerance as the floats a field holds, so 0.7 matches a float field set to 0.7.
bool valuesMatch(const engine::Json& wanted, const engine::Json& found, double tolerance);

// "Puerta (Instance)" -> "Puerta": a renderer's own copy still shows its material.
std::string baseMaterialName(const std::string& name);

engine::Json dumpObject(engine::Object& o);

const char* storeTypeName(const engine::StoreValue& v);
engine::Json storeValueJson(const engine::StoreValue& v);
// TYPE is bool, float, string, ints (comma-separated) or vec3 (three numbers, commas).
bool parseStoreValue(const std::string& type, const std::string& text, engine::StoreValue& out,
                     std::string& why);
bool storeValuesEqual(const engine::StoreValue& a, const engine::StoreValue& b, float tolerance);

}  // namespace refugio
