#pragma once
// The content assets that scene data names: materials, sound clips and pictures.

#include <filesystem>
#include <map>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/codecs.h"
#include "engine/core/service.h"
#include "engine/render/material.h"

namespace engine {

class Assets : public Service {
  public:
    explicit Assets(Runtime& rt) : Service(rt) {}

    void addMaterial(MaterialPtr m) { materials_[m->name] = std::move(m); }
    MaterialPtr material(std::string_view name) const;
    void addClip(ClipPtr c) { clips_[c->name] = std::move(c); }
    // A clip with the sound file it plays (relative paths are the content folder's).
    void addClip(ClipPtr c, std::filesystem::path file) {
        clipFiles_[c->name] = std::move(file);
        addClip(std::move(c));
    }
    ClipPtr clip(std::string_view name) const;
    std::filesystem::path clipFile(std::string_view name) const;
    // Pictures by content name, with the file they come from (may be empty for generated ones).
    void addPicture(const std::string& name, std::filesystem::path file = {}) {
        pictures_[name] = std::move(file);
    }
    bool hasPicture(std::string_view name) const { return pictures_.find(name) != pictures_.end(); }
    std::filesystem::path picture(std::string_view name) const;

    const std::map<std::string, MaterialPtr, std::less<>>& materials() const { return materials_; }
    const std::map<std::string, ClipPtr, std::less<>>& clips() const { return clips_; }
    const std::map<std::string, std::filesystem::path, std::less<>>& pictures() const {
        return pictures_;
    }

  private:
    std::map<std::string, MaterialPtr, std::less<>> materials_;
    std::map<std::string, ClipPtr, std::less<>> clips_;
    std::map<std::string, std::filesystem::path, std::less<>> clipFiles_;
    std::map<std::string, std::filesystem::path, std::less<>> pictures_;
};

// A material or a clip by its content name, or null.
template <>
struct FieldCodec<MaterialPtr> {
    static const char* name() { return "material"; }
    static void read(MaterialPtr& v, const Json& j, ReadContext& ctx);
    static Json write(const MaterialPtr& v) { return v ? Json(v->name) : Json(nullptr); }
};

template <>
struct FieldCodec<ClipPtr> {
    static constexpr FieldKind kind = FieldKind::Sound;
    static const char* name() { return "sound clip"; }
    static void read(ClipPtr& v, const Json& j, ReadContext& ctx);
    static Json write(const ClipPtr& v) { return v ? Json(v->name) : Json(nullptr); }
};

}  // namespace engine
