#pragma once
// The 3D scene through the main camera: lit meshes with their materials and the decals on
// them, the main light's shadow, liquid surfaces, polylines, 3D texts and particle billboards.

#include <map>
#include <memory>
#include <unordered_map>
#include <utility>

#include "app/window/gpu_mesh.h"
#include "app/window/particle_sim.h"
#include "app/window/render_context.h"
#include "app/window/shadow_map.h"
#include "engine/core/tracked.h"
#include "engine/render/particle_system.h"

namespace engine {
class Camera;
class Light;
class Material;
}  // namespace engine

namespace refugio::window {

class ScenePass {
  public:
    explicit ScenePass(RenderContext& ctx);
    ~ScenePass();
    // Draws into the bound target of that size. Without a main camera there is no scene.
    void draw(int width, int height);

    size_t particleCount() const;

  private:
    struct Surface;
    struct Frame;
    const GpuMesh& mesh(engine::Mesh kind);
    void setLights(Frame& f);
    void drawShadows(Frame& f);
    void setDecals(Frame& f);
    void setShared(ShaderProgram& lit, const Frame& f);
    ShaderProgram* litFor(const Frame& f, int pattern);
    void drawSurface(const Frame& f, const Surface& s);
    void drawParticles(Frame& f);

    RenderContext& ctx_;
    std::unique_ptr<Frame> frame_;  // kept: its lists keep their room from frame to frame
    std::map<std::pair<engine::Mesh, int>, std::unique_ptr<GpuMesh>> meshes_;
    struct Effect {
        engine::Ref<engine::ParticleSystem> system;
        ParticleSim sim;
        uint64_t seenFrame = 0;
    };
    std::unordered_map<const engine::ParticleSystem*, Effect> effects_;
    uint64_t frameCount_ = 0;
    ShadowMap shadow_;
    ShaderProgram* current_ = nullptr;  // the lit program in use, while no other is
};

}  // namespace refugio::window
