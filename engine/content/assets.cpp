/*
 * Looks up materials, clips and pictures by exact name, and reads such names from scene JSON into
 * shared pointers. An unknown name gives null or an empty path rather than an error; the codecs
 * turn that null into a finding.
 */
#include "engine/content/assets.h"

#include "engine/core/runtime.h"

namespace engine {

MaterialPtr Assets::material(std::string_view name) const {
    auto it = materials_.find(name);
    return it == materials_.end() ? nullptr : it->second;
}

ClipPtr Assets::clip(std::string_view name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second;
}

// Empty both for an unknown clip and for one added without a file.
std::filesystem::path Assets::clipFile(std::string_view name) const {
    auto it = clipFiles_.find(name);
    return it == clipFiles_.end() ? std::filesystem::path{} : it->second;
}

// Empty for an unknown picture and for a generated one; hasPicture tells them apart.
std::filesystem::path Assets::picture(std::string_view name) const {
    auto it = pictures_.find(name);
    return it == pictures_.end() ? std::filesystem::path{} : it->second;
}

void FieldCodec<MaterialPtr>::read(MaterialPtr& v, const Json& j, ReadContext& ctx) {
    // Cleared first, so a wrong type or an unknown name leaves null, not the previous material. A
    // JSON null is a valid way to ask for none.
    v.reset();
    if (j.is_null()) return;
    if (!j.is_string()) {
        ctx.error("expected a material name, found " + detail::describe(j));
        return;
    }
    v = ctx.runtime().service<Assets>().material(j.get<std::string>());
    if (!v) ctx.error("no material named \"" + j.get<std::string>() + "\"");
}

void FieldCodec<ClipPtr>::read(ClipPtr& v, const Json& j, ReadContext& ctx) {
    v.reset();
    if (j.is_null()) return;
    if (!j.is_string()) {
        ctx.error("expected a sound clip name, found " + detail::describe(j));
        return;
    }
    v = ctx.runtime().service<Assets>().clip(j.get<std::string>());
    if (!v) ctx.error("no sound clip named \"" + j.get<std::string>() + "\"");
}

}  // namespace engine
