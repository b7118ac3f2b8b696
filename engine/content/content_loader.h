#pragma once
// The content loader: the game's scenes, prefabs, text tables and asset tables, read from a
// content folder and turned into objects of a runtime. The format is described for designers
// in docs/content-format.md.
//
//   content/scenes/NAME.json      one scene per file, named by the scene name
//   content/prefabs/NAME.json     reusable object trees that scenes include with overrides
//   content/texts/XX.json         one text table per language code
//   content/materials.json, sounds.json, pictures.json   the asset tables
//
// Every content error becomes one line "FILE: OBJECT/PATH: Type.field: message" (the file
// relative to the content folder); a scene with errors is not loaded and the game goes on.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/asset_tables.h"
#include "engine/content/findings.h"
#include "engine/content/json_files.h"
#include "engine/content/scene_builder.h"
#include "engine/content/text_tables.h"
#include "engine/core/runtime.h"

namespace engine {

class ContentLoader : public SceneSource {
  public:
    explicit ContentLoader(std::filesystem::path contentDir);
    const std::filesystem::path& dir() const { return files_.root(); }

    // Becomes `rt`'s scene source and gives its Assets service the content's materials, sound
    // clips and pictures. Returns the findings of the asset and text tables, which also go to
    // the runtime's developer log.
    std::vector<std::string> attach(Runtime& rt);
    // Adds the content's assets that `rt`'s Assets service lacks (every build does it too).
    void installAssets(Runtime& rt);

    bool build(const std::string& name, Runtime& rt, Scene& into, std::string& error) override;
    // The same, with the findings one per line.
    bool build(const std::string& name, Runtime& rt, Scene& into, std::vector<std::string>& errors);
    bool has(const std::string& name) const override;
    std::vector<std::string> sceneNames() const;
    std::vector<std::string> prefabNames() const;

    // Any other content file by its path in the content folder ("items.json"), parsed on first
    // use and kept. Null, with `error` set ("items.json: line 3, column 7: ..."), when it is
    // missing or malformed.
    std::shared_ptr<const Json> json(const std::string& relativePath, std::string* error = nullptr);

    // The string `id` of the text tables in language `lang`.
    std::optional<std::string> text(std::string_view id, std::string_view lang);
    std::vector<std::string> languages();

    // Builds every scene and every prefab into throwaway runtimes, running no hooks, and
    // returns every finding of the content, one per line; empty when all is well.
    std::vector<std::string> check();

    // Forgets what was read: the next use reads the files again.
    void reload();

  private:
    void readTexts();
    void readTables(Runtime& rt);
    void buildInto(const std::string& name, Runtime& rt, Scene& into, content::Findings& out,
                   std::vector<content::UnresolvedRef>* unresolved);

    content::JsonFiles files_;
    content::TextTables texts_;
    content::AssetTables assets_;
    content::Findings tableFindings_{100000};
    bool textsRead_ = false;
    bool assetsRead_ = false;
};

}  // namespace engine
