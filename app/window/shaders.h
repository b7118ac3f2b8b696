#pragma once
// The GLSL sources of the renderer (OpenGL 3.3 core).

namespace refugio::window::shaders {

// Lit surfaces: material colour and picture, up to kMaxLights lights with Lambert shading
// over an ambient term, emission, and up to kMaxDecals projected pictures.
inline constexpr int kMaxLights = 8;
inline constexpr int kMaxDecals = 2;
extern const char* const kLitVertex;
extern const char* const kLitFragment;

// Flat things with a colour per vertex: UI pictures, text (distance-field glyphs), particles,
// lines and the fade.
enum SpriteMode { kTextured = 0, kDistanceField = 1, kRoundDot = 2 };
extern const char* const kSpriteVertex;
extern const char* const kSpriteFragment;

}  // namespace refugio::window::shaders
