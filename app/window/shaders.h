#pragma once
// The GLSL sources of the renderer (OpenGL 3.3 core).

#include <string>

namespace refugio::window::shaders {

// Lit surfaces: material colour and picture, up to kMaxLights lights with Lambert shading and
// a little gloss over an ambient term, emission, up to kMaxDecals projected pictures, the
// material's surface pattern, and the shadow of one light. Lighting adds up in linear light
// and is tone mapped back to the screen's sRGB, so bright lamps roll off instead of clipping.
inline constexpr int kMaxLights = 8;
inline constexpr int kMaxDecals = 2;
extern const char* const kLitVertex;
// The lit fragment shader, made for what one surface needs. Each field, when not -1, is fixed
// in the program instead of read from its uniform: the surface's pattern (uPattern: 0 plain,
// 8 the glow), the number of lights (uLightCount), the shadow's taps (uShadowTaps; 0: no
// shadow drawn) and the number of decals (uDecalCount). All -1 is the general program, which
// draws every surface; a fixed one draws the same picture for the surfaces it is made for.
struct LitVariant {
    int pattern = -1;
    int lights = -1;
    int shadowTaps = -1;
    int decals = -1;
};
std::string litFragment(const LitVariant& v);
// Depth only: what a light sees, for its shadow map.
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;

// Flat things with a colour per vertex: UI pictures, text (distance-field glyphs), particles,
// lines and the fade.
enum SpriteMode { kTextured = 0, kDistanceField = 1, kRoundDot = 2 };
extern const char* const kSpriteVertex;
extern const char* const kSpriteFragment;

}  // namespace refugio::window::shaders
