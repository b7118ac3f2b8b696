#pragma once
// Builds the objects of one scene file, or of one prefab on its own, into a Scene. Prefab
// instances are first expanded, with their overrides, into a tree of object descriptions; then
// the objects and their components are created, the fields filled, and the references bound
// once every object exists.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/findings.h"
#include "engine/content/json_files.h"
#include "engine/content/text_tables.h"
#include "engine/content/value_context.h"

namespace engine {
class Object;
class Runtime;
class Scene;
}  // namespace engine

namespace engine::content {

// Limits that keep runaway content (a prefab holding ten of a prefab holding ten of ...) from
// exhausting the stack or the memory.
inline constexpr int kMaxHierarchyDepth = 128;
inline constexpr size_t kMaxPrefabNesting = 32;
inline constexpr size_t kMaxObjects = 20000;

// A reference the build could not satisfy from the scene itself nor from the objects kept
// across scene loads. The checker takes these back and looks for the object in the other
// scenes (it may be one that a scene before keeps alive).
struct UnresolvedRef {
    std::string path;       // from the scene root
    std::string component;  // the type the reference names, or ""
    std::string file, objectPath, subject;
    std::function<bool(Object*, std::string&)> bind;
};

struct BuildEnv {
    JsonFiles& files;
    const TextTables& texts;
    Runtime& rt;
    Scene& into;
    bool handBackUnresolved = false;
};

class SceneBuilder {
  public:
    SceneBuilder(BuildEnv env, Findings& out);
    ~SceneBuilder();
    SceneBuilder(const SceneBuilder&) = delete;
    SceneBuilder& operator=(const SceneBuilder&) = delete;

    // The scene file `file` ("scenes/NAME.json"), parsed into `doc`.
    void scene(const std::string& file, const Json& doc, const std::string& sceneName);
    // The prefab `name` alone, as the only root.
    void prefab(const std::string& name);
    std::vector<UnresolvedRef> takeUnresolved();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The object at `path` ("A/B/C") among `level` (the candidates for "A") and their children.
// Null when no object is there, or, with `why`, when a step names several siblings.
Object* findAtPath(const std::vector<Object*>& level, std::string_view path, std::string& why);

// Binds a resolved reference: checks the component it names, then the field's own needs.
void bindReference(Object& target, const std::string& shownPath, const std::string& component,
                   const std::function<bool(Object*, std::string&)>& bind, ValueContext& ctx);

}  // namespace engine::content
