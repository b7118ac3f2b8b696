/*
 * Loads a picture on its first request and answers later ones from the map, failures included: a
 * null entry stops a bad picture from being read and logged again. get() tries its checks in
 * order, and the one that fails supplies the logged reason. setFiltering() changes the textures
 * already loaded and sets what later ones are made with.
 */
#include "app/window/picture_cache.h"

#include "engine/content/assets.h"

namespace refugio::window {

const Texture* PictureCache::get(const engine::Assets& assets, const std::string& name) {
    if (name.empty()) return nullptr;
    auto it = textures_.find(name);
    if (it != textures_.end()) return it->second.get();
    std::unique_ptr<Texture> tex;
    std::string error;
    if (!assets.hasPicture(name)) {
        error = "no picture of that name";
    } else if (auto file = assets.picture(name); file.empty()) {
        error = "the picture has no file";
    } else if (auto image = loadImage(file, error)) {
        GLint most = 0;
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &most);
        if (image->width > most || image->height > most)
            error = "larger than the graphics card takes (" + std::to_string(most) + " pixels)";
        else
            tex = std::make_unique<Texture>(Texture::fromImage(*image, filtering_));
    }
    if (!tex && log_) log_("Picture '" + name + "' not shown: " + error);
    // Each texture has its own heap allocation, so the returned pointer survives later insertions
    // into the map.
    return textures_.emplace(name, std::move(tex)).first->second.get();
}

void PictureCache::setFiltering(const Filtering& f) {
    filtering_ = f;
    for (auto& [name, tex] : textures_)
        if (tex) tex->applyFiltering(f);
}

}  // namespace refugio::window
