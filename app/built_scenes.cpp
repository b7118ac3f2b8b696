/*
 * Builds named scenes one after another, each in a fresh runtime that ends with its turn, and
 * routes each to one of two callbacks.
 */
#include "app/built_scenes.h"

#include "engine/content/content_loader.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"

namespace refugio {

void forEachBuiltScene(
    engine::ContentLoader& loader, const std::vector<std::string>& names,
    const std::function<void(const std::string&, engine::Runtime&, engine::Scene&)>& fn,
    const std::function<void(const std::string&)>& broken) {
    for (const std::string& name : names) {
        engine::Runtime rt;
        rt.setSceneSource(&loader);
        loader.installAssets(rt);
        engine::Scene scene(name);
        std::vector<std::string> errors;
        bool built = false;
        rt.buildDetached([&] { built = loader.build(name, rt, scene, errors); });
        // The runtime and scene are locals of this turn, so a callback must copy what it keeps.
        if (built)
            fn(name, rt, scene);
        else if (broken)
            broken(name);
    }
}

}  // namespace refugio
