/*
 * Works out what a light sees and owns the depth texture and framebuffer that view is drawn into.
 * ensure() has to succeed before begin(); casters are drawn between begin() and end(), and bind()
 * then offers the depth to the lit shader, which finds its place in it through toMap.
 */
#include "app/window/shadow_map.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace refugio::window {

ShadowView shadowViewFor(engine::Vec3 pos, engine::Vec3 dir, float coneDegrees, float range,
                         float nearPlane) {
    // Normalising a near-zero direction would fill the matrices with NaN, so such a light looks
    // straight down.
    engine::Vec3 forward = glm::length(dir) > 1e-6f ? glm::normalize(dir) : engine::Vec3(0, -1, 0);
    // Any up that is not along the view will do; a light looking down takes -Z.
    engine::Vec3 up = std::abs(forward.y) > 0.99f ? engine::Vec3(0, 0, -1) : engine::Vec3(0, 1, 0);
    // Keeps the far plane beyond the near one: a range of 0.1 with a near plane of 0.2 gives 0.4.
    float farPlane = std::max(range, nearPlane * 2);
    // The projection uses the tangent of half the angle, which runs off to infinity near 180
    // degrees.
    float fov = glm::radians(std::clamp(coneDegrees, 10.0f, 160.0f));
    ShadowView v;
    v.viewProj =
        glm::perspective(fov, 1.0f, nearPlane, farPlane) * glm::lookAt(pos, pos + forward, up);
    // Halves, then shifts: clip coordinates -1 to 1 become 0 to 1, for depth as well.
    engine::Mat4 bias =
        glm::scale(glm::translate(engine::Mat4(1), engine::Vec3(0.5f)), engine::Vec3(0.5f));
    v.toMap = bias * v.viewProj;
    return v;
}

ShadowMap::~ShadowMap() {
    release();
}

void ShadowMap::release() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (depth_) glDeleteTextures(1, &depth_);
    fbo_ = depth_ = 0;
    size_ = 0;
}

// An unchanged size costs nothing. Otherwise the old map goes first, so a failure leaves none and
// size() is 0.
bool ShadowMap::ensure(int size) {
    if (size == size_ && fbo_) return true;
    release();
    if (size <= 0) return false;
    GLint previous = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
    glGenTextures(1, &depth_);
    glBindTexture(GL_TEXTURE_2D, depth_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    // Compared in the sampler, filtered: four neighbours blend into a softer edge for free.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    // A lookup yields 1, lit, where the point is no farther from the light than the stored depth.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (!ok) {
        release();
        return false;
    }
    size_ = size;
    return true;
}

void ShadowMap::begin() {
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previousFbo_);
    glGetIntegerv(GL_VIEWPORT, previousViewport_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, size_, size_);
    // glClear obeys the depth mask; with it off, old depths would stay.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Pushed a little away from the light so a lit surface does not shadow itself.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
}

void ShadowMap::end() {
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFbo_));
    glViewport(previousViewport_[0], previousViewport_[1], previousViewport_[2],
               previousViewport_[3]);
}

void ShadowMap::bind(int unit) const {
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, depth_);
    // Later binds that name no unit then land on unit 0.
    glActiveTexture(GL_TEXTURE0);
}

}  // namespace refugio::window
