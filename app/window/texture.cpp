/*
 * Owns one OpenGL texture name and keeps its size, mipmap state and translucency beside it.
 * Pictures enter through fromImage(), which scans, flips and uploads them and then sets their
 * sampling; single-channel data enters through single() and is refreshed by updateSingle().
 * Uploads and filter changes bind the texture on whichever unit is active and leave it bound, so a
 * GL context must be current for them and for the destructor.
 */
#include "app/window/texture.h"

#include <algorithm>
#include <utility>

namespace refugio::window {

Texture::~Texture() {
    if (id_) glDeleteTextures(1, &id_);
}

// The old name is deleted before the new one is taken, and the source is left with 0, so its
// destructor deletes nothing. The move constructor comes through here too, with its id still 0.
Texture& Texture::operator=(Texture&& o) noexcept {
    if (this != &o) {
        if (id_) glDeleteTextures(1, &id_);
        id_ = std::exchange(o.id_, 0);
        width_ = o.width_;
        height_ = o.height_;
        hasMipmaps_ = o.hasMipmaps_;
        translucent_ = o.translucent_;
    }
    return *this;
}

Texture Texture::fromImage(const RgbaImage& image, const Filtering& f) {
    Texture t;
    glGenTextures(1, &t.id_);
    t.width_ = image.width;
    t.height_ = image.height;
    // Looks at the alpha bytes, 3, 7, 11 and so on, and stops at the first one below 255.
    for (size_t i = 3; i < image.pixels.size() && !t.translucent_; i += 4)
        t.translucent_ = image.pixels[i] < 255;
    glBindTexture(GL_TEXTURE_2D, t.id_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Pictures are stored top row first; texture coordinates put v = 0 at the bottom.
    RgbaImage flipped = image;
    flipRows(flipped);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, flipped.pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    t.applyFiltering(f);
    return t;
}

void Texture::applyFiltering(const Filtering& f) {
    glBindTexture(GL_TEXTURE_2D, id_);
    // The mipmapping filter needs the smaller levels to exist. They are built once, and the flag
    // spares later calls the work.
    if (f.mipmaps && !hasMipmaps_) {
        glGenerateMipmap(GL_TEXTURE_2D);
        hasMipmaps_ = true;
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    f.mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic")) {
        // Starts at 1 so that the clamp's range stays valid. A wish for 16 where the driver allows
        // 8 gives 8.
        GLfloat most = 1;
        glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &most);
        glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT,
                        std::clamp(f.anisotropy, 1.0f, most));
    }
}

Texture Texture::single(int width, int height, const unsigned char* pixels) {
    Texture t;
    glGenTextures(1, &t.id_);
    glBindTexture(GL_TEXTURE_2D, t.id_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    t.updateSingle(width, height, pixels);
    return t;
}

void Texture::updateSingle(int width, int height, const unsigned char* pixels) {
    glBindTexture(GL_TEXTURE_2D, id_);
    // Rows are tightly packed at one byte per pixel. With GL's default alignment of 4, a row 5
    // wide would be read as 8 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // An unchanged size refills the existing storage. A new texture is still 0 by 0, so its first
    // upload allocates.
    if (width == width_ && height == height_)
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RED, GL_UNSIGNED_BYTE, pixels);
    else
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
    width_ = width;
    height_ = height;
}

void Texture::bind(int unit) const {
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    glBindTexture(GL_TEXTURE_2D, id_);
}

}  // namespace refugio::window
