#pragma once
// The GLSL sources of the renderer (OpenGL 3.3 core).

namespace refugio::window::shaders {

// Lit surfaces: material colour and picture, up to kMaxLights lights with Lambert shading and
// a little gloss over an ambient term, emission, up to kMaxDecals projected pictures, the
// material's surface pattern, and the shadow of one light. Lighting adds up in linear light
// and is tone mapped back to the screen's sRGB, so bright lamps roll off instead of clipping.
inline constexpr int kMaxLights = 8;
inline constexpr int kMaxDecals = 2;
extern const char* const kLitVertex;
extern const char* const kLitFragment;
// Depth only: what a light sees, for its shadow map.
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;

// Flat things with a colour per vertex: UI pictures, text (distance-field glyphs), particles,
// lines and the fade.
enum SpriteMode { kTextured = 0, kDistanceField = 1, kRoundDot = 2 };
extern const char* const kSpriteVertex;
extern const char* const kSpriteFragment;

}  // namespace refugio::window::shaders
