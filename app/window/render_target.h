#pragma once
// The frame is drawn off screen (multisampled when the quality allows) and resolved into a
// plain colour texture; the window shows that, and screenshots read it, so what the player
// saves is exactly what was drawn whatever the window system offers.

#include "app/window/gl.h"
#include "app/window/image_file.h"

namespace refugio::window {

class RenderTarget {
  public:
    RenderTarget() = default;
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // (Re)creates the buffers when the size or the sample count changed. False when the
    // driver refuses (then multisampling is dropped and tried again once).
    bool ensure(int width, int height, int samples);
    void bindForDrawing() const;
    // Multisampled pixels into the plain texture (without multisampling they are there already).
    void resolve() const;
    // The resolved frame onto the window's own framebuffer.
    void present(int windowWidth, int windowHeight) const;
    // The resolved frame, top row first, opaque.
    RgbaImage read() const;

    int width() const { return width_; }
    int height() const { return height_; }
    int samples() const { return samples_; }

  private:
    void release();
    bool build(int width, int height, int samples);
    GLuint drawFbo_ = 0, colorRb_ = 0, depthRb_ = 0;
    GLuint resolveFbo_ = 0, resolveTex_ = 0;
    int width_ = 0, height_ = 0, samples_ = -1, requested_ = -1;
};

}  // namespace refugio::window
