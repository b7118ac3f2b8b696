#include "app/checker.h"

#include <iostream>
#include <map>
#include <set>
#include <system_error>

#include "app/built_scenes.h"
#include "app/content_paths.h"
#include "engine/content/assets.h"
#include "engine/content/content_loader.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "game/inventory/estadoItem.h"
#include "game/messages/actualizarLibreta.h"
#include "game/messages/manejadorLibreta.h"

namespace refugio {

namespace {

std::string noPicture(const std::string& name) {
    return "no picture named \"" + name + "\" in pictures.json";
}

// The names a field of kind scene or picture holds: its string, or the strings of its list;
// "" (none: for a picture, a plain rectangle) is never a finding.
std::vector<std::string> namesIn(const engine::FieldInfo& f, const engine::Component& c) {
    std::vector<std::string> out;
    engine::Json v = f.write(c);
    auto take = [&](const engine::Json& j) {
        if (j.is_string() && !j.get<std::string>().empty()) out.push_back(j.get<std::string>());
    };
    if (v.is_array())
        for (const engine::Json& e : v) take(e);
    else
        take(v);
    return out;
}

struct KeySites {
    std::vector<std::string> readers, writers;
    bool recordOnly = true;  // every writer writes it for the record only
    // The readers that need a writer: all but those that only follow progress (the help
    // rules name the puzzles of the whole house and bunker; one not in the content never
    // applies).
    std::vector<std::string> needWriter;
};

// Where each save key is read and written by the components placed in the scenes.
// Also checks the fields that name scenes and pictures, whatever the component: the type
// registry says which fields those are.
void collectKeys(engine::ContentLoader& loader, std::map<std::string, KeySites>& keys,
                 std::vector<std::string>& findings) {
    forEachBuiltScene(
        loader, loader.sceneNames(),
        [&](const std::string& name, engine::Runtime& rt, engine::Scene& scene) {
            const auto& assets = rt.service<engine::Assets>();
            for (auto& o : scene.objects()) {
                for (auto& c : o->components()) {
                    for (const engine::TypeInfo* t = c->type(); t; t = t->baseInfo()) {
                        auto at = [&](const std::string& type, const std::string& field) {
                            return "scenes/" + name + ".json: " + o->path() + ": " + type + "." +
                                   field + ": ";
                        };
                        for (const engine::FieldInfo& f : t->fields) {
                            for (const std::string& named : namesIn(f, *c)) {
                                if (f.kind == engine::FieldKind::SceneName && !loader.has(named))
                                    findings.push_back(at(t->name, f.name) + "no scene named \"" +
                                                       named + "\"");
                                if (f.kind == engine::FieldKind::Picture &&
                                    !assets.hasPicture(named))
                                    findings.push_back(at(t->name, f.name) + noPicture(named));
                            }
                        }
                        for (const engine::SaveKeyUse& use : t->saveKeys) {
                            std::string key = use.key;
                            std::string where =
                                "scenes/" + name + ".json: " + o->path() + ": " + t->name;
                            if (!use.field.empty()) {
                                const engine::FieldInfo* f = t->field(use.field);
                                if (!f) continue;
                                engine::Json v = f->write(*c);
                                if (!v.is_string() || v.get<std::string>().empty()) continue;
                                key = v.get<std::string>();
                                where += "." + use.field;
                            }
                            if (use.reads) {
                                keys[key].readers.push_back(where);
                                if (!use.follows) keys[key].needWriter.push_back(where);
                            }
                            if (use.writes) {
                                keys[key].writers.push_back(where);
                                if (!use.records) keys[key].recordOnly = false;
                            }
                        }
                    }
                }
            }
        });
}

// The pictures that items.json names. A broken table is the item database's to report.
void checkItemPictures(engine::ContentLoader& loader, const engine::Assets& assets,
                       std::vector<std::string>& findings) {
    auto doc = loader.json("items.json");
    if (!doc) return;
    auto check = [&](const engine::Json& item, const std::string& where) {
        if (!item.is_object()) return;
        auto f = item.find("sprite");
        if (f == item.end() || !f->is_string()) return;
        std::string picture = f->get<std::string>();
        if (!picture.empty() && !assets.hasPicture(picture))
            findings.push_back("items.json: " + where + ": sprite: " + noPicture(picture));
    };
    // The places are written as the item database writes them: "[0]" in a list, the key in an
    // object.
    if (doc->is_array())
        for (size_t i = 0; i < doc->size(); ++i) check((*doc)[i], "[" + std::to_string(i) + "]");
    else if (doc->is_object())
        for (auto& [key, item] : doc->items()) check(item, key);
}

// Files of the asset tables that are not on disk, most often a content build not yet run.
void checkAssetFiles(const engine::ContentLoader& loader, const engine::Assets& assets,
                     std::vector<std::string>& findings) {
    auto missing = [&](const std::filesystem::path& file) {
        std::error_code ec;
        return !std::filesystem::is_regular_file(file, ec);
    };
    std::filesystem::path root = loader.dir().lexically_normal();
    if (!root.has_filename()) root = root.parent_path();  // "content/" names the same folder
    auto shown = [&](const std::filesystem::path& file) {
        return "no file \"" + file.lexically_relative(root).generic_string() + "\"";
    };
    for (const auto& [name, file] : assets.pictures())
        if (!file.empty() && missing(file))
            findings.push_back("pictures.json: " + name + ": " + shown(file));
    for (const auto& [name, clip] : assets.clips()) {
        std::filesystem::path file = assets.clipFile(name);
        if (!file.empty() && missing(file))
            findings.push_back("sounds.json: " + name + ": file: " + shown(file));
    }
}

// Each note turns the notebook to a page by its number. The pages show their writing through
// an estadoItem on the note's own key, so a page whose key is another note's means the
// numbers went out of step (a page added or removed without renumbering the notes after it).
void checkNotebookPages(engine::ContentLoader& loader, std::vector<std::string>& findings) {
    forEachBuiltScene(
        loader, loader.sceneNames(),
        [&](const std::string& name, engine::Runtime&, engine::Scene& scene) {
            const manejadorLibreta* libreta = nullptr;
            for (auto& o : scene.objects())
                if (auto* l = o->getComponent<manejadorLibreta>()) libreta = l;
            if (!libreta) return;
            const auto& paginas = libreta->paginas;
            for (auto& o : scene.objects()) {
                auto* nota = o->getComponent<actualizarLibreta>();
                if (!nota) continue;
                std::string at =
                    "scenes/" + name + ".json: " + o->path() + ": actualizarLibreta.pagina: ";
                if (nota->pagina < 0 || nota->pagina >= static_cast<int32_t>(paginas.size())) {
                    findings.push_back(at + "page " + std::to_string(nota->pagina) +
                                       " is not in the notebook (it has " +
                                       std::to_string(paginas.size()) + " pages)");
                    continue;
                }
                const auto& pagina = paginas[static_cast<size_t>(nota->pagina)];
                const auto* escrito = pagina ? pagina->getComponent<estadoItem>() : nullptr;
                if (escrito && escrito->llaveSalvado != nota->llaveSalvado)
                    findings.push_back(at + "page " + std::to_string(nota->pagina) +
                                       " holds the note \"" + escrito->llaveSalvado + "\", not \"" +
                                       nota->llaveSalvado + "\"");
            }
        });
}

}  // namespace

int checkContent(const std::filesystem::path& content, std::ostream& out, std::ostream& err) {
    if (std::string why = notAContentFolder(content); !why.empty()) {
        err << "refugio check: " << why << "\n";
        return 2;
    }
    engine::ContentLoader loader(content);
    std::vector<std::string> findings = loader.check();

    {
        engine::Runtime rt;
        loader.installAssets(rt);
        const auto& assets = rt.service<engine::Assets>();
        checkItemPictures(loader, assets, findings);
        checkAssetFiles(loader, assets, findings);
    }

    std::map<std::string, KeySites> keys;
    collectKeys(loader, keys, findings);
    checkNotebookPages(loader, findings);
    for (auto& [key, sites] : keys) {
        if (sites.writers.empty() && !sites.needWriter.empty())
            findings.push_back(sites.needWriter.front() + ": save key \"" + key +
                               "\" is read here but no component writes it");
        if (sites.readers.empty() && !sites.recordOnly)
            findings.push_back(sites.writers.front() + ": save key \"" + key +
                               "\" is written here but no component reads it");
    }
    for (auto& f : findings) out << f << "\n";
    return findings.empty() ? 0 : 1;
}

}  // namespace refugio
