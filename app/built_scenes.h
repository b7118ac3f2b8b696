#pragma once
// The tools that read the content whole (`check`, `chain`) look at every scene as built from
// its file, without bringing it to life: no hook runs, nothing is saved.

#include <functional>
#include <string>
#include <vector>

namespace engine {
class ContentLoader;
class Runtime;
class Scene;
}  // namespace engine

namespace refugio {

// Builds each of `names` detached, in a runtime of its own with the content's assets, and
// hands it to `fn`; a scene that cannot be built goes to `broken` instead (its errors are the
// loader's to report).
void forEachBuiltScene(
    engine::ContentLoader& loader, const std::vector<std::string>& names,
    const std::function<void(const std::string&, engine::Runtime&, engine::Scene&)>& fn,
    const std::function<void(const std::string&)>& broken = {});

}  // namespace refugio
