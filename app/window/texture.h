#pragma once
// A 2D texture on the GPU.

#include <utility>

#include "app/window/gl.h"
#include "app/window/image_file.h"

namespace refugio::window {

// How pictures are sampled; lower quality spends less (no mipmaps, no anisotropy).
struct Filtering {
    bool mipmaps = true;
    float anisotropy = 1;  // 1: off
};

class Texture {
  public:
    Texture() = default;
    ~Texture();
    Texture(Texture&& o) noexcept { *this = std::move(o); }
    Texture& operator=(Texture&& o) noexcept;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    static Texture fromImage(const RgbaImage& image, const Filtering& f);
    // A single-channel texture (glyph atlases), linear, without mipmaps.
    static Texture single(int width, int height, const unsigned char* pixels);
    void updateSingle(int width, int height, const unsigned char* pixels);
    void applyFiltering(const Filtering& f);

    GLuint id() const { return id_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // Some pixel is not fully opaque: surfaces showing it are drawn with the see-through ones.
    bool translucent() const { return translucent_; }
    void bind(int unit) const;

  private:
    GLuint id_ = 0;
    int width_ = 0, height_ = 0;
    bool hasMipmaps_ = false;
    bool translucent_ = false;
};

}  // namespace refugio::window
