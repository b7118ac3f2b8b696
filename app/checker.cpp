#include "app/checker.h"

#include <iostream>
#include <map>
#include <set>

#include "engine/content/content_loader.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"

namespace refugio {

namespace {

// Keys that are one-sided by design: the option flag that only the settings holder reads, and
// the teleport position that is recorded and never read back.
const std::set<std::string> kReadOnlyByDesign = {"mostrarHotspots"};
const std::set<std::string> kWriteOnlyByDesign = {"posActual"};

// Fields that name a scene to load: the scene must be part of the game.
const std::set<std::pair<std::string, std::string>> kSceneFields = {{"Navegar", "destino"}};

struct KeySites {
    std::vector<std::string> readers, writers;
};

// Where each save key is read and written by the components placed in the scenes.
void collectKeys(engine::ContentLoader& loader, std::map<std::string, KeySites>& keys,
                 std::vector<std::string>& findings) {
    for (const std::string& name : loader.sceneNames()) {
        engine::Runtime rt;
        rt.setSceneSource(&loader);
        loader.installAssets(rt);
        engine::Scene scene(name);
        std::vector<std::string> errors;
        bool built = false;
        rt.buildDetached([&] { built = loader.build(name, rt, scene, errors); });
        if (!built) continue;  // its errors are the loader's findings
        for (auto& o : scene.objects()) {
            for (auto& c : o->components()) {
                for (const engine::TypeInfo* t = c->type(); t; t = t->baseInfo()) {
                    for (const auto& [type, field] : kSceneFields) {
                        if (t->name != type) continue;
                        const engine::FieldInfo* f = t->field(field);
                        engine::Json v = f ? f->write(*c) : engine::Json();
                        if (v.is_string() && !loader.has(v.get<std::string>()))
                            findings.push_back("scenes/" + name + ".json: " + o->path() + ": " + type +
                                               "." + field + ": no scene named \"" +
                                               v.get<std::string>() + "\"");
                    }
                    for (const engine::SaveKeyUse& use : t->saveKeys) {
                        std::string key = use.key;
                        std::string where = "scenes/" + name + ".json: " + o->path() + ": " + t->name;
                        if (!use.field.empty()) {
                            const engine::FieldInfo* f = t->field(use.field);
                            if (!f) continue;
                            engine::Json v = f->write(*c);
                            if (!v.is_string() || v.get<std::string>().empty()) continue;
                            key = v.get<std::string>();
                            where += "." + use.field;
                        }
                        if (use.reads) keys[key].readers.push_back(where);
                        if (use.writes) keys[key].writers.push_back(where);
                    }
                }
            }
        }
    }
}

}  // namespace

int checkContent(const std::filesystem::path& content, std::ostream& out) {
    engine::ContentLoader loader(content);
    std::vector<std::string> findings = loader.check();

    std::map<std::string, KeySites> keys;
    collectKeys(loader, keys, findings);
    for (auto& [key, sites] : keys) {
        if (sites.writers.empty() && !kReadOnlyByDesign.count(key))
            findings.push_back(sites.readers.front() + ": save key \"" + key +
                               "\" is read here but no component writes it");
        if (sites.readers.empty() && !kWriteOnlyByDesign.count(key))
            findings.push_back(sites.writers.front() + ": save key \"" + key +
                               "\" is written here but no component reads it");
    }
    for (auto& f : findings) out << f << "\n";
    return findings.empty() ? 0 : 1;
}

}  // namespace refugio
