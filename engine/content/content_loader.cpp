/*
 * Reads the content folder lazily and builds scenes from it into a runtime. The text and asset
 * tables are read once and kept until `reload`, while their assets are installed again at each
 * build, since every runtime has its own Assets. Both `build` forms go through `buildInto` and
 * differ in how they hand back the findings. `check` uses the same path for all scenes, but holds
 * back references that a scene could not resolve and tries them against everything it built.
 */
#include "engine/content/content_loader.h"

#include <functional>

#include "engine/content/assets.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace engine {

namespace {

constexpr const char* kScenes = "scenes";
constexpr const char* kPrefabs = "prefabs";

// Scenes sit directly in their folder and are listed without recursion, so "ui/Menu" is refused
// here although it is a fine prefab name.
bool sceneNameOk(const std::string& name) {
    std::string why;
    return content::safeRelative(name, why) && name.find('/') == std::string::npos;
}

// Content names from the files of a folder: "prefabs/ui/Boton.json" -> "ui/Boton".
std::vector<std::string> namesIn(const content::JsonFiles& files, const char* folder,
                                 bool recursive) {
    std::vector<std::string> out;
    std::string prefix = std::string(folder) + "/";
    for (std::string rel : files.list(folder, recursive)) {
        // For "scenes/Main.json" the prefix "scenes/" takes 7 characters off the front and the
        // extension 5 off the end, leaving "Main". `list` returns just names ending in ".json", so
        // the second erase cannot run past the start.
        rel.erase(0, prefix.size());
        rel.erase(rel.size() - 5);  // ".json"
        out.push_back(rel);
    }
    return out;
}

}  // namespace

ContentLoader::ContentLoader(std::filesystem::path contentDir) : files_(std::move(contentDir)) {}

void ContentLoader::readTexts() {
    if (textsRead_) return;
    // Set before reading: a broken table is reported once and not tried again until `reload`.
    textsRead_ = true;
    texts_.read(files_, tableFindings_);
}

// The runtime serves the first read only; later calls return at once whatever runtime they pass.
// Texts go first so that tableFindings_ covers both kinds of table.
void ContentLoader::readTables(Runtime& rt) {
    readTexts();
    if (assetsRead_) return;
    assetsRead_ = true;
    assets_.read(files_, rt, tableFindings_);
}

void ContentLoader::installAssets(Runtime& rt) {
    readTables(rt);
    assets_.install(rt.service<Assets>());
}

std::vector<std::string> ContentLoader::attach(Runtime& rt) {
    rt.setSceneSource(this);
    installAssets(rt);
    std::vector<std::string> lines = tableFindings_.lines();
    for (auto& l : lines) rt.log().write(l);
    return lines;
}

// Tells that the file is there, not that it parses or builds.
bool ContentLoader::has(const std::string& name) const {
    return sceneNameOk(name) && files_.exists(std::string(kScenes) + "/" + name + ".json");
}

std::vector<std::string> ContentLoader::sceneNames() const {
    return namesIn(files_, kScenes, false);
}

std::vector<std::string> ContentLoader::prefabNames() const {
    return namesIn(files_, kPrefabs, true);
}

void ContentLoader::buildInto(const std::string& name, Runtime& rt, Scene& into,
                              content::Findings& out,
                              std::vector<content::UnresolvedRef>* unresolved) {
    installAssets(rt);
    std::string rel = std::string(kScenes) + "/" + name + ".json";
    // The name must pass before `rel` is used to fetch a file.
    if (!sceneNameOk(name)) {
        out.add(kScenes, "", "", "\"" + name + "\" is not a scene name");
        return;
    }
    const content::Parsed& p = files_.get(rel);
    if (!p.doc) {
        // p.error already starts with the file name; the missing case gets its own wording, with
        // `rel` put in front by hand.
        out.add(p.missing ? rel + ": no such scene" : p.error);
        return;
    }
    std::shared_ptr<const Json> doc = p.doc;  // held while values point into it
    // The last flag is true when the caller collects unresolved references, as `check` does.
    content::SceneBuilder b({files_, texts_, rt, into, unresolved != nullptr}, out);
    b.scene(rel, *doc, name);
    if (unresolved)
        for (auto& u : b.takeUnresolved()) unresolved->push_back(std::move(u));
}

// Success means no findings at all. Nothing here empties `into` after a failure, so the caller
// must not use it then.
bool ContentLoader::build(const std::string& name, Runtime& rt, Scene& into,
                          std::vector<std::string>& errors) {
    content::Findings out;
    buildInto(name, rt, into, out, nullptr);
    errors = out.lines();
    return errors.empty();
}

bool ContentLoader::build(const std::string& name, Runtime& rt, Scene& into, std::string& error) {
    content::Findings out;
    buildInto(name, rt, into, out, nullptr);
    error = out.text();
    return out.empty();
}

// `error` is left untouched on success. The caller shares ownership, so the document outlives a
// `reload`.
std::shared_ptr<const Json> ContentLoader::json(const std::string& relativePath,
                                                std::string* error) {
    const content::Parsed& p = files_.get(relativePath);
    if (!p.doc && error) *error = p.error;
    return p.doc;
}

std::optional<std::string> ContentLoader::text(std::string_view id, std::string_view lang) {
    readTexts();
    return texts_.text(id, lang);
}

std::vector<std::string> ContentLoader::languages() {
    readTexts();
    return texts_.languages();
}

// Tables, findings and flags go together: a flag left true would leave the emptied tables empty.
// Assets already installed in a runtime stay there.
void ContentLoader::reload() {
    files_.clear();
    texts_ = {};
    assets_ = {};
    tableFindings_ = content::Findings(100000);
    textsRead_ = assetsRead_ = false;
}

// Parsed files come from the cache, so edits to a file already read show up only after `reload`.
std::vector<std::string> ContentLoader::check() {
    content::Findings out(100000);
    {
        Runtime probe;
        readTables(probe);
    }
    // Also covers tables read earlier, as by `attach`, because their findings are kept.
    out.addAll(tableFindings_.lines());

    // Every scene and prefab stays built until the end: a reference that its own scene cannot
    // satisfy may name an object of another scene that is kept across scene loads.
    struct Built {
        std::unique_ptr<Runtime> rt;  // declared first: the objects go before their runtime
        std::unique_ptr<Scene> scene;
    };
    std::vector<Built> built;
    std::vector<content::UnresolvedRef> unresolved;
    // Built detached: the objects never go live and no hook of theirs runs.
    auto quietly = [&](const std::string& label, const std::function<void(Runtime&, Scene&)>& fn) {
        Built b{std::make_unique<Runtime>(), std::make_unique<Scene>(label)};
        Runtime& rt = *b.rt;
        Scene& keep = *b.scene;
        // Field readers reach other content (the item table) through the scene source.
        rt.setSceneSource(this);
        rt.buildDetached([&] { fn(rt, keep); });
        built.push_back(std::move(b));
    };

    for (const std::string& name : sceneNames())
        quietly(name, [&](Runtime& rt, Scene& s) {
            // Each build has its own list with the default cap, so one broken scene cannot fill
            // the report. `out` then drops lines that several scenes share, such as the faults of
            // a common prefab.
            content::Findings f;
            buildInto(name, rt, s, f, &unresolved);
            out.addAll(f.lines());
        });
    for (const std::string& name : prefabNames())
        quietly(name, [&](Runtime& rt, Scene& s) {
            installAssets(rt);
            content::Findings f;
            content::SceneBuilder b({files_, texts_, rt, s, true}, f);
            b.prefab(name);
            for (auto& u : b.takeUnresolved()) unresolved.push_back(std::move(u));
            out.addAll(f.lines());
        });

    Runtime probe;
    for (auto& u : unresolved) {
        content::ValueContext ctx(probe, out, &texts_);
        ctx.at(u.file, u.objectPath, u.subject);
        Object* target = nullptr;
        std::string why;
        // Scenes are searched before prefabs, in build order, and the first match wins. An empty
        // `why` means not found here, go on; a filled one is an error that ends the search.
        for (auto& b : built)
            if ((target = content::findAtPath(b.scene->roots(), u.path, why)) || !why.empty())
                break;
        if (target)
            content::bindReference(*target, u.path, u.component, u.bind, ctx);
        else
            ctx.error(why.empty() ? "no object at \"" + u.path + "\" in any scene" : why);
    }
    // Dropped while the built objects still exist, so no pending reference outlives them.
    unresolved.clear();

    texts_.reportGaps(out);
    while (!built.empty()) built.pop_back();  // last built first, each scene before its runtime
    return out.lines();
}

}  // namespace engine
