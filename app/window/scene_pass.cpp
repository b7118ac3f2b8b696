#include "app/window/scene_pass.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <vector>

#include "app/window/line_ribbon.h"
#include "app/window/ui_pass.h"
#include "engine/content/assets.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/stable_sort.h"
#include "engine/render/camera.h"
#include "engine/render/decal_projector.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/liquid_surface.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/text_mesh.h"

namespace refugio::window {

using engine::Mat4;
using engine::Vec3;

namespace {
// Light that reaches every surface, so a scene without lights is still seen (linear).
const Vec3 kAmbient(0.1f);
// Scales the linear light before tone mapping: how bright a well-lit wall ends up.
constexpr float kExposure = 1.25f;
// A point light's shadow looks down through this full cone: a room's floor and furniture.
constexpr float kPointShadowCone = 140.0f;
// The shadow map's and the decals' texture units (0 is the surface's own picture).
constexpr int kShadowUnit = 3;

// Colours are written in sRGB; light adds up in linear terms.
Vec3 linear(const engine::Color& c) {
    return glm::pow(Vec3(std::max(c.r, 0.0f), std::max(c.g, 0.0f), std::max(c.b, 0.0f)),
                    Vec3(2.2f));
}

// The shader's number for a material's pattern: 0 none, else its place in the list from 1.
int patternNumber(const std::string& name) {
    if (name.empty()) return 0;
    const auto& names = engine::Material::patternNames();
    auto it = std::find(names.begin(), names.end(), name);
    return it == names.end() ? 0 : static_cast<int>(it - names.begin()) + 1;
}
// Billboard edge of a particle at unit scale, in world units.
constexpr float kParticleSize = 0.1f;

bool roundShape(engine::Mesh m) {
    return m == engine::Mesh::Sphere || m == engine::Mesh::Cylinder || m == engine::Mesh::Capsule ||
           m == engine::Mesh::RoundedBox;
}
}  // namespace

struct ScenePass::Surface {
    Mat4 model{1};
    engine::Mesh mesh = engine::Mesh::Box;
    engine::Color color;
    const Texture* texture = nullptr;
    Vec3 emission{0};
    int pattern = 0;  // the material's surface pattern, as the shader numbers them
    float depth = 0;  // along the view, for sorting see-through surfaces
};

struct ScenePass::Frame {
    Mat4 view{1}, proj{1}, viewProj{1};
    Vec3 eye{0};
    std::vector<Surface> opaque, translucent;
    std::vector<engine::Light*> lights;
    std::vector<engine::DecalProjector*> decals;
    std::vector<engine::TextMesh*> texts;
    std::vector<engine::LineRenderer*> lines;
    std::vector<engine::ParticleSystem*> particles;
    std::vector<std::pair<float, engine::Light*>> rankedLights;
    std::vector<engine::UiDrawItem> canvasItems;
    std::vector<engine::Vec3> linePoints, ribbon;  // a line's points and ribbon, reused
    RibbonScratch ribbonScratch;
    int shadowLight = -1;  // which of the shader's lights casts the shadow map; -1 none
    ShadowView shadow;
    // What every lit program receives once a frame, kept to hand to each program used.
    int lightCount = 0;
    engine::Vec4 lightPos[shaders::kMaxLights], lightColor[shaders::kMaxLights],
        lightSpot[shaders::kMaxLights], lightKind[shaders::kMaxLights];
    int decalCount = 0;
    Mat4 decalMatrix[shaders::kMaxDecals];
    engine::Vec4 decalInfo[shaders::kMaxDecals];

    void clear() {
        opaque.clear();
        translucent.clear();
        lights.clear();
        decals.clear();
        texts.clear();
        lines.clear();
        particles.clear();
        rankedLights.clear();
        shadowLight = -1;
        lightCount = decalCount = 0;
    }
};

ScenePass::ScenePass(RenderContext& ctx) : ctx_(ctx), frame_(std::make_unique<Frame>()) {}
ScenePass::~ScenePass() = default;

const GpuMesh& ScenePass::mesh(engine::Mesh kind) {
    int segments = roundShape(kind) ? ctx_.quality.segments : 0;
    auto& slot = meshes_[{kind, segments}];
    if (!slot) slot = std::make_unique<GpuMesh>(makePrimitive(kind, std::max(segments, 3)));
    return *slot;
}

size_t ScenePass::particleCount() const {
    size_t n = 0;
    for (auto& [ps, e] : effects_) n += e.sim.particles().size();
    return n;
}

void ScenePass::draw(int width, int height) {
    engine::Runtime& rt = ctx_.rt;
    engine::Camera* camera = engine::Camera::main(rt);
    ++frameCount_;
    if (!camera) {
        effects_.clear();
        return;
    }
    auto& assets = rt.service<engine::Assets>();
    Frame& f = *frame_;
    f.clear();
    f.view = camera->viewMatrix();
    f.proj = camera->projectionMatrix(static_cast<float>(width) / std::max(height, 1));
    f.viewProj = f.proj * f.view;
    f.eye = camera->object().position();

    auto addSurface = [&](Surface s, bool translucent) {
        Vec3 centre(s.model[3]);
        s.depth = -(f.view * engine::Vec4(centre, 1)).z;
        (translucent ? f.translucent : f.opaque).push_back(s);
    };

    rt.forEachObject([&](engine::Object& o) {
        if (!o.activeInHierarchy()) return;
        for (const auto& c : o.components()) {
            if (!c->enabled()) continue;
            engine::Component* comp = c.get();
            if (auto* mr = dynamic_cast<engine::MeshRenderer*>(comp)) {
                if (mr->mesh == engine::Mesh::None) continue;
                engine::MaterialPtr m = mr->sharedMaterial();
                Surface s;
                s.model = o.worldMatrix();
                s.mesh = mr->mesh;
                if (m) {
                    s.color = m->color;
                    s.texture = ctx_.pictures->get(assets, m->texture);
                    s.pattern = patternNumber(m->pattern);
                    if (m->emission)
                        s.emission =
                            Vec3(m->emissionColor.r, m->emissionColor.g, m->emissionColor.b);
                }
                addSurface(s, s.color.a < 1 || (s.texture && s.texture->translucent()));
            } else if (auto* ls = dynamic_cast<engine::LiquidSurface*>(comp)) {
                if (ls->level() <= 0) continue;
                Surface s;
                // A unit square in the object's XZ plane at the surface's height, facing up.
                s.model =
                    glm::rotate(glm::translate(o.worldMatrix(), Vec3(0, ls->surfaceHeight(), 0)),
                                glm::radians(-90.0f), Vec3(1, 0, 0));
                s.mesh = engine::Mesh::Quad;
                s.color = ls->color;
                addSurface(s, s.color.a < 1);
            } else if (auto* l = dynamic_cast<engine::Light*>(comp)) {
                f.lights.push_back(l);
            } else if (auto* d = dynamic_cast<engine::DecalProjector*>(comp)) {
                f.decals.push_back(d);
            } else if (auto* t = dynamic_cast<engine::TextMesh*>(comp)) {
                f.texts.push_back(t);
            } else if (auto* line = dynamic_cast<engine::LineRenderer*>(comp)) {
                f.lines.push_back(line);
            } else if (auto* p = dynamic_cast<engine::ParticleSystem*>(comp)) {
                f.particles.push_back(p);
            }
        }
    });

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);

    setLights(f);
    setDecals(f);
    drawShadows(f);
    current_ = nullptr;
    for (const Surface& s : f.opaque) drawSurface(f, s);

    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    SpriteBatch& batch = *ctx_.batch;
    batch.begin(f.viewProj);
    for (engine::LineRenderer* line : f.lines) {
        line->worldPositions(f.linePoints);
        ribbonTriangles(f.linePoints, line->width, f.eye, f.ribbonScratch, f.ribbon);
        batch.triangles({}, f.ribbon, line->color.vec());
    }
    batch.flush();

    // See-through surfaces, far to near, over what is solid.
    glDepthMask(GL_FALSE);
    std::sort(f.translucent.begin(), f.translucent.end(),
              [](const Surface& a, const Surface& b) { return a.depth > b.depth; });
    current_ = nullptr;  // the batch had its own program in use
    for (const Surface& s : f.translucent) drawSurface(f, s);
    glDisable(GL_CULL_FACE);

    batch.begin(f.viewProj);
    // Panels in the room: depth-tested against the solid scene, blended, not writing depth.
    drawWorldCanvases(ctx_, f.view, f.canvasItems);
    if (ctx_.text) {
        TextBox centred{0, 0, engine::TextAlign::MiddleCenter, false};
        for (engine::TextMesh* t : f.texts) {
            const LaidOutText& laid =
                ctx_.text->layoutOf(t, t->text, t->color, t->size, t->richText, centred);
            // Layout runs y down; the text stands in its object's XY plane, y up, facing +Z.
            ctx_.text->draw(laid, glm::scale(t->object().worldMatrix(), Vec3(1, -1, 1)), batch);
        }
    }
    drawParticles(f);
    batch.flush();

    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glFrontFace(GL_CCW);
}

void ScenePass::setLights(Frame& f) {
    std::vector<std::pair<float, engine::Light*>>& ranked = f.rankedLights;
    for (engine::Light* l : f.lights) {
        float score;
        if (l->kind == engine::LightKind::Directional) {
            score = 1e9f + l->intensity;
        } else {
            float dist = glm::length(l->object().position() - f.eye);
            score = l->intensity * std::max(l->range, 0.01f) / (1 + dist);
        }
        ranked.emplace_back(score, l);
    }
    // The brightest and nearest shade; the rest are left out at low quality.
    engine::stableSortInPlace(ranked.begin(), ranked.end(),
                              [](const auto& a, const auto& b) { return a.first > b.first; });
    int count = std::min(static_cast<int>(ranked.size()),
                         std::min(ctx_.quality.maxLights, shaders::kMaxLights));
    for (int i = 0; i < count; ++i) {
        engine::Light& l = *ranked[static_cast<size_t>(i)].second;
        engine::Object& o = l.object();
        bool directional = l.kind == engine::LightKind::Directional;
        Vec3 pos = directional ? -o.forward() : o.position();
        f.lightPos[i] = engine::Vec4(pos, 0);
        f.lightColor[i] = engine::Vec4(linear(l.color) * std::max(l.intensity, 0.0f), l.range);
        // The brightest point or spot light is the room's main light: it casts the shadow.
        if (!directional && f.shadowLight < 0 && ctx_.quality.shadowSize > 0) {
            f.shadowLight = i;
            bool spot = l.kind == engine::LightKind::Spot;
            f.shadow =
                shadowViewFor(o.position(), spot ? o.forward() : Vec3(0, -1, 0),
                              spot ? l.spotAngle : kPointShadowCone, std::max(l.range, 0.5f));
        }
        float cosHalf = l.kind == engine::LightKind::Spot
                            ? std::cos(glm::radians(std::clamp(l.spotAngle, 1.0f, 179.0f) * 0.5f))
                            : -2.0f;
        f.lightSpot[i] = engine::Vec4(o.forward(), cosHalf);
        f.lightKind[i] = engine::Vec4(directional ? 0.0f : 1.0f, 0, 0, 0);
    }
    f.lightCount = count;
}

// What the main light sees of the solid surfaces, into the shadow map. Glowing surfaces
// (lamps, screens) give light rather than block it, so they cast nothing.
void ScenePass::drawShadows(Frame& f) {
    if (f.shadowLight >= 0 && !shadow_.ensure(ctx_.quality.shadowSize)) f.shadowLight = -1;
    if (f.shadowLight >= 0) {
        ShaderProgram& depth = *ctx_.depth;
        depth.use();
        depth.set("uViewProj", f.shadow.viewProj);
        shadow_.begin();
        glDisable(GL_CULL_FACE);  // open shapes (a lamp's shade, a quad) cast from either side
        for (const Surface& s : f.opaque) {
            if (s.emission != Vec3(0)) continue;
            depth.set("uModel", s.model);
            mesh(s.mesh).draw();
        }
        shadow_.end();
        shadow_.bind(kShadowUnit);
    }
}

// The uniforms every surface of the frame shares, into a lit program the first time the frame
// uses it.
void ScenePass::setShared(ShaderProgram& lit, const Frame& f) {
    lit.set("uViewProj", f.viewProj);
    lit.set("uAmbient", kAmbient);
    lit.set("uEye", f.eye);
    lit.set("uExposure", kExposure);
    lit.set("uMainTex", 0);
    lit.set("uDecal0", 1);
    lit.set("uDecal1", 2);
    lit.set("uShadowMap", kShadowUnit);
    lit.set("uLightPos", f.lightPos, f.lightCount);
    lit.set("uLightColor", f.lightColor, f.lightCount);
    lit.set("uLightSpot", f.lightSpot, f.lightCount);
    lit.set("uLightKind", f.lightKind, f.lightCount);
    lit.set("uLightCount", f.lightCount);
    if (f.shadowLight >= 0) {
        lit.set("uShadowMatrix", f.shadow.toMap);
        lit.set("uShadowTexel", 1.0f / static_cast<float>(shadow_.size()));
        lit.set("uShadowTaps", ctx_.quality.shadowTaps);
    }
    lit.set("uShadowLight", f.shadowLight);
    lit.set("uDecalMatrix", f.decalMatrix, f.decalCount);
    lit.set("uDecalInfo", f.decalInfo, f.decalCount);
    lit.set("uDecalCount", f.decalCount);
}

// The lean program for what the surface needs, in use and given the frame's shared uniforms.
ShaderProgram* ScenePass::litFor(const Frame& f, int pattern) {
    static const int glow = patternNumber("resplandor");
    shaders::LitVariant v{pattern, f.lightCount, f.shadowLight >= 0 ? ctx_.quality.shadowTaps : 0,
                          f.decalCount};
    if (pattern == glow) v = {glow, 0, 0, 0};  // light of its own only
    std::string error;
    LitPrograms::Slot* slot = ctx_.lit->get(v, error);
    if (!error.empty()) ctx_.rt.log().write("Lit shader: " + error);
    if (!slot) return nullptr;
    ShaderProgram& p = *slot->program;
    if (&p != current_) {
        p.use();
        current_ = &p;
    }
    if (slot->stamp != frameCount_) {
        slot->stamp = frameCount_;
        setShared(p, f);
    }
    return &p;
}

void ScenePass::setDecals(Frame& f) {
    auto& assets = ctx_.rt.service<engine::Assets>();
    int count = 0;
    for (engine::DecalProjector* d : f.decals) {
        if (count == shaders::kMaxDecals) break;
        const Texture* tex = ctx_.pictures->get(assets, d->shownPicture());
        if (!tex) continue;
        engine::Object& o = d->object();
        Vec3 size(std::max(std::abs(d->width), 1e-4f), std::max(std::abs(d->height), 1e-4f),
                  std::max(std::abs(d->depth), 1e-4f));
        Mat4 box =
            glm::scale(glm::translate(Mat4(1), o.position()) * glm::mat4_cast(o.rotation()), size);
        f.decalMatrix[count] = glm::inverse(box);
        f.decalInfo[count] = engine::Vec4(o.forward(), std::clamp(d->opacity, 0.0f, 1.0f));
        tex->bind(1 + count);
        ++count;
    }
    for (int unit = 1 + count; unit <= shaders::kMaxDecals; ++unit) ctx_.white.bind(unit);
    f.decalCount = count;
}

void ScenePass::drawSurface(const Frame& f, const Surface& s) {
    glm::mat3 linear(s.model);
    float det = glm::determinant(linear);
    if (std::abs(det) < 1e-12f) return;     // scaled flat to nothing
    glFrontFace(det < 0 ? GL_CW : GL_CCW);  // a mirroring scale turns the winding over
    // Plain surfaces at the lowest quality; a glow stays, being the lamp's look, not its detail.
    static const int glow = patternNumber("resplandor");
    int pattern = ctx_.quality.patterns || s.pattern == glow ? s.pattern : 0;
    ShaderProgram* program = litFor(f, pattern);
    if (!program) return;
    ShaderProgram& lit = *program;
    lit.set("uModel", s.model);
    lit.set("uNormalMatrix", glm::inverseTranspose(linear));
    lit.set("uColor", s.color.vec());
    lit.set("uEmission", s.emission);
    lit.set("uPattern", pattern);
    ctx_.orWhite(s.texture).bind(0);
    if (isTwoSided(s.mesh))
        glDisable(GL_CULL_FACE);
    else
        glEnable(GL_CULL_FACE);
    mesh(s.mesh).draw();
}

void ScenePass::drawParticles(Frame& f) {
    float dt = ctx_.rt.time().delta;
    Vec3 right(f.view[0][0], f.view[1][0], f.view[2][0]);
    Vec3 up(f.view[0][1], f.view[1][1], f.view[2][1]);
    for (engine::ParticleSystem* ps : f.particles) {
        Effect& e = effects_[ps];
        if (e.system.get() != ps)
            e = Effect{engine::Ref<engine::ParticleSystem>(ps), ParticleSim(), 0};
        e.seenFrame = frameCount_;
        engine::Object& o = ps->object();
        Emitter em{o.position(), o.forward(), ps->speed, ps->rate, ps->lifetime};
        e.sim.step(dt, ps->isPlaying(), em);
        Vec3 scale = glm::abs(o.lossyScale());
        float half = kParticleSize * std::max({scale.x, scale.y, scale.z}) * 0.5f;
        for (const Particle& p : e.sim.particles()) {
            Vec3 c[4] = {
                p.position - right * half - up * half, p.position + right * half - up * half,
                p.position + right * half + up * half, p.position - right * half + up * half};
            engine::Color col = ps->color;
            ctx_.batch->quad({nullptr, shaders::kRoundDot, 0.5f}, c, {0, 0}, {1, 1},
                             engine::Vec4(col.r, col.g, col.b, col.a * (1 - p.life())));
        }
    }
    // An effect switched off or gone takes its particles with it.
    std::erase_if(effects_, [&](const auto& kv) {
        return kv.second.seenFrame != frameCount_ || !kv.second.system;
    });
}

}  // namespace refugio::window
