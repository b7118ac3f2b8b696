/*
 * Owns the off-screen framebuffers a frame passes through. ensure() comes first, as it creates and
 * sizes them; then bindForDrawing(), the drawing, resolve(), and present() or read(), which both
 * take their pixels from the resolve framebuffer. With multisampling, drawing goes to a
 * renderbuffer that resolve() copies into the texture; without it, both framebuffers share that
 * texture. The GL context must be current for these calls and for the destructor.
 */
#include "app/window/render_target.h"

#include <algorithm>

namespace refugio::window {

RenderTarget::~RenderTarget() {
    release();
}

void RenderTarget::release() {
    if (drawFbo_) glDeleteFramebuffers(1, &drawFbo_);
    if (resolveFbo_) glDeleteFramebuffers(1, &resolveFbo_);
    if (colorRb_) glDeleteRenderbuffers(1, &colorRb_);
    if (depthRb_) glDeleteRenderbuffers(1, &depthRb_);
    if (resolveTex_) glDeleteTextures(1, &resolveTex_);
    drawFbo_ = resolveFbo_ = colorRb_ = depthRb_ = resolveTex_ = 0;
    width_ = height_ = 0;
    // -1 means nothing is built, since 0 is a valid count.
    samples_ = -1;
}

bool RenderTarget::build(int width, int height, int samples) {
    release();
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    // A count above the driver's limit is a GL error, so it is cut down: 8 asked with a limit of 4
    // gives 4.
    samples = std::clamp(samples, 0, std::max(0, static_cast<int>(most)));

    glGenTextures(1, &resolveTex_);
    glBindTexture(GL_TEXTURE_2D, resolveTex_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    glGenRenderbuffers(1, &depthRb_);
    glBindRenderbuffer(GL_RENDERBUFFER, depthRb_);
    // Depth takes the same sample count as colour, because a framebuffer with mixed counts is
    // incomplete. A count of 0 gives ordinary single-sampled storage.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, width, height);
    glGenFramebuffers(1, &drawFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
    if (samples > 0) {
        glGenRenderbuffers(1, &colorRb_);
        glBindRenderbuffer(GL_RENDERBUFFER, colorRb_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorRb_);
    } else {
        // Without multisampling the frame is drawn straight into the texture the window shows:
        // there is nothing to resolve.
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, resolveTex_, 0);
    }
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              depthRb_);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;

    glGenFramebuffers(1, &resolveFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, resolveTex_, 0);
    ok = ok && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    width_ = width;
    height_ = height;
    samples_ = samples;
    return ok;
}

bool RenderTarget::ensure(int width, int height, int samples) {
    // A side of zero would leave the framebuffer incomplete, so each is at least one pixel.
    width = std::max(width, 1);
    height = std::max(height, 1);
    // samples_ may be lower than what was asked, so comparing with it would rebuild a reduced
    // target on each call.
    if (width == width_ && height == height_ && samples == requested_) return true;
    // What was asked is remembered, so that a driver that refuses it is not asked every frame.
    bool ok = build(width, height, samples) || (samples > 0 && build(width, height, 0));
    requested_ = samples;
    return ok;
}

void RenderTarget::bindForDrawing() const {
    glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
    glViewport(0, 0, width_, height_);
}

void RenderTarget::resolve() const {
    if (samples_ == 0) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
    // Reading from a multisampled framebuffer requires source and destination rectangles of the
    // same size; any scaling has to wait for present().
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void RenderTarget::present(int windowWidth, int windowHeight) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // The source is single-sampled here, so the window may differ in size and linear filtering
    // smooths the scaling.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT,
                      GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

RgbaImage RenderTarget::read() const {
    RgbaImage img;
    img.width = width_;
    img.height = height_;
    img.pixels.resize(static_cast<size_t>(width_) * height_ * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, img.pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // GL hands back the bottom row first.
    flipRows(img);
    // Alpha holds whatever drawing and blending left there, so every fourth byte is set to full to
    // keep the image opaque.
    for (size_t i = 3; i < img.pixels.size(); i += 4) img.pixels[i] = 255;
    return img;
}

}  // namespace refugio::window
