/*
 * Turns pictures.json, sounds.json and materials.json into plain lists, then copies those lists
 * into an Assets service. `read` empties the lists and fills them in a fixed order, pictures
 * before materials, because a material's texture is checked against the pictures just read. A bad
 * value becomes a finding at the position last given to `ctx.at`, and reading goes on, so one pass
 * reports many faults. `install` works from the lists alone and can run for several runtimes
 * without touching the files.
 */
#include "engine/content/asset_tables.h"

#include "engine/audio/synth.h"
#include "engine/content/assets.h"
#include "engine/content/value_context.h"
#include "engine/core/codecs.h"

namespace engine::content {

namespace {

// The document of an optional table, or null (missing, or broken and reported).
const Json* table(JsonFiles& files, const std::string& rel, Findings& out) {
    const Parsed& p = files.get(rel);
    if (!p.doc) {
        // The error text already begins with the file name, so it is added as a whole line,
        // without the file, path and subject parts.
        if (!p.missing) out.add(p.error);
        return nullptr;
    }
    if (!p.doc->is_object()) {
        out.add(rel, "", "",
                "expected an object of named entries, found " + detail::describe(*p.doc));
        return nullptr;
    }
    // The cache inside `files` owns the document: the pointer is good until `files` is cleared.
    return p.doc.get();
}

// An empty result means failure, already reported. It cannot be confused with a good path, because
// safeRelative refuses an empty string. A good one is joined to the root and tidied: "img/./a.png"
// becomes ROOT/img/a.png.
std::filesystem::path contentFile(JsonFiles& files, const Json& j, ValueContext& ctx) {
    if (!j.is_string()) {
        ctx.error("expected a path relative to the content folder, found " + detail::describe(j));
        return {};
    }
    std::string why;
    if (!safeRelative(j.get<std::string>(), why)) {
        ctx.error(why);
        return {};
    }
    return (files.root() / j.get<std::string>()).lexically_normal();
}

void unknownKey(ValueContext& ctx, const std::string& key, const char* known) {
    ctx.error("unknown key \"" + key + "\" (known: " + known + ")");
}

}  // namespace

// A clip the build synthesizes: its file is where the build writes it, its length the recipe's.
void AssetTables::readRecipeClip(JsonFiles& files, const std::string& name, const Json& j,
                                 ValueContext& ctx) {
    try {
        // Parsing comes before the push, so a recipe that throws adds no clip.
        audio::Recipe r = audio::parseClipRecipe(name, j);
        clips.push_back({name, files.root() / "generated" / "sounds" / (name + ".wav"),
                         static_cast<float>(r.length())});
    } catch (const audio::RecipeError& e) {
        // Moves the position from the whole entry to the recipe key at fault, so the finding names
        // it.
        ctx.at("sounds.json", name, e.key());
        ctx.error(e.message());
    }
}

void AssetTables::read(JsonFiles& files, Runtime& rt, Findings& out) {
    *this = {};
    ValueContext ctx(rt, out, nullptr);

    if (const Json* doc = table(files, "pictures.json", out)) {
        for (auto& [name, j] : doc->items()) {
            ctx.at("pictures.json", name, "");
            auto file = contentFile(files, j, ctx);
            if (!file.empty()) pictures.emplace_back(name, file);
        }
    }

    if (const Json* doc = table(files, "sounds.json", out)) {
        for (auto& [name, j] : doc->items()) {
            ctx.at("sounds.json", name, "");
            if (!j.is_object()) {
                ctx.error(R"(expected {"file": "path", "length": seconds}, found )" +
                          detail::describe(j));
                continue;
            }
            // A recipe decides the entry: the whole object goes to the recipe parser, and the file
            // and length handling below is skipped.
            if (j.contains("recipe")) {
                readRecipeClip(files, name, j, ctx);
                continue;
            }
            Clip c{name, {}, 0};
            // Cleared by a fault that makes the clip unusable, while the loop goes on to report
            // the remaining keys. An unknown key is reported but does not clear it, so that clip
            // is still kept.
            bool ok = true;
            for (auto& [key, v] : j.items()) {
                ctx.at("sounds.json", name, key);
                if (key == "file") {
                    c.file = contentFile(files, v, ctx);
                    // Keeps an earlier failure: a good file after a bad length must not turn `ok`
                    // back to true.
                    ok = ok && !c.file.empty();
                } else if (key == "length") {
                    double d = 0;
                    if (!detail::readNumber(v, d, ctx)) {
                        // Zero passes, and a clip without the key also keeps length 0; -0.5 is
                        // refused.
                        ok = false;
                    } else if (d < 0) {
                        ctx.error("a length cannot be negative");
                        ok = false;
                    } else {
                        c.length = static_cast<float>(d);
                    }
                } else {
                    unknownKey(ctx, key, "file, length, recipe");
                }
            }
            // The loop left the position at the last key it saw, so it is set again before the
            // missing file is reported.
            ctx.at("sounds.json", name, "file");
            if (!j.contains("file")) {
                ctx.error("a sound needs its file");
                ok = false;
            }
            if (ok) clips.push_back(std::move(c));
        }
    }

    if (const Json* doc = table(files, "materials.json", out)) {
        for (auto& [name, j] : doc->items()) {
            ctx.at("materials.json", name, "");
            if (!j.is_object()) {
                ctx.error(R"(expected {"color": [r, g, b, a], ...}, found )" + detail::describe(j));
                continue;
            }
            Material m;
            m.name = name;
            for (auto& [key, v] : j.items()) {
                ctx.at("materials.json", name, key);
                if (key == "color") {
                    FieldCodec<Color>::read(m.color, v, ctx);
                } else if (key == "emissionColor") {
                    FieldCodec<Color>::read(m.emissionColor, v, ctx);
                } else if (key == "emission") {
                    FieldCodec<bool>::read(m.emission, v, ctx);
                } else if (key == "texture") {
                    FieldCodec<std::string>::read(m.texture, v, ctx);
                    // An empty texture means none and passes. An unknown name is reported but
                    // stays in the material, unlike an unknown pattern, which is cleared below.
                    bool known = false;
                    for (auto& [pic, file] : pictures) known = known || pic == m.texture;
                    if (!m.texture.empty() && !known)
                        ctx.error("no picture named \"" + m.texture + "\" in pictures.json");
                } else if (key == "pattern") {
                    FieldCodec<std::string>::read(m.pattern, v, ctx);
                    const auto& names = Material::patternNames();
                    if (!m.pattern.empty() &&
                        std::find(names.begin(), names.end(), m.pattern) == names.end()) {
                        std::string all;
                        for (const auto& n : names) all += (all.empty() ? "" : ", ") + n;
                        ctx.error("no pattern named \"" + m.pattern + "\" (known: " + all + ")");
                        m.pattern.clear();
                    }
                } else if (key == "colors") {
                    if (!v.is_object()) {
                        ctx.error(R"(expected {"_Property": [r, g, b, a], ...}, found )" +
                                  detail::describe(v));
                        // Leaves just this key; the material's other keys are still read.
                        continue;
                    }
                    for (auto& [prop, c] : v.items()) {
                        ctx.at("materials.json", name, "colors." + prop);
                        // Reading starts from the colour the material has now, and the result is
                        // stored back whether or not the codec reported an error.
                        Color value = m.getColor(prop);
                        FieldCodec<Color>::read(value, c, ctx);
                        m.setColor(prop, value);
                    }
                } else {
                    unknownKey(ctx, key,
                               "color, texture, emission, emissionColor, pattern, colors");
                }
            }
            // Kept even when some of its keys had findings, so scene data that names this material
            // still finds it. Sounds differ: a faulty clip is dropped.
            materials.push_back(std::move(m));
        }
    }
}

// New clips and materials are fresh copies, so two runtimes never share one through here and a
// change to one leaves these lists as they were. Names are compared, not contents: after a table
// is read again, an asset the runtime already has keeps its old values.
void AssetTables::install(Assets& assets) const {
    for (auto& [name, file] : pictures)
        if (!assets.hasPicture(name)) assets.addPicture(name, file);
    for (auto& c : clips)
        if (!assets.clip(c.name))
            assets.addClip(std::make_shared<AudioClip>(AudioClip{c.name, c.length}), c.file);
    for (auto& m : materials)
        if (!assets.material(m.name)) assets.addMaterial(std::make_shared<Material>(m));
}

}  // namespace engine::content
