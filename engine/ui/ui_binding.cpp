/*
 * Loads, saves and fires the operation calls a widget makes by name. Reading checks the JSON's
 * shape at once but leaves the target to a deferred reference, since the check for receivers needs
 * the object itself. Firing resolves the target again, collects the components that know the
 * operation and calls them one by one. Both use the same receiver rule, so a mistake in the data
 * shows up at load with the same meaning it would have when the widget fires.
 */
#include "engine/ui/ui_binding.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/runtime.h"

namespace engine {

namespace {

// Integers are tested before numbers in general, because is_number() holds for them too: 1 becomes
// an int, 1.0 a float. Null, arrays and objects return false and leave `out` as it was.
bool readArg(Arg& out, const Json& j) {
    if (j.is_boolean())
        out = j.get<bool>();
    else if (j.is_number_integer())
        out = j.get<int>();
    else if (j.is_number())
        out = j.get<float>();
    else if (j.is_string())
        out = j.get<std::string>();
    else
        return false;
    return true;
}

Json writeArg(const Arg& a) {
    switch (argKind(a)) {
        case ArgKind::Int:
            return std::get<int>(a);
        case ArgKind::Float:
            return std::get<float>(a);
        case ArgKind::String:
            return std::get<std::string>(a);
        case ArgKind::Bool:
            return std::get<bool>(a);
        case ArgKind::None:
            break;
    }
    return nullptr;
}

bool hasOperation(const Component& c, std::string_view op) {
    const TypeInfo* t = c.type();
    return t && !t->opsNamed(op).empty();
}

// The components of `target` that the binding addresses and that know the operation.
std::vector<Component*> receivers(const UiBinding& b, Object& target) {
    std::vector<Component*> out;
    for (auto& c : target.components()) {
        if (!b.component.empty()) {
            // A component name that the registry does not know matches nothing, rather than
            // falling back to every component. A type derived from the named one passes as well.
            const TypeInfo* t = c->type();
            const TypeInfo* wanted = Registry::instance().byName(b.component);
            if (!t || !wanted || !t->isA(wanted->type)) continue;
        }
        if (hasOperation(*c, b.op)) out.push_back(c.get());
    }
    return out;
}

// Three cases: a live reference wins; a target that was named but is gone is looked up by its
// path; only a binding that never had a target falls to the widget's own object. An expired target
// without a path gives null, so the call does not land on the widget by accident.
Object* resolveTarget(const UiBinding& b, Component& owner) {
    if (Object* o = b.target.get()) return o;
    if (b.target.expired() || !b.targetPath.empty()) {
        // The object the data named is gone (a scene's copy of a persistent object removes
        // itself): the object now at that path stands in for it.
        return b.targetPath.empty() ? nullptr : owner.runtime().findPath(b.targetPath);
    }
    return &owner.object();
}

}  // namespace

int invokeBindings(const std::vector<UiBinding>& bindings, Component& owner, const Arg& value) {
    // A called operation may change the widget's bindings or destroy it: work on a copy.
    std::vector<UiBinding> list = bindings;
    // Tracks the widget across the calls: once an operation has destroyed it, `owner` may no
    // longer be touched and the remaining bindings are dropped.
    Ref<Component> self(&owner);
    int ran = 0;
    for (const UiBinding& b : list) {
        if (!self) break;
        Object* target = resolveTarget(b, owner);
        if (!target) {
            owner.log("UI binding \"" + b.op + "\" of '" + owner.object().path() + "': target '" +
                      b.targetPath + "' is gone");
            continue;
        }
        int here = 0;
        // Tracked references, because one receiver's operation may destroy the next receiver
        // before its turn.
        std::vector<Ref<Component>> refs;
        for (Component* c : receivers(b, *target)) refs.emplace_back(c);
        for (auto& r : refs) {
            Component* c = r.get();
            if (!c) continue;
            // A fixed argument is tried alone. Otherwise the widget's value goes first and the
            // call without an argument is the fallback, so a toggle can fire an operation that
            // takes nothing.
            bool done = argKind(b.arg) != ArgKind::None ? c->call(b.op, b.arg)
                                                        : c->call(b.op, value) || c->call(b.op);
            if (done) ++here;
        }
        if (here == 0)
            owner.log("UI binding of '" + owner.object().path() + "': '" + target->path() +
                      "' has no operation \"" + b.op + "\" taking " +
                      argKindName(argKind(argKind(b.arg) != ArgKind::None ? b.arg : value)));
        // Counts components, not bindings: one binding answered by three components adds 3.
        ran += here;
    }
    return ran;
}

void FieldCodec<UiBinding>::read(UiBinding& v, const Json& j, ReadContext& ctx) {
    // Starts from an empty binding so that nothing from an earlier read survives an early return.
    v = UiBinding{};
    if (!j.is_object() || !j.contains("op") || !j["op"].is_string()) {
        ctx.error(R"(expected a binding {"target": {"ref": ...}, "op": "Name"}, found )" +
                  detail::describe(j));
        return;
    }
    v.op = j["op"].get<std::string>();
    if (auto it = j.find("component"); it != j.end()) {
        FieldCodec<std::string>::read(v.component, *it, ctx);
        if (!v.component.empty() && !Registry::instance().byName(v.component))
            ctx.error("no component type named \"" + v.component + "\"");
    }
    // A wrong argument is reported but reading goes on; the argument stays unset, as if it were
    // absent.
    if (auto it = j.find("arg"); it != j.end() && !it->is_null() && !readArg(v.arg, *it))
        ctx.error("a binding's argument is an int, a float, a string or a bool, found " +
                  detail::describe(*it));
    auto target = j.find("target");
    if (target == j.end() || target->is_null()) return;
    if (!target->is_object() || !target->contains("ref") || !(*target)["ref"].is_string()) {
        ctx.error(R"(expected a binding target {"ref": "Path/To/Object"}, found )" +
                  detail::describe(*target));
        return;
    }
    v.targetPath = (*target)["ref"].get<std::string>();
    // The callback keeps this address, so the binding must stay where it is in memory until the
    // deferred reference has been resolved.
    UiBinding* slot = &v;
    ctx.deferRef(*target, [slot](Object* o, std::string& why) {
        // The target is stored before the check and stays stored if the check fails; `why` then
        // says what the object lacks.
        slot->target.reset(o);
        if (!receivers(*slot, *o).empty()) return true;
        why = "has no " + (slot->component.empty() ? std::string("component") : slot->component) +
              " with an operation \"" + slot->op + "\"";
        return false;
    });
}

// A live target is written by its current path, which may differ from the one it was read with;
// the stored path serves only when the object is gone.
Json FieldCodec<UiBinding>::write(const UiBinding& v) {
    Json out{{"op", v.op}};
    if (Object* o = v.target.get())
        out["target"] = Json{{"ref", o->path()}};
    else if (!v.targetPath.empty())
        out["target"] = Json{{"ref", v.targetPath}};
    if (!v.component.empty()) out["component"] = v.component;
    if (argKind(v.arg) != ArgKind::None) out["arg"] = writeArg(v.arg);
    return out;
}

}  // namespace engine
