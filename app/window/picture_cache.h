#pragma once
// Pictures by content name, loaded once and kept on the GPU. A picture that is missing or
// cannot be read is written to the developer log once and drawn as plain colour.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "app/window/texture.h"

namespace engine {
class Assets;
}

namespace refugio::window {

class PictureCache {
  public:
    using LogFn = std::function<void(const std::string&)>;
    explicit PictureCache(LogFn log) : log_(std::move(log)) {}

    // Null for "" and for a picture that cannot be shown.
    const Texture* get(const engine::Assets& assets, const std::string& name);
    void setFiltering(const Filtering& f);
    size_t size() const { return textures_.size(); }

  private:
    LogFn log_;
    Filtering filtering_;
    std::map<std::string, std::unique_ptr<Texture>, std::less<>> textures_;  // null: failed
};

}  // namespace refugio::window
