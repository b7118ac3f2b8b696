/*
 * Converts field values between JSON and C++, with one codec specialization per type. A read
 * checks the shape of the JSON first and reports a mismatch through the ReadContext instead of
 * throwing, so one bad field need not stop the rest. Lists pass each element on to the codec of
 * the element type. References are only checked for shape here; a callback handed to the context
 * fills the field once the target object is known.
 */
#pragma once
// Readers and writers of the common field types of scene data.

#include <cmath>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/registry.h"
#include "engine/core/tracked.h"

namespace engine {

class Object;
class Component;

namespace detail {
// Kept out of line so that this header needs neither Object nor Runtime complete: it comes
// with every component header.
Component* findComponentOn(Object& o, bool (*matches)(Component*));
Component* findComponentOn(Object& o, const std::string& typeName);
std::string pathOf(const Object& o);
std::string pathOf(const Component& c);
std::string typeNameOf(const Component& c);
// False means the error has already been reported and `out` was not touched, so a caller only has
// to return.
bool readNumber(const Json& j, double& out, ReadContext& ctx);
// Accepts an array of `minN` to `n` numbers. Slots past the array's length keep what the caller
// put in them, which is how optional trailing values get their defaults. On false, earlier slots
// may already be overwritten, so callers read into a local array.
bool readFloats(const Json& j, float* out, size_t n, size_t minN, ReadContext& ctx,
                const char* what);
std::string describe(const Json& j);
}  // namespace detail

template <>
struct FieldCodec<bool> {
    static const char* name() { return "bool"; }
    static void read(bool& v, const Json& j, ReadContext& ctx) {
        if (j.is_boolean())
            v = j.get<bool>();
        else
            ctx.error("expected true or false, found " + detail::describe(j));
    }
    static Json write(bool v) { return v; }
};

// Serves the integer types other than bool, which has its own codec above. A number written with a
// fraction part, such as 3.0, is not an integer to the JSON library and is refused.
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static const char* name() { return "int"; }
    static void read(T& v, const Json& j, ReadContext& ctx) {
        if (j.is_number_integer())
            v = j.get<T>();
        else
            ctx.error("expected a whole number, found " + detail::describe(j));
    }
    static Json write(T v) { return v; }
};

template <>
struct FieldCodec<float> {
    static const char* name() { return "float"; }
    static void read(float& v, const Json& j, ReadContext& ctx) {
        double d;
        if (!detail::readNumber(j, d, ctx)) return;
        // The bound lies just below the largest float, about 3.4028e38, so the narrowing cast
        // stays in range: 1e39 is a valid double but is refused here.
        if (std::abs(d) > 3.4e38) {
            ctx.error("the number " + detail::describe(j) + " is too large");
            return;
        }
        v = static_cast<float>(d);
    }
    static Json write(float v) { return v; }
};

template <>
struct FieldCodec<std::string> {
    static const char* name() { return "string"; }
    static void read(std::string& v, const Json& j, ReadContext& ctx) {
        if (j.is_string())
            v = j.get<std::string>();
        else
            ctx.error("expected a string, found " + detail::describe(j));
    }
    static Json write(const std::string& v) { return v; }
};

template <>
struct FieldCodec<Vec3> {
    static const char* name() { return "vec3"; }
    static void read(Vec3& v, const Json& j, ReadContext& ctx) {
        float f[3];
        // The field is assigned only after all three numbers passed, so a bad list leaves the old
        // vector whole.
        if (detail::readFloats(j, f, 3, 3, ctx, "[x, y, z]")) v = {f[0], f[1], f[2]};
    }
    static Json write(const Vec3& v) { return Json::array({v.x, v.y, v.z}); }
};

template <>
struct FieldCodec<Vec2> {
    static const char* name() { return "vec2"; }
    static void read(Vec2& v, const Json& j, ReadContext& ctx) {
        float f[2];
        if (detail::readFloats(j, f, 2, 2, ctx, "[x, y]")) v = {f[0], f[1]};
    }
    static Json write(const Vec2& v) { return Json::array({v.x, v.y}); }
};

// [r, g, b] or [r, g, b, a], or "#rrggbb" / "#rrggbbaa".
template <>
struct FieldCodec<Color> {
    static const char* name() { return "colour"; }
    static void read(Color& v, const Json& j, ReadContext& ctx);
    static Json write(const Color& v) { return Json::array({v.r, v.g, v.b, v.a}); }
};

// Euler degrees in data, a quaternion in memory.
template <>
struct FieldCodec<Quat> {
    static const char* name() { return "rotation"; }
    static void read(Quat& v, const Json& j, ReadContext& ctx) {
        float f[3];
        if (detail::readFloats(j, f, 3, 3, ctx, "[x, y, z] degrees"))
            v = quatFromEuler({f[0], f[1], f[2]});
    }
    // Several sets of angles can describe one rotation, so the degrees written may differ from
    // those that were read while meaning the same orientation.
    static Json write(const Quat& v) {
        Vec3 e = eulerFromQuat(v);
        return Json::array({e.x, e.y, e.z});
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static constexpr FieldKind kind = defaultKind<FieldCodec<T>>();  // a list names what each does
    static std::string name() { return std::string("list of ") + FieldCodec<T>::name(); }
    // Replaces the whole list, never appends. Anything but an array leaves the old contents in
    // place.
    static void read(std::vector<T>& v, const Json& j, ReadContext& ctx) {
        if (!j.is_array()) {
            ctx.error("expected a list, found " + detail::describe(j));
            return;
        }
        // Sized once: deferred references point into the elements.
        v.clear();
        v.resize(j.size());
        // A bad element reports its own error and keeps its default, so the others keep their
        // positions: for a list of int, [1, "x", 3] gives 1, 0, 3 and one error.
        for (size_t i = 0; i < j.size(); ++i) FieldCodec<T>::read(v[i], j[i], ctx);
    }
    static Json write(const std::vector<T>& v) {
        Json out = Json::array();
        for (auto& e : v) out.push_back(FieldCodec<T>::write(e));
        return out;
    }
};

// A reference to an object or to a component of some object: {"ref": "Path/To/Object"}
// (optionally "component": "TypeName"), or null for none.
template <class T>
struct FieldCodec<Ref<T>> {
    static std::string name() {
        if constexpr (std::is_same_v<T, Object>)
            return "object reference";
        else
            return "component reference";
    }
    static void read(Ref<T>& v, const Json& j, ReadContext& ctx) {
        // Cleared before any check, so a null, a malformed value or a reference that is never
        // bound leaves the field empty rather than pointing at its former target.
        v.reset();
        if (j.is_null()) return;
        // The order of the tests matters: indexing a const JSON object by a key it lacks is not
        // allowed, so `contains` has to come before `j["ref"]`.
        if (!j.is_object() || !j.contains("ref") || !j["ref"].is_string()) {
            ctx.error(R"(expected a reference {"ref": "Path/To/Object"} or null, found )" +
                      detail::describe(j));
            return;
        }
        // The callback writes through this address, so the field must stay alive and in place
        // until the callback has run. The component name is captured by value, so the callback
        // does not depend on `j`.
        Ref<T>* slot = &v;
        std::string named = j.contains("component") && j["component"].is_string()
                                ? j["component"].get<std::string>()
                                : std::string();
        ctx.deferRef(j, [slot, named](Object* o, std::string& why) {
            // An object reference takes the object as it is and ignores any "component" entry. A
            // component reference fails with `why` filled in when nothing on the object fits.
            if constexpr (std::is_same_v<T, Object>) {
                slot->reset(o);
                return true;
            } else {
                // A named component type picks among several of the field's kind.
                T* c = named.empty()
                           ? static_cast<T*>(detail::findComponentOn(
                                 *o, [](Component* x) { return dynamic_cast<T*>(x) != nullptr; }))
                           : dynamic_cast<T*>(detail::findComponentOn(*o, named));
                if (!c) {
                    if (!named.empty()) {
                        why = "has no " + named + " that fits this field";
                        return false;
                    }
                    // Looked up only to word the message; a type without a registry entry becomes
                    // "such component".
                    const TypeInfo* t = Registry::instance().byType(typeid(T));
                    why = "has no " + (t ? t->name : std::string("such component"));
                    return false;
                }
                slot->reset(c);
                return true;
            }
        });
    }
    // The component's type name is written along with the path, so that reading it back does not
    // just settle for the first component of the field's kind. An empty reference becomes null,
    // which the reader accepts.
    static Json write(const Ref<T>& v) {
        T* t = v.get();
        if (!t) return nullptr;
        if constexpr (std::is_same_v<T, Object>)
            return Json{{"ref", detail::pathOf(*t)}};
        else
            return Json{{"ref", detail::pathOf(*t)}, {"component", detail::typeNameOf(*t)}};
    }
};

}  // namespace engine
