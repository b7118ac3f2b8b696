/*
 * Keeps one TypeInfo per component type and finds it by name or by C++ type. The name map owns the
 * entries and the type map points at the same ones. A type stores only its base's type index,
 * looked up when needed, so a base may be registered after the types derived from it. Searches for
 * fields and operations climb that chain from the type itself.
 */
#include "engine/core/registry.h"

namespace engine {

ArgKind argKind(const Arg& a) {
    // The case numbers are positions in the Arg variant, so reordering its alternatives means
    // changing them here. Position 0, no argument, falls to the default.
    switch (a.index()) {
        case 1:
            return ArgKind::Int;
        case 2:
            return ArgKind::Float;
        case 3:
            return ArgKind::String;
        case 4:
            return ArgKind::Bool;
        default:
            return ArgKind::None;
    }
}

const char* argKindName(ArgKind k) {
    switch (k) {
        case ArgKind::None:
            return "none";
        case ArgKind::Int:
            return "int";
        case ArgKind::Float:
            return "float";
        case ArgKind::String:
            return "string";
        case ArgKind::Bool:
            return "bool";
    }
    return "?";
}

const char* fieldKindName(FieldKind k) {
    switch (k) {
        case FieldKind::Plain:
            return "plain";
        case FieldKind::SceneName:
            return "scene";
        case FieldKind::Picture:
            return "picture";
        case FieldKind::Sound:
            return "sound";
        case FieldKind::SaveKey:
            return "save key";
        case FieldKind::Item:
            return "item";
        case FieldKind::CarriedItems:
            return "carried items";
        case FieldKind::HeldItem:
            return "item in hand";
    }
    return "?";
}

Registry& Registry::instance() {
    // Built on first use, so a declaration that runs during static initialisation finds it ready.
    static Registry r;
    return r;
}

TypeInfo& Registry::add(TypeInfo info) {
    // Both checks come before anything is stored, so a refused type leaves the two maps unchanged.
    if (byName_.count(info.name))
        throw DuplicateType("component type \"" + info.name + "\" is registered twice");
    if (auto it = byType_.find(info.type); it != byType_.end())
        throw DuplicateType("component type \"" + info.name + "\" is already registered as \"" +
                            it->second->name + "\"");
    auto owned = std::make_unique<TypeInfo>(std::move(info));
    // The entry lives on the heap, so this pointer and the returned reference stay valid as the
    // maps grow.
    TypeInfo* p = owned.get();
    byType_[p->type] = p;
    byName_[p->name] = std::move(owned);
    return *p;
}

const TypeInfo* Registry::byName(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

const TypeInfo* Registry::byType(std::type_index t) const {
    auto it = byType_.find(t);
    return it == byType_.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> Registry::all() const {
    std::vector<const TypeInfo*> out;
    for (auto& [n, t] : byName_) out.push_back(t.get());
    return out;
}

const std::string* Registry::opName(const MemberId& member) const {
    // Types are visited in name order, and the first that declares the member supplies the name.
    for (auto& [n, t] : byName_)
        for (const OpInfo& o : t->ops)
            if (o.member == member) return &o.name;
    return nullptr;
}

const TypeInfo* TypeInfo::baseInfo() const {
    // void marks a type with no base. A base that was not registered also gives null, which ends
    // the climb there.
    if (base == std::type_index(typeid(void))) return nullptr;
    return Registry::instance().byType(base);
}

// Own fields are searched first, so one with the same name as a base's field hides it.
const FieldInfo* TypeInfo::field(std::string_view n) const {
    for (const TypeInfo* t = this; t; t = t->baseInfo())
        for (auto& f : t->fields)
            if (f.name == n) return &f;
    return nullptr;
}

std::vector<const FieldInfo*> TypeInfo::allFields() const {
    std::vector<const FieldInfo*> out;
    for (const TypeInfo* t = this; t; t = t->baseInfo())
        for (auto& f : t->fields) out.push_back(&f);
    return out;
}

std::vector<const OpInfo*> TypeInfo::opsNamed(std::string_view n) const {
    std::vector<const OpInfo*> out;
    for (const TypeInfo* t = this; t; t = t->baseInfo())
        for (auto& o : t->ops)
            if (o.name == n) out.push_back(&o);
    return out;
}

const OpInfo* TypeInfo::opFor(const MemberId& member) const {
    for (const TypeInfo* t = this; t; t = t->baseInfo())
        for (auto& o : t->ops)
            if (o.member == member) return &o;
    return nullptr;
}

// True for the type itself too. The climb passes through registered bases only.
bool TypeInfo::isA(std::type_index t) const {
    for (const TypeInfo* i = this; i; i = i->baseInfo())
        if (i->type == t) return true;
    return false;
}

}  // namespace engine
