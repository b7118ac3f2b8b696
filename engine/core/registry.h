#pragma once
// The type registry: every component type declares its fields and operations once, in its own
// .cpp file. The scene loader fills fields through it; named messages, delayed calls, UI
// bindings and the runner's dump find operations and fields through it.

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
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

struct FieldInfo {
    std::string name;
    std::string typeName;
    std::function<void(Component&, const Json&, ReadContext&)> read;
    std::function<Json(const Component&)> write;
};

struct OpInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Component&, const Arg&)> call;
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
};

struct TypeInfo {
    std::string name;
    std::vector<SaveKeyUse> saveKeys;
    std::type_index type{typeid(void)};
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<OpInfo> ops;
    std::type_index base{typeid(void)};

    // Own fields first, then those of the base types.
    const FieldInfo* field(std::string_view n) const;
    std::vector<const FieldInfo*> allFields() const;
    // Every operation of that name (one per argument kind), own before inherited.
    std::vector<const OpInfo*> opsNamed(std::string_view n) const;
    const TypeInfo* baseInfo() const;
    bool isA(std::type_index t) const;
};

class Registry {
  public:
    static Registry& instance();
    TypeInfo& add(TypeInfo info);
    const TypeInfo* byName(std::string_view name) const;
    const TypeInfo* byType(std::type_index t) const;
    std::vector<const TypeInfo*> all() const;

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

    template <class F>
    TypeBuilder& field(const char* name, F C::*member) {
        FieldInfo f;
        f.name = name;
        f.typeName = FieldCodec<F>::name();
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

    TypeBuilder& op(const char* name, void (C::*fn)()) {
        return addOp(name, ArgKind::None,
                     [fn](Component& c, const Arg&) { (static_cast<C&>(c).*fn)(); });
    }
    TypeBuilder& op(const char* name, void (C::*fn)(int)) {
        return addOp(name, ArgKind::Int, [fn](Component& c, const Arg& a) {
            (static_cast<C&>(c).*fn)(std::get<int>(a));
        });
    }
    TypeBuilder& op(const char* name, void (C::*fn)(float)) {
        return addOp(name, ArgKind::Float, [fn](Component& c, const Arg& a) {
            (static_cast<C&>(c).*fn)(std::get<float>(a));
        });
    }
    TypeBuilder& op(const char* name, void (C::*fn)(bool)) {
        return addOp(name, ArgKind::Bool, [fn](Component& c, const Arg& a) {
            (static_cast<C&>(c).*fn)(std::get<bool>(a));
        });
    }
    TypeBuilder& op(const char* name, void (C::*fn)(const std::string&)) {
        return addOp(name, ArgKind::String, [fn](Component& c, const Arg& a) {
            (static_cast<C&>(c).*fn)(std::get<std::string>(a));
        });
    }
    TypeBuilder& op(const char* name, void (C::*fn)(std::string)) {
        return addOp(name, ArgKind::String, [fn](Component& c, const Arg& a) {
            (static_cast<C&>(c).*fn)(std::get<std::string>(a));
        });
    }

  private:
    TypeBuilder& addOp(const char* name, ArgKind k,
                       std::function<void(Component&, const Arg&)> fn) {
        info_.ops.push_back(OpInfo{name, k, std::move(fn)});
        return *this;
    }
    TypeInfo& info_;
};

template <class C>
struct Registrar {
    Registrar(const char* name, void (*declare)(TypeBuilder<C>&)) {
        TypeInfo info;
        info.name = name;
        info.type = typeid(C);
        if constexpr (std::is_default_constructible_v<C> && !std::is_abstract_v<C>)
            info.create = [] { return std::unique_ptr<Component>(new C()); };
        TypeInfo& added = Registry::instance().add(std::move(info));
        TypeBuilder<C> b(added);
        if (declare) declare(b);
    }
};

}  // namespace engine

// Declares a component type to the registry, once, in the type's .cpp file:
//   REFUGIO_COMPONENT(manejadorTelefono, t) { t.field("numero", &manejadorTelefono::numero); }
#define REFUGIO_COMPONENT(Type, builder)                                                           \
    static void refugioDeclare_##Type(::engine::TypeBuilder<Type>& builder);                       \
    static const ::engine::Registrar<Type> refugioRegistrar_##Type(#Type, &refugioDeclare_##Type); \
    static void refugioDeclare_##Type([[maybe_unused]] ::engine::TypeBuilder<Type>& builder)
