#pragma once
// The asset tables of the content folder: materials.json, sounds.json and pictures.json. Each
// is optional; a malformed one is a finding. Read once, installed into any runtime's Assets.

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/content/findings.h"
#include "engine/content/json_files.h"
#include "engine/render/material.h"

namespace engine {
class Assets;
class Runtime;
}  // namespace engine

namespace engine::content {

class ValueContext;

struct AssetTables {
    struct Clip {
        std::string name;
        std::filesystem::path file;
        float length = 0;
    };
    std::vector<Material> materials;
    std::vector<Clip> clips;
    std::vector<std::pair<std::string, std::filesystem::path>> pictures;

    void read(JsonFiles& files, Runtime& rt, Findings& out);
    // Adds what `assets` lacks; an asset it has already stays the same shared object, since
    // scene objects may hold it.
    void install(Assets& assets) const;

  private:
    void readRecipeClip(JsonFiles& files, const std::string& name, const Json& j,
                        ValueContext& ctx);
};

}  // namespace engine::content
