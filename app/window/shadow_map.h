#pragma once
// The shadow of a room's main light: the depth of what the light sees, drawn before the
// frame and compared against in the lit shader. A point light looks straight down (a ceiling
// lamp's floor, furniture and walls); a spot looks along its cone. What sits closer to the
// light than the near plane (the lamp's own fixture) casts nothing.

#include <memory>
#include <string>

#include "app/window/gl.h"
#include "engine/core/math.h"

namespace refugio::window {

struct ShadowView {
    engine::Mat4 viewProj{1};  // world to the light's clip space
    engine::Mat4 toMap{1};     // world to the map's [0, 1] coordinates and depth
};

// Where a light at `pos` looking along `dir` with a full cone of `coneDegrees` reaching
// `range` puts what it sees; `nearPlane` clips its own fixture away.
ShadowView shadowViewFor(engine::Vec3 pos, engine::Vec3 dir, float coneDegrees, float range,
                         float nearPlane = 0.2f);

class ShadowMap {
  public:
    ShadowMap() = default;
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // (Re)creates the map at `size` texels square. False when the driver refuses.
    bool ensure(int size);
    // Draws into the map from here to end(); the frame's target and viewport come back after.
    void begin();
    void end();
    void bind(int unit) const;
    int size() const { return size_; }

  private:
    void release();
    GLuint fbo_ = 0, depth_ = 0;
    int size_ = 0;
    GLint previousFbo_ = 0;
    GLint previousViewport_[4] = {0, 0, 0, 0};
};

}  // namespace refugio::window
