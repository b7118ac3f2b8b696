/*
 * Turns a scene or prefab document into live objects in two stages. First the JSON becomes trees
 * of Nodes, with prefab instances expanded and overrides folded in, while the runtime is still
 * untouched. Then finish() creates the objects and components and reads their values through one
 * shared Context, which queues references instead of binding them; resolve() looks those up once
 * the trees are built, so a reference may point forward. Values stay pointers into the JSON,
 * paired with the file they came from, so the documents must outlive the build. Bad entries are
 * reported and skipped, but passing the object limit stops the build altogether.
 */
#include "engine/content/scene_builder.h"

#include <algorithm>
#include <deque>
#include <map>
#include <unordered_map>

#include "engine/core/codecs.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"

namespace engine::content {

namespace {

struct Node;

// The file a value was written in, and what its relative references start from: the root of
// the prefab instance the file was expanded into (none for a scene file). A prefab's references
// name its objects as the prefab file describes them: `paths` holds them as they stood when the
// prefab was expanded, so that an instance renaming or adding objects does not change them.
struct Origin {
    std::string file;
    // Filled in by expandPrefab() after the root has been read, so it is still null while the
    // file's objects are being described. resolve() reads it later; null there makes a reference
    // start at the top level of the scene.
    const Node* base = nullptr;
    // Keyed by the path below the prefab's root, which has no entry of its own. Two "Lamp"
    // children under "Desk" give "Desk/Lamp" a count of 2, and resolve() refuses a count above 1
    // rather than picking one.
    std::map<std::string, std::pair<const Node*, int>, std::less<>> paths;  // object, how many
    bool remembered = false;  // false: the file held nothing that looked like a reference
};

// A value of the data with its origin; an overridden value replaces the one before it.
struct Src {
    // Not owned: it points into the caller's document or into a prefab document kept in
    // Impl::held.
    const Json* value = nullptr;
    const Origin* origin = nullptr;
    explicit operator bool() const { return value != nullptr; }
};

struct CompDesc {
    std::string type;
    const Origin* origin = nullptr;
    Src enabled;
    // Keyed by field name, so an override replaces one entry and leaves its neighbours with their
    // old origin. If a scene overrides "target" but not "range", "target" is then resolved from
    // the scene while "range" still reports errors against the prefab file.
    std::map<std::string, Src> fields;
};

struct Node {
    std::string name;
    // Not owned. Nodes are held by unique_ptr, so this pointer and those in Origin stay valid
    // while the lists of children grow.
    Node* parent = nullptr;
    int depth = 1;
    Src tag, active, position, rotation, scale;
    std::vector<CompDesc> comps;
    std::vector<std::unique_ptr<Node>> children;
    // Set by instantiate(). It leads from the description a prefab reference names to the object
    // made from it, whatever that object is called by then.
    Object* built = nullptr;

    // Worked out afresh from the parent links, so it follows renames, and it works for a node not
    // yet added to its parent's children. From Lamp the chain is Lamp, Desk, Room, and reading it
    // backwards gives "Room/Desk/Lamp".
    std::string path() const {
        std::vector<const Node*> chain;
        for (const Node* n = this; n; n = n->parent) chain.push_back(n);
        std::string out;
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            if (!out.empty()) out += '/';
            out += (*it)->name;
        }
        return out;
    }
};

std::string joinPath(const std::string& parent, const std::string& name) {
    return parent.empty() ? name : parent + "/" + name;
}

// Where an entry of the data sits, for error lines; the path is only worked out when needed.
struct Place {
    // Null for an entry at the top level, whose path is then the label alone.
    Node* parent;
    std::string label;  // the object's name, or "children[2]" while it is not known
    std::string parentPath() const { return parent ? parent->path() : ""; }
    std::string path() const { return joinPath(parentPath(), label); }
};

std::string inQuotes(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

// The first of a level's entries with a name, and how many have it.
template <class T>
struct Match {
    T* first = nullptr;
    int count = 0;
};

// A path walk, shared by override paths (over descriptions) and references (over built
// objects): `lookup(parent, name)` matches a name among the parent's children, or at the top
// level for a null parent. Null with an empty `why` when nothing matches.
template <class T, class Lookup>
T* walkWith(std::string_view path, Lookup lookup, std::string& why) {
    // For "Room/Lamp" the first pass takes "Room" and cuts the path to "Lamp"; the second finds no
    // slash, so the part is the whole remainder and its match is returned. `walked` keeps the
    // matched prefix for the messages.
    std::string walked;
    T* cur = nullptr;
    while (true) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        Match<T> m = lookup(cur, part);
        std::string here = walked.empty() ? std::string(part) : walked + "/" + std::string(part);
        // A doubled name is refused at the level where it occurs, without looking further down:
        // with two "A" objects, "A/B" fails even if just one of them has a "B".
        if (m.count > 1) {
            why = inQuotes(here) + " is ambiguous: " + std::to_string(m.count) + " objects named " +
                  inQuotes(part) + (walked.empty() ? " at the root" : " under " + inQuotes(walked));
            return nullptr;
        }
        // `why` is left as it was, which lets callers tell "not found" from "ambiguous" and word
        // the former themselves, or look somewhere else.
        if (!m.first) return nullptr;
        cur = m.first;
        walked = here;
        if (slash == std::string_view::npos) return cur;
        path.remove_prefix(slash + 1);
    }
}

// The same over plain lists: each level is scanned.
template <class T, class NameOf, class ChildrenOf>
T* walk(const std::vector<T*>& top, std::string_view path, NameOf nameOf, ChildrenOf childrenOf,
        std::string& why) {
    auto lookup = [&](T* parent, std::string_view part) {
        Match<T> m;
        // The count goes up for matching names alone, and the first of them is kept. Looking for
        // "B" among A, B, B ends with the first B and a count of 2.
        for (T* c : parent ? childrenOf(*parent) : top)
            if (nameOf(*c) == part && !m.count++) m.first = c;
        return m;
    };
    return walkWith<T>(path, lookup, why);
}

std::vector<Node*> nodeChildren(const Node& n) {
    std::vector<Node*> out;
    for (auto& c : n.children) out.push_back(c.get());
    return out;
}

std::string fieldList(const TypeInfo& t) {
    std::string out;
    int shown = 0;
    for (const FieldInfo* f : t.allFields()) {
        // Twelve names are shown, and the dots appear when there is a thirteenth; a type with
        // exactly twelve fields is listed in full.
        if (shown++ == 12) return out + ", ...";
        out += (out.empty() ? "" : ", ") + f->name;
    }
    return out.empty() ? "no fields" : out;
}

}  // namespace

Object* findAtPath(const std::vector<Object*>& level, std::string_view path, std::string& why) {
    // Objects being destroyed are left out here and at the levels below, so a dying object neither
    // matches nor makes a live one of the same name ambiguous.
    std::vector<Object*> live;
    for (Object* o : level)
        if (!o->destroying()) live.push_back(o);
    auto liveChildren = [](const Object& o) {
        std::vector<Object*> out;
        for (Object* c : o.children())
            if (!c->destroying()) out.push_back(c);
        return out;
    };
    return walk(
        live, path, [](const Object& o) -> const std::string& { return o.name(); }, liveChildren,
        why);
}

namespace {

// The names at each level of the built objects, indexed on first use: binding a scene's
// references then costs one pass over each level, however many references there are. The
// hierarchy must not change while it is in use (it does not while references are bound).
class NameIndex {
  public:
    // `key` names the level (an object for its children); `level()` lists it the first time.
    template <class Level>
    Match<Object> find(const void* key, Level&& level, std::string_view name) {
        // try_emplace tells a new level from a known one in a single lookup. An empty level is
        // remembered too, so it is not listed again.
        auto [at, fresh] = levels_.try_emplace(key);
        if (fresh)
            for (Object* o : level())
                if (!o->destroying()) {
                    // The key is a view of the object's own name, not a copy, so objects must be
                    // neither renamed nor destroyed until clear() is called.
                    Match<Object>& m = at->second[o->name()];
                    if (!m.count++) m.first = o;
                }
        auto hit = at->second.find(name);
        return hit == at->second.end() ? Match<Object>{} : hit->second;
    }
    // An object by its path from the level `topKey`, which `top()` lists.
    template <class Level>
    Object* path(const void* topKey, Level&& top, std::string_view path, std::string& why) {
        // Levels below the top are keyed by the parent object. A prefab root used as `topKey`
        // therefore shares its index with an ordinary walk that passes through the same object.
        auto lookup = [&](Object* parent, std::string_view part) {
            if (!parent) return find(topKey, top, part);
            return find(
                parent, [parent]() -> const std::vector<Object*>& { return parent->children(); },
                part);
        };
        return walkWith<Object>(path, lookup, why);
    }
    void clear() { levels_.clear(); }

  private:
    std::unordered_map<const void*, std::unordered_map<std::string_view, Match<Object>>> levels_;
};

}  // namespace

// An empty `component` skips both checks and leaves the decision to `bind`. Otherwise an
// unregistered type name is told apart from a real type the target lacks, so a misspelling gets
// its own message.
void bindReference(Object& target, const std::string& shownPath, const std::string& component,
                   const std::function<bool(Object*, std::string&)>& bind, ValueContext& ctx) {
    if (!component.empty()) {
        if (!Registry::instance().byName(component)) {
            ctx.error("unknown component type " + inQuotes(component));
            return;
        }
        if (!target.getComponent(component)) {
            ctx.error(inQuotes(shownPath) + " has no " + component);
            return;
        }
    }
    std::string why;
    // `threw` is cleared after bind() returns. If bind() leaves by an exception that ctx.read()
    // absorbs, the flag stays true and no second message is added below.
    bool ok = false, threw = true;
    ctx.read([&] {
        ok = bind(&target, why);
        threw = false;
    });
    if (!ok && !threw)
        ctx.error(inQuotes(shownPath) + " " + (why.empty() ? "does not fit this field" : why));
}

// ------------------------------------------------------------------------------------------

struct SceneBuilder::Impl {
    // A reference waiting for every object of the scene to exist.
    struct Deferred {
        std::string ref, component;
        const Origin* origin;
        std::string file, objectPath, subject;
        std::function<bool(Object*, std::string&)> bind;
    };

    // The context field readers get: it knows the origin of the value being read, so that a
    // reference is taken relative to the right prefab.
    class Context : public ValueContext {
      public:
        explicit Context(Impl& b) : ValueContext(b.env.rt, b.out, &b.env.texts), b_(b) {}
        const Origin* origin = nullptr;

        // Called while a field is being read, when the target may not exist yet, so the reference
        // is checked for shape and queued. Without a string "ref" nothing is queued; a bad
        // "component" or an unknown key is reported, but the reference still goes into the queue.
        void deferRef(const Json& j, std::function<bool(Object*, std::string&)> bind) override {
            if (!j.is_object() || !j.contains("ref") || !j["ref"].is_string()) {
                error(R"(expected a reference {"ref": "Path/To/Object"}, found )" +
                      detail::describe(j));
                return;
            }
            // The origin and the error position are copied because the context moves on to other
            // values before resolve() runs and sets them again.
            Deferred d{
                j["ref"].get<std::string>(), "", origin, file_, path_, subject_, std::move(bind)};
            for (auto& [key, v] : j.items()) {
                if (key == "ref") continue;
                if (key == "component" && v.is_string())
                    d.component = v.get<std::string>();
                else if (key == "component")
                    error("expected a component type name, found " + detail::describe(v));
                else
                    error("unknown key " + inQuotes(key) +
                          " in a reference (known: ref, component)");
            }
            b_.deferred.push_back(std::move(d));
        }

      private:
        Impl& b_;
    };

    Impl(BuildEnv e, Findings& o) : env(e), out(o), ctx(*this) {}

    // `env` and `out` must stay declared before `ctx`: members are initialised in declaration
    // order, and the Context constructor reads both through the Impl it is given.
    BuildEnv env;
    Findings& out;
    Context ctx;
    std::deque<Origin> origins;                     // stable: values point at them
    std::vector<std::shared_ptr<const Json>> held;  // the prefab documents values point into
    std::vector<std::unique_ptr<Node>> roots;
    std::vector<std::string> prefabStack;
    std::vector<Deferred> deferred;
    std::vector<UnresolvedRef> unresolved;
    NameIndex names;  // while references are bound
    // Results of holdsReferences() by document address. Addresses can serve as keys because `held`
    // keeps the documents alive, so one cannot be reused for another document.
    std::map<const Json*, bool> refScans;
    size_t objects = 0;
    // Set when kMaxObjects is passed. It limits the complaint to one and makes finish() build
    // nothing.
    bool tooMany = false;

    Origin& newOrigin(const std::string& file) {
        Origin& o = origins.emplace_back();
        o.file = file;
        return o;
    }

    void fail(const Origin& o, const std::string& path, const std::string& subject,
              const std::string& message) {
        out.add(o.file, path, subject, message);
    }

    // ---------------------------------------------------------------- descriptions

    // A valid object name from `j`, or nullopt after reporting why.
    std::optional<std::string> nameFrom(const Json& j, const Origin& o, const Place& at) {
        if (!j.is_string()) {
            fail(o, at.path(), "name", "expected a name, found " + detail::describe(j));
            return std::nullopt;
        }
        std::string n = j.get<std::string>();
        // A slash would make the name impossible to reach, since path walks split on it, and an
        // empty name would vanish from paths put together by Node::path().
        if (n.empty() || n.find('/') != std::string::npos) {
            fail(o, at.path(), "name",
                 "a name cannot be empty nor hold \"/\", found " + inQuotes(n));
            return std::nullopt;
        }
        return n;
    }

    // Stores the value unread; its type is checked in instantiate(). Storing again replaces the
    // earlier value with its origin, which is how instances and overrides change a prefab's
    // settings. False means the key belongs to the caller to handle or report.
    bool transformKey(Node& n, const std::string& key, const Json& v, const Origin& o) {
        Src s{&v, &o};
        if (key == "tag")
            n.tag = s;
        else if (key == "active")
            n.active = s;
        else if (key == "position")
            n.position = s;
        else if (key == "rotation")
            n.rotation = s;
        else if (key == "scale")
            n.scale = s;
        else
            return false;
        return true;
    }

    // `rename` is the name a prefab instance gives the root, known before its children are read
    // so that their errors carry their final paths.
    std::unique_ptr<Node> readObject(const Json& j, const Origin& o, Node* parent,
                                     const std::string& label,
                                     const std::string* rename = nullptr) {
        Place at{parent, label};
        if (!j.is_object()) {
            fail(o, at.parentPath(), label, "expected an object, found " + detail::describe(j));
            return nullptr;
        }
        // Top-level objects are at depth 1. Checking here, before descending, also bounds the
        // recursion of instantiate(), which follows the same tree.
        int depth = parent ? parent->depth + 1 : 1;
        if (depth > kMaxHierarchyDepth) {
            fail(o, at.parentPath(), label,
                 "objects nested deeper than " + std::to_string(kMaxHierarchyDepth) + " levels");
            return nullptr;
        }
        // An instance is not counted as an object here. Its prefab's root comes back through this
        // method with the same parent, and is counted then.
        if (j.contains("prefab")) return readInstance(j, o, parent, label, rename);
        if (++objects > kMaxObjects) {
            if (!tooMany)
                fail(o, at.parentPath(), label,
                     "the scene holds more than " + std::to_string(kMaxObjects) + " objects");
            tooMany = true;
            return nullptr;
        }

        auto n = std::make_unique<Node>();
        n->parent = parent;
        n->depth = depth;
        n->name = label;  // until the name is known, errors show where the entry is
        auto nameIt = j.find("name");
        if (nameIt == j.end())
            fail(o, at.parentPath(), label, "an object needs a name");
        else if (auto name = nameFrom(*nameIt, o, at))
            n->name = *name;
        // The prefab's own name has still been checked above, so a bad name in the file is
        // reported even when the instance replaces it.
        if (rename) n->name = *rename;

        // The name was looked up ahead of this loop because "children" or "components" may come
        // before "name", and errors inside them call path().
        for (auto& [key, v] : j.items()) {
            if (key == "name" || transformKey(*n, key, v, o)) continue;
            if (key == "components")
                readComponents(v, o, *n, key);
            else if (key == "children")
                readChildren(v, o, *n, key);
            else
                fail(o, n->path(), key,
                     "unknown key (known: name, tag, active, position, rotation, scale, "
                     "components, children, prefab)");
        }
        return n;
    }

    // A child that cannot be read is left out, and the others are kept. Labels use the position in
    // the file, so "children[2]" stays the third entry even if the second was dropped.
    void readChildren(const Json& list, const Origin& o, Node& n, const std::string& label) {
        if (!list.is_array()) {
            fail(o, n.path(), label, "expected a list of objects, found " + detail::describe(list));
            return;
        }
        for (size_t i = 0; i < list.size(); ++i)
            if (auto c = readObject(list[i], o, &n, label + "[" + std::to_string(i) + "]"))
                n.children.push_back(std::move(c));
    }

    void readComponents(const Json& list, const Origin& o, Node& n, const std::string& label) {
        if (!list.is_array()) {
            fail(o, n.path(), label,
                 "expected a list of components, found " + detail::describe(list));
            return;
        }
        for (size_t i = 0; i < list.size(); ++i) {
            const Json& c = list[i];
            std::string at = label + "[" + std::to_string(i) + "]";
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
                fail(o, n.path(), at,
                     R"(expected a component {"type": "TypeName", ...}, found )" +
                         detail::describe(c));
                continue;
            }
            // The type name is not looked up yet; addComponent() does that. An unknown type can
            // therefore be described and overridden, and is reported when the build reaches it.
            CompDesc desc{c["type"].get<std::string>(), &o, {}, {}};
            for (auto& [key, v] : c.items()) {
                if (key == "type") continue;
                if (key == "enabled")
                    desc.enabled = {&v, &o};
                else
                    desc.fields[key] = Src{&v, &o};
            }
            n.comps.push_back(std::move(desc));
        }
    }

    // A placeholder for an instance that could not be expanded, so that the rest still builds.
    std::unique_ptr<Node> placeholder(Node* parent, const std::string& name) {
        auto n = std::make_unique<Node>();
        n->parent = parent;
        n->depth = parent ? parent->depth + 1 : 1;
        n->name = name;
        return n;
    }

    std::unique_ptr<Node> readInstance(const Json& j, const Origin& o, Node* parent,
                                       const std::string& label, const std::string* rename) {
        const Json& pj = j["prefab"];
        std::optional<std::string> name;
        if (auto it = j.find("name"); it != j.end()) name = nameFrom(*it, o, Place{parent, label});
        // A name passed down wins over the one written here. This happens when a prefab's root is
        // itself an instance of another prefab: the outermost instance names the object.
        if (rename) name = *rename;
        Place at{parent, name ? *name : label};

        std::unique_ptr<Node> root;
        if (!pj.is_string())
            fail(o, at.path(), "prefab", "expected a prefab name, found " + detail::describe(pj));
        else
            root = expandPrefab(pj.get<std::string>(), o, at, name ? &*name : nullptr);
        // Remembered because a placeholder hides the failure below. Overrides are skipped for a
        // placeholder, as it has none of the prefab's objects and each path would add an error of
        // its own.
        bool expanded = root != nullptr;
        if (!root) root = placeholder(parent, name ? *name : label);
        if (name) root->name = *name;

        // Overrides name the prefab's own objects, before the instance adds any.
        if (auto it = j.find("overrides"); it != j.end() && expanded)
            applyOverrides(*it, o, *root, pj.get<std::string>());
        // Runs after the overrides, so the instance's own keys win for the root: with an override
        // of "." setting position [1,0,0] and "position": [2,0,0] on the instance, the object ends
        // at [2,0,0].
        for (auto& [key, v] : j.items()) {
            if (key == "prefab" || key == "name" || key == "overrides") continue;
            if (transformKey(*root, key, v, o)) continue;
            if (key == "components")
                readComponents(v, o, *root, key);
            else if (key == "children")
                readChildren(v, o, *root, key);
            else
                fail(o, root->path(), key,
                     "unknown key in a prefab instance (known: prefab, name, tag, active, "
                     "position, rotation, scale, overrides, components, children)");
        }
        return root;
    }

    // The tree of prefab `name`, under `parent`; null after reporting why.
    std::unique_ptr<Node> expandPrefab(const std::string& name, const Origin& o, const Place& at,
                                       const std::string* rename) {
        // The stack holds the prefabs being expanded at this moment, not those used before, so a
        // prefab may appear many times side by side. If "a" holds "b" and "b" holds "a", the
        // message shows "a > b > a".
        if (std::find(prefabStack.begin(), prefabStack.end(), name) != prefabStack.end()) {
            std::string chain;
            for (auto& p : prefabStack) chain += p + " > ";
            fail(o, at.path(), "prefab",
                 "prefab " + inQuotes(name) + " includes itself: " + chain + name);
            return nullptr;
        }
        if (prefabStack.size() >= kMaxPrefabNesting) {
            fail(o, at.path(), "prefab",
                 "prefabs nested deeper than " + std::to_string(kMaxPrefabNesting) + " levels");
            return nullptr;
        }
        std::string why;
        // The name becomes part of a file path below, so it has to pass as a path inside the
        // content folder before the file is asked for.
        if (!safeRelative(name, why)) {
            fail(o, at.path(), "prefab", "not a prefab name: " + why);
            return nullptr;
        }
        std::string rel = "prefabs/" + name + ".json";
        const Parsed& p = env.files.get(rel);
        if (!p.doc) {
            if (p.missing)
                fail(o, at.path(), "prefab",
                     "no prefab named " + inQuotes(name) + " (" + rel + ")");
            else
                out.add(p.error);
            return nullptr;
        }
        // Nodes keep bare pointers into this document until the build is over, so a share of its
        // ownership is taken here.
        held.push_back(p.doc);
        const Json& doc = *p.doc;
        if (!doc.is_object() || !doc.contains("object")) {
            out.add(rel, "", "",
                    R"(expected {"object": {...the prefab's object tree...}}, found )" +
                        detail::describe(doc));
            return nullptr;
        }
        for (auto& [key, v] : doc.items())
            if (key != "object") out.add(rel, "", key, "unknown key (known: object)");

        // A new origin for each expansion, even of the same file, because two instances have
        // different roots for their references to start from. The reference survives nested
        // expansions adding more origins, since a deque does not move its elements when it grows
        // at the end.
        Origin& own = newOrigin(rel);
        prefabStack.push_back(name);
        auto root = readObject(doc["object"], own, at.parent, "object", rename);
        prefabStack.pop_back();
        // Set before returning to readInstance(), whose overrides and added children carry the
        // origin of the instance's file instead of this one.
        own.base = root.get();
        // The paths must be recorded at this point: the tree has its nested prefabs expanded, but
        // the caller has not yet applied its overrides or added objects.
        if (root && holdsReferences(doc)) remember(own, *root);
        return root;
    }

    // Whether a prefab file has anything that reads as a reference; most repeated pieces
    // (tiles, books) have none and need no record of their paths.
    bool holdsReferences(const Json& doc) {
        auto known = refScans.find(&doc);
        if (known != refScans.end()) return known->second;
        bool found = false;
        // An explicit stack is used in place of recursion, and the scan stops at the first hit.
        std::vector<const Json*> stack{&doc};
        while (!stack.empty() && !found) {
            const Json* j = stack.back();
            stack.pop_back();
            // The key alone is enough, whatever its value. A false hit costs just an unneeded
            // record of paths; a miss would leave resolve() searching by the built objects'
            // current names.
            if (j->is_object() && j->contains("ref")) found = true;
            if (j->is_structured())
                for (const Json& c : *j) stack.push_back(&c);
        }
        return refScans[&doc] = found;
    }

    void remember(Origin& o, const Node& root) {
        o.remembered = true;
        std::vector<std::pair<const Node*, std::string>> stack;
        for (auto& c : root.children) stack.emplace_back(c.get(), c->name);
        while (!stack.empty()) {
            auto [n, path] = stack.back();
            stack.pop_back();
            auto& slot = o.paths[path];
            // Which of several nodes with one path is kept does not matter, since the count then
            // exceeds 1 and resolve() refuses the path.
            if (!slot.first) slot.first = n;
            ++slot.second;
            for (auto& c : n->children) stack.emplace_back(c.get(), path + "/" + c->name);
        }
    }

    void applyOverrides(const Json& ov, const Origin& o, Node& root, const std::string& prefab) {
        if (!ov.is_object()) {
            fail(o, root.path(), "overrides",
                 R"(expected {"Relative/Path": {...changes...}}, found )" + detail::describe(ov));
            return;
        }
        // Every path is found before any change: a renamed object keeps its prefab path here.
        std::vector<std::pair<Node*, const Json*>> targets;
        for (auto& [rel, edit] : ov.items()) {
            std::string why;
            // Both "" and "." mean the instance's root, which has no path of its own below itself.
            Node* t = rel.empty() || rel == "."
                          ? &root
                          : walk(
                                nodeChildren(root), rel,
                                [](const Node& n) -> const std::string& { return n.name; },
                                nodeChildren, why);
            if (t)
                targets.emplace_back(t, &edit);
            else
                fail(o, root.path(), "overrides." + rel,
                     why.empty() ? "no object " + inQuotes(rel) + " in prefab " + inQuotes(prefab)
                                 : why);
        }
        // Applied after the search, so renaming "Lamp" to "Torch" in one entry does not stop
        // another entry from reaching "Lamp/Bulb".
        for (auto& [t, edit] : targets) applyEdit(*edit, o, *t);
    }

    void applyEdit(const Json& edit, const Origin& o, Node& t) {
        if (!edit.is_object()) {
            fail(o, t.path(), "overrides",
                 R"(expected {"active": ..., "components": {...}, ...}, found )" +
                     detail::describe(edit));
            return;
        }
        for (auto& [key, v] : edit.items()) {
            if (transformKey(t, key, v, o)) continue;
            if (key == "name") {
                if (auto n = nameFrom(v, o, Place{t.parent, t.name})) t.name = *n;
            } else if (key == "components") {
                overrideComponents(v, o, t);
            } else if (key == "addComponents") {
                readComponents(v, o, t, key);
            } else if (key == "addChildren") {
                readChildren(v, o, t, key);
            } else {
                fail(o, t.path(), key,
                     "unknown key in an override (known: name, tag, active, position, rotation, "
                     "scale, components, addComponents, addChildren)");
            }
        }
    }

    // "Type" names the object's only component of that type, "Type[1]" the second one.
    CompDesc* componentNamed(Node& t, const std::string& key, std::string& why) {
        std::string type = key;
        long index = -1;
        // For "Light[1]" the bracket is at 5 and the length is 8, so the digits are the 8 - 5 - 2
        // = 1 character from position 6: "1". A key without the brackets is taken whole as the
        // type, with the index left at -1.
        if (size_t open = key.find('['); open != std::string::npos && key.back() == ']') {
            type = key.substr(0, open);
            std::string digits = key.substr(open + 1, key.size() - open - 2);
            if (digits.empty() || digits.size() > 6 ||
                digits.find_first_not_of("0123456789") != std::string::npos) {
                why = "expected \"Type\" or \"Type[index]\"";
                return nullptr;
            }
            // At most six digits get this far, so the number is no more than 999999 and stol
            // cannot overflow.
            index = std::stol(digits);
        }
        std::vector<CompDesc*> same;
        for (auto& c : t.comps)
            if (c.type == type) same.push_back(&c);
        if (same.empty()) {
            why = "the object has no " + type + " to override";
            return nullptr;
        }
        // Without an index the choice has to be obvious. Two Lights and the key "Light" are
        // refused, while "Light[0]" and "Light[1]" are accepted.
        if (index < 0 && same.size() > 1) {
            why = "the object has " + std::to_string(same.size()) + " " + type +
                  " components: name one as \"" + type + "[0]\"";
            return nullptr;
        }
        if (index >= static_cast<long>(same.size())) {
            why = "the object has only " + std::to_string(same.size()) + " " + type;
            return nullptr;
        }
        return same[index < 0 ? 0 : static_cast<size_t>(index)];
    }

    void overrideComponents(const Json& map, const Origin& o, Node& t) {
        if (!map.is_object()) {
            fail(o, t.path(), "components",
                 R"(expected {"TypeName": {"field": value}}, found )" + detail::describe(map));
            return;
        }
        for (auto& [key, fields] : map.items()) {
            std::string why;
            // The pointer goes into the object's list of components, so it is good until a
            // component is added; the loop below changes the description in place and adds none.
            CompDesc* c = componentNamed(t, key, why);
            if (!c) {
                fail(o, t.path(), key, why);
                continue;
            }
            if (!fields.is_object()) {
                fail(o, t.path(), key,
                     R"(expected {"field": value}, found )" + detail::describe(fields));
                continue;
            }
            // Fields that are not mentioned keep the value and origin they had. Field names are
            // not checked until addComponent() knows the type.
            for (auto& [field, v] : fields.items()) {
                if (field == "type")
                    fail(o, t.path(), c->type + ".type", "an override cannot change the type");
                else if (field == "enabled")
                    c->enabled = {&v, &o};
                else
                    c->fields[field] = Src{&v, &o};
            }
        }
    }

    // ---------------------------------------------------------------- objects

    template <class T>
    void readValue(const Src& s, const std::string& path, const char* subject, T& value) {
        // The position and the origin are set together before reading: the first gives errors the
        // file the value was written in, the second decides where a reference found in it starts.
        // `value` comes in holding a starting value, which stays wherever the codec assigns
        // nothing.
        ctx.at(s.origin->file, path, subject);
        ctx.origin = s.origin;
        ctx.read([&] { FieldCodec<T>::read(value, *s.value, ctx); });
    }

    void instantiate(Node& n, Object* parent) {
        // The target scene is passed for top-level objects; a child is given its parent instead.
        Object& o = env.rt.createObject(n.name, parent, parent ? nullptr : &env.into);
        n.built = &o;
        // Taken from the descriptions, so errors raised during the build show the same paths as
        // those raised while reading.
        std::string path = n.path();
        if (n.tag) {
            std::string tag = o.tag();
            readValue(n.tag, path, "tag", tag);
            o.setTag(tag);
        }
        if (n.active) {
            bool on = true;
            readValue(n.active, path, "active", on);
            o.setActive(on);
        }
        if (n.position) {
            Vec3 p = o.localPosition();
            readValue(n.position, path, "position", p);
            o.setLocalPosition(p);
        }
        if (n.rotation) {
            Quat q = o.localRotation();
            readValue(n.rotation, path, "rotation", q);
            o.setLocalRotation(q);
        }
        if (n.scale) {
            Vec3 s = o.localScale();
            readValue(n.scale, path, "scale", s);
            o.setLocalScale(s);
        }
        // The object's own settings are in place before its components are attached, and its
        // components before its children are made. Components keep the order of the description,
        // with those added by an instance after the prefab's.
        for (CompDesc& c : n.comps) addComponent(o, c, path);
        for (auto& child : n.children) instantiate(*child, &o);
    }

    void addComponent(Object& o, const CompDesc& c, const std::string& path) {
        // Errors about the type point to the file that listed the component; each field below
        // switches to the file that supplied its value, which may be another one after an
        // override.
        ctx.at(c.origin->file, path, c.type);
        const TypeInfo* t = Registry::instance().byName(c.type);
        if (!t) {
            ctx.error("unknown component type");
            return;
        }
        if (!t->create) {
            ctx.error("this type cannot be placed in a scene");
            return;
        }
        std::unique_ptr<Component> made;
        // If creation throws and ctx.read() absorbs it, `made` stays null and the component is
        // left out.
        ctx.read([&] { made = t->create(); });
        if (!made) return;
        // Attached before its fields are read, so the readers work on a component that already
        // belongs to its object.
        Component& comp = o.attach(std::move(made));
        if (c.enabled) {
            bool on = true;
            readValue(c.enabled, path, (c.type + ".enabled").c_str(), on);
            comp.setEnabled(on);
        }
        for (auto& field : c.fields) {
            // Named, not a structured binding: the lambda below captures it, which older
            // clang (the fuzz build's) refuses for a binding.
            const std::string& name = field.first;
            auto& src = field.second;
            ctx.at(src.origin->file, path, c.type + "." + name);
            ctx.origin = src.origin;
            const FieldInfo* f = t->field(name);
            if (!f) {
                ctx.error("unknown field (" + c.type + " has " + fieldList(*t) + ")");
                continue;
            }
            ctx.read([&] { f->read(comp, *src.value, ctx); });
        }
    }

    // ---------------------------------------------------------------- references

    void resolve(const Deferred& d) {
        // Puts back the position saved by deferRef(), so an error here names the field that holds
        // the reference rather than the last value read.
        ctx.at(d.file, d.objectPath, d.subject);
        const Node* base = d.origin ? d.origin->base : nullptr;
        // In a prefab "Lamp" starts at the instance's root and "/Lamp" at the top of the scene. In
        // a scene file there is no base, so both mean the same.
        bool absolute = !base || (!d.ref.empty() && d.ref.front() == '/');
        std::string rel = !d.ref.empty() && d.ref.front() == '/' ? d.ref.substr(1) : d.ref;
        if (rel.empty()) {
            ctx.error(absolute ? "an empty reference" : "an empty reference (\".\" is the prefab)");
            return;
        }
        std::string why, shown;
        Object* target = nullptr;
        if (absolute) {
            shown = rel;
            Scene& persistent = env.rt.persistentScene();
            target = names.path(
                &env.into, [&] { return env.into.roots(); }, rel, why);
            // The persistent scene is tried when the scene being built has no match. An ambiguous
            // path there has already filled `why`, and must be reported rather than settled by an
            // object elsewhere.
            if (!target && why.empty())
                target = names.path(
                    &persistent, [&] { return persistent.roots(); }, rel, why);
        } else if (base->built) {
            shown = rel == "." ? base->built->path() : base->built->path() + "/" + rel;
            const Node* hit = rel == "." ? base : nullptr;
            // Without recorded paths the built children are searched by their present names. With
            // them, the path goes through the prefab's description, so if an instance renamed
            // "Lamp" to "Torch", the prefab's "Lamp" still finds that object.
            if (!hit && !d.origin->remembered)  // a reference a field reader made up itself
                target = names.path(
                    base->built,
                    [&]() -> const std::vector<Object*>& { return base->built->children(); }, rel,
                    why);
            else if (auto it = d.origin->paths.find(rel); !hit && it != d.origin->paths.end()) {
                hit = it->second.first;
                if (it->second.second > 1)
                    why = inQuotes(rel) +
                          " is ambiguous in the prefab: " + std::to_string(it->second.second) +
                          " objects have that path";
            }
            if (hit && why.empty()) target = hit->built;
        }
        if (!target) {
            // Ambiguity is an error even when unresolved references are handed back. Only an
            // absolute path with no match goes to the caller, because an object missing inside a
            // prefab cannot turn up in another scene.
            if (!why.empty()) {
                ctx.error(why);
            } else if (absolute && env.handBackUnresolved) {
                unresolved.push_back({rel, d.component, d.file, d.objectPath, d.subject, d.bind});
            } else {
                ctx.error("no object at " + inQuotes(shown) +
                          (absolute ? "" : " (" + inQuotes(rel) + " in the prefab)"));
            }
            return;
        }
        bindReference(*target, shown, d.component, d.bind, ctx);
    }

    void finish() {
        if (tooMany) return;  // a cut-off tree would only add errors of its own making
        // Every tree is built before the first reference is resolved, so an object may refer to
        // one in a later tree.
        for (auto& r : roots) instantiate(*r, nullptr);
        names.clear();
        for (const Deferred& d : deferred) resolve(d);
        deferred.clear();
        // The index holds pointers and name views that would go stale as soon as the objects
        // change, so it is dropped with the binding done.
        names.clear();
    }
};

// ------------------------------------------------------------------------------------------

SceneBuilder::SceneBuilder(BuildEnv env, Findings& out) : impl_(std::make_unique<Impl>(env, out)) {}
SceneBuilder::~SceneBuilder() = default;

// `doc` has to stay alive until this returns, since finish() still reads values through pointers
// into it. Problems with single keys do not stop the build; a document that is not an object does.
void SceneBuilder::scene(const std::string& file, const Json& doc, const std::string& sceneName) {
    Impl& b = *impl_;
    const Origin& o = b.newOrigin(file);
    if (!doc.is_object()) {
        b.fail(o, "", "",
               R"(expected {"name": "...", "objects": [...]}, found )" + detail::describe(doc));
        return;
    }
    for (auto& [key, v] : doc.items()) {
        if (key == "name") {
            // The name in the file is only compared with `sceneName`, and leaving it out is
            // accepted.
            if (!v.is_string() || v.get<std::string>() != sceneName)
                b.fail(o, "", "name",
                       "expected " + inQuotes(sceneName) + ", the scene's file name, found " +
                           detail::describe(v));
        } else if (key == "objects") {
            if (!v.is_array()) {
                b.fail(o, "", "objects",
                       "expected a list of objects, found " + detail::describe(v));
                continue;
            }
            for (size_t i = 0; i < v.size(); ++i)
                if (auto n = b.readObject(v[i], o, nullptr, "objects[" + std::to_string(i) + "]"))
                    b.roots.push_back(std::move(n));
        } else {
            b.fail(o, "", key, "unknown key (known: name, objects)");
        }
    }
    b.finish();
}

void SceneBuilder::prefab(const std::string& name) {
    Impl& b = *impl_;
    // Used for errors about opening the prefab itself. Its values get the separate origin made by
    // expandPrefab(), whose base is the prefab's root, so relative references work as they do in
    // an instance.
    const Origin& o = b.newOrigin("prefabs/" + name + ".json");
    if (auto root = b.expandPrefab(name, o, Place{nullptr, name}, nullptr))
        b.roots.push_back(std::move(root));
    b.finish();
}

// Filled only when the environment asks for unresolved references back. The entries are moved out,
// so they are meant to be taken once, after the build.
std::vector<UnresolvedRef> SceneBuilder::takeUnresolved() {
    return std::move(impl_->unresolved);
}

}  // namespace engine::content
