#pragma once
// What a button, toggle or slider calls when it fires: an operation by name on a target
// object, through the type registry, with a fixed argument or the widget's own value.
//
//   { "target": {"ref": "Sistema"}, "component": "cambiarVolumen", "op": "SetVolume", "arg": 1 }
//
// "target": the object (absent: the widget's own object). "component": a component type name
// (absent: every component of the target that has the operation, as a named message). "op":
// the operation. "arg": a fixed int, float, string or bool (absent: the widget's value, the
// toggle's bool or the slider's float; an operation without an argument also answers then).

#include <string>
#include <vector>

#include "engine/core/codecs.h"
#include "engine/core/tracked.h"

namespace engine {

struct UiBinding {
    Ref<Object> target;
    std::string targetPath;  // as the data named it: found again if that object was replaced
    std::string component;
    std::string op;
    Arg arg;  // monostate: pass the widget's value
};

// Runs every binding of `bindings` in order for the widget `owner`, with the widget's value
// (none for a button). Returns how many operations ran. A binding that reaches nothing writes
// a developer-log line.
int invokeBindings(const std::vector<UiBinding>& bindings, Component& owner, const Arg& value);

template <>
struct FieldCodec<UiBinding> {
    static const char* name() { return "UI binding"; }
    static void read(UiBinding& v, const Json& j, ReadContext& ctx);
    static Json write(const UiBinding& v);
};

}  // namespace engine
