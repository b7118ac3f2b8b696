#pragma once
// The type registry: every component type declares its fields and operations once, in its own
// .cpp file. The scene loader fills fields through it; named messages, delayed calls, UI
// bindings and the runner's dump find operations and fields through it.

#include <array>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <variant>
#include <vector>

namespace engine {

class Component;
class Object;
class Runtime;
using Json = nlohmann::json;

// The argument of an operation called by name.
using Arg = std::variant<std::monostate, int, float, std::string, bool>;
enum class ArgKind { None, Int, Float, String, Bool };
ArgKind argKind(const Arg& a);
const char* argKindName(ArgKind k);

// What the content loader offers to field readers. One context serves one component of one
// object of one file; errors it records carry the file, the object path and the field.
class ReadContext {
  public:
    virtual ~ReadContext() = default;
    virtual Runtime& runtime() = 0;
    virtual void error(const std::string& message) = 0;  // about the field being read
    // Binds a reference once the whole scene exists. `bind` returns false when the object
    // lacks what the field needs, which is then reported.
    virtual void deferRef(const Json& ref, std::function<bool(Object*, std::string& why)> bind) = 0;
    // The localized string `id` in language `lang` (nullopt: unknown id or language missing).
    virtual std::optional<std::string> text(std::string_view id, std::string_view lang) = 0;
};

// How a field type is read from scene data and written out for dumps. Specialised per type,
// next to the type (game types specialise it in game/).
template <class T, class Enable = void>
struct FieldCodec;

// What a field's value names, beyond its C++ type, so that the content checker and the runner
// can verify it for every component without a list of their own: a scene to load, a picture
// of pictures.json, a sound of sounds.json, a save key, an item of items.json; and the two
// fields of the player's inventory, the ids of the carried items and the item in hand.
enum class FieldKind { Plain, SceneName, Picture, Sound, SaveKey, Item, CarriedItems, HeldItem };
const char* fieldKindName(FieldKind k);

// A field type's kind unless its registration says otherwise: codecs of types that always
// name one thing (a sound clip, an item) declare `static constexpr FieldKind kind`.
template <class Codec>
constexpr FieldKind defaultKind() {
    if constexpr (requires { Codec::kind; })
        return Codec::kind;
    else
        return FieldKind::Plain;
}

struct FieldInfo {
    std::string name;
    std::string typeName;
    FieldKind kind = FieldKind::Plain;
    std::function<void(Component&, const Json&, ReadContext&)> read;
    std::function<Json(const Component&)> write;
};

// Identifies the member function behind an operation, so that C++ can name an operation by
// its member (`invoke(&manejadorX::regresar, 1)`) and the registry finds its name: the type
// of the member pointer and its bytes.
struct MemberId {
    std::type_index type{typeid(void)};
    std::array<unsigned char, 2 * sizeof(void*)> bytes{};
    bool operator==(const MemberId&) const = default;

    template <class P>
    static MemberId of(P member) {
        static_assert(std::is_member_function_pointer_v<P>);
        static_assert(sizeof(P) <= sizeof(MemberId::bytes));
        MemberId id;
        id.type = typeid(P);
        std::memcpy(id.bytes.data(), &member, sizeof(P));
        return id;
    }
};

struct OpInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Component&, const Arg&)> call;
    MemberId member;
};

// How a type uses the progress store, for the content checker: fields that hold save-key
// names and keys the code names itself.
struct SaveKeyUse {
    std::string field;  // a string field holding a key name ("" for a literal key)
    std::string key;    // the literal key, when field is ""
    bool reads = false;
    bool writes = false;
    // Read only to follow progress made elsewhere (a hint rule): a key no component writes
    // is no fault, the reading simply never finds it set.
    bool follows = false;
    // Written for the record (where the player stood), read by no component: no fault either.
    bool records = false;
    // A precondition (declared with needsKey): the component does its work only once the key
    // is set, as a container opened by the usarItem beside it or an object a flag shows. Most
    // reads are a component putting back its own state, or a setting, and are not.
    bool needs = false;
};

// How a type uses inventory items, for the progression chain (`refugio chain`): an item
// field whose item must be in hand for the component to work, or whose item it hands over.
// A pick-up lying inside a box is the giver, not the box that shows it.
struct ItemUse {
    std::string field;
    bool needs = false;  // false: the component gives the item
};

// A finding of `refugio check` about a field of a placed component: the field, the message.
using ContentReport = std::function<void(const std::string& field, const std::string& message)>;

// Whether T overrides update() (a hook T keeps out of view counts as overridden).
template <class T>
constexpr bool overridesUpdate() {
    if constexpr (requires { &T::update; })
        return !std::is_same_v<decltype(&T::update), void (Component::*)()>;
    else
        return true;
}

struct TypeInfo {
    std::string name;
    std::vector<SaveKeyUse> saveKeys;
    std::vector<ItemUse> items;
    // Object-reference fields (or lists of them) whose objects the component shows once it
    // has done its work: a drawer's contents, a button that appears.
    std::vector<std::string> shows;
    // What `refugio check` verifies of a placed component beyond its fields' kinds, against the
    // scene as built (a flag that describes the objects around it); none when unset.
    std::function<void(const Component&, const ContentReport&)> check;
    std::type_index type{typeid(void)};
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<OpInfo> ops;
    std::type_index base{typeid(void)};
    // It or a base overrides a click or pointer hook: a volume with it answers the pointer.
    bool answersPointer = false;
    // It or a base overrides update(): only such components join the frame's updaters.
    bool updates = true;

    // Own fields first, then those of the base types.
    const FieldInfo* field(std::string_view n) const;
    std::vector<const FieldInfo*> allFields() const;
    // Every operation of that name (one per argument kind), own before inherited.
    std::vector<const OpInfo*> opsNamed(std::string_view n) const;
    // The operation declared with that member function, own before inherited.
    const OpInfo* opFor(const MemberId& member) const;
    const TypeInfo* baseInfo() const;
    bool isA(std::type_index t) const;
};

template <class C>
class TypeBuilder;

// A second registration of a name or of a C++ type: the program refuses to start, since a
// lookup by the other name or type would be left pointing at the wrong declaration.
class DuplicateType : public std::logic_error {
  public:
    using std::logic_error::logic_error;
};

class Registry {
  public:
    static Registry& instance();
    // Throws DuplicateType for a name or a C++ type registered before.
    TypeInfo& add(TypeInfo info);
    const TypeInfo* byName(std::string_view name) const;
    const TypeInfo* byType(std::type_index t) const;
    std::vector<const TypeInfo*> all() const;
    // The name of the operation declared with that member function, by any type; null when
    // none declares it.
    const std::string* opName(const MemberId& member) const;

    // Declares C under `name` with its fields and operations.
    template <class C>
    void declare(const char* name, void (*fn)(TypeBuilder<C>&));

  private:
    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName_;
    std::map<std::type_index, TypeInfo*> byType_;
};

template <class C>
class TypeBuilder {
  public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class B>
    TypeBuilder& base() {
        static_assert(std::is_base_of_v<B, C>);
        info_.base = typeid(B);
        return *this;
    }

    // A field of this type or of a base; `kind` says what a string field names.
    template <class F, class B>
    TypeBuilder& field(const char* name, F B::*member,
                       FieldKind kind = defaultKind<FieldCodec<F>>()) {
        static_assert(std::is_base_of_v<B, C>);
        FieldInfo f;
        f.name = name;
        f.typeName = FieldCodec<F>::name();
        f.kind = kind;
        f.read = [member](Component& c, const Json& j, ReadContext& ctx) {
            FieldCodec<F>::read(static_cast<C&>(c).*member, j, ctx);
        };
        f.write = [member](const Component& c) {
            return FieldCodec<F>::write(static_cast<const C&>(c).*member);
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // A string field that names a save key the component reads and/or writes.
    TypeBuilder& saveKey(const char* fieldName, bool reads, bool writes) {
        info_.saveKeys.push_back(SaveKeyUse{fieldName, "", reads, writes});
        for (FieldInfo& f : info_.fields)
            if (f.name == fieldName) f.kind = FieldKind::SaveKey;
        return *this;
    }
    // A key the component's code names itself.
    TypeBuilder& readsKey(const char* key) {
        info_.saveKeys.push_back(SaveKeyUse{"", key, true, false});
        return *this;
    }
    TypeBuilder& followsKey(const char* key) {
        info_.saveKeys.push_back(SaveKeyUse{"", key, true, false, true});
        return *this;
    }
    TypeBuilder& writesKey(const char* key) {
        info_.saveKeys.push_back(SaveKeyUse{"", key, false, true});
        return *this;
    }
    TypeBuilder& recordsKey(const char* key) {
        info_.saveKeys.push_back(SaveKeyUse{"", key, false, true, false, true});
        return *this;
    }
    // The key read through that field (saveKey) or that literal key (readsKey) is a
    // precondition of the component. Declared after the read; a name it never reads throws.
    TypeBuilder& needsKey(const char* fieldOrKey) {
        for (SaveKeyUse& u : info_.saveKeys)
            if (u.reads && (u.field.empty() ? u.key == fieldOrKey : u.field == fieldOrKey)) {
                u.needs = true;
                return *this;
            }
        throw std::logic_error(info_.name + ": needsKey(\"" + fieldOrKey +
                               "\") names no key the type reads");
    }
    // An item field whose item must be in hand, or whose item the component hands over.
    TypeBuilder& needsItem(const char* fieldName) {
        info_.items.push_back(ItemUse{fieldName, true});
        return *this;
    }
    TypeBuilder& givesItem(const char* fieldName) {
        info_.items.push_back(ItemUse{fieldName, false});
        return *this;
    }
    // An object-reference field whose object the component shows when it has done its work.
    TypeBuilder& showsObject(const char* fieldName) {
        info_.shows.push_back(fieldName);
        return *this;
    }

    // A check of a placed component against its built scene, for `refugio check`:
    // `fn(const C&, const ContentReport&)` reports each finding with the field it is about.
    template <class F>
    TypeBuilder& checks(F fn) {
        info_.check = [fn](const Component& c, const ContentReport& report) {
            fn(static_cast<const C&>(c), report);
        };
        return *this;
    }

    // An operation of this type or of a base, named for messages and delayed calls.
    template <class B>
    TypeBuilder& op(const char* name, void (B::*fn)()) {
        static_assert(std::is_base_of_v<B, C>);
        return addOp(name, ArgKind::None, MemberId::of(fn),
                     [fn](Component& c, const Arg&) { (static_cast<C&>(c).*fn)(); });
    }
    template <class B, class A>
    TypeBuilder& op(const char* name, void (B::*fn)(A)) {
        static_assert(std::is_base_of_v<B, C>);
        using V = std::remove_cvref_t<A>;
        static_assert(std::is_same_v<V, int> || std::is_same_v<V, float> ||
                          std::is_same_v<V, bool> || std::is_same_v<V, std::string>,
                      "an operation takes no argument or one int, float, bool or string");
        return addOp(name, argKindOf<V>(), MemberId::of(fn), [fn](Component& c, const Arg& a) {
            (static_cast<C&>(c).*fn)(std::get<V>(a));
        });
    }

  private:
    template <class V>
    static constexpr ArgKind argKindOf() {
        if constexpr (std::is_same_v<V, int>) return ArgKind::Int;
        if constexpr (std::is_same_v<V, float>) return ArgKind::Float;
        if constexpr (std::is_same_v<V, bool>) return ArgKind::Bool;
        return ArgKind::String;
    }
    TypeBuilder& addOp(const char* name, ArgKind k, MemberId member,
                       std::function<void(Component&, const Arg&)> fn) {
        info_.ops.push_back(OpInfo{name, k, std::move(fn), member});
        return *this;
    }
    TypeInfo& info_;
};

template <class C>
void Registry::declare(const char* name, void (*fn)(TypeBuilder<C>&)) {
    TypeInfo info;
    info.name = name;
    info.type = typeid(C);
    // A hook C does not override has the type of the base declaration.
    using Hook = void (Component::*)();
    info.updates = overridesUpdate<C>();
    info.answersPointer = !std::is_same_v<decltype(&C::onClick), Hook> ||
                          !std::is_same_v<decltype(&C::onPointerDown), Hook> ||
                          !std::is_same_v<decltype(&C::onPointerUp), Hook>;
    if constexpr (std::is_default_constructible_v<C> && !std::is_abstract_v<C>)
        info.create = [] { return std::unique_ptr<Component>(new C()); };
    TypeInfo& added = add(std::move(info));
    TypeBuilder<C> b(added);
    if (fn) fn(b);
}

}  // namespace engine

// Declares a component type, once, in the type's .cpp file:
//   REFUGIO_COMPONENT(manejadorTelefono, t) { t.field("numero", &manejadorTelefono::numero); }
// It defines `registerType_manejadorTelefono(Registry&)`, which the layer's registration list
// calls (engine/register_types.cpp, game/register_game_types.cpp): a type on the list whose
// declaration is gone is a link error, and nothing registers behind the program's back.
#define REFUGIO_COMPONENT(Type, builder)                                     \
    static void refugioDeclare_##Type(::engine::TypeBuilder<Type>& builder); \
    void registerType_##Type(::engine::Registry& registry) {                 \
        registry.declare<Type>(#Type, &refugioDeclare_##Type);               \
    }                                                                        \
    static void refugioDeclare_##Type([[maybe_unused]] ::engine::TypeBuilder<Type>& builder)

// A type that only a test program uses registers itself when the test program starts.
#define REFUGIO_TEST_COMPONENT(Type, builder)                                        \
    static void refugioDeclare_##Type(::engine::TypeBuilder<Type>& builder);         \
    static const bool refugioRegistered_##Type = [] {                                \
        ::engine::Registry::instance().declare<Type>(#Type, &refugioDeclare_##Type); \
        return true;                                                                 \
    }();                                                                             \
    static void refugioDeclare_##Type([[maybe_unused]] ::engine::TypeBuilder<Type>& builder)
