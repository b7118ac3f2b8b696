/*
 * Holds the GLSL 3.30 sources for three kinds of drawing: lit surfaces, depth as a light sees it,
 * and flat sprites. The strings are complete programs' stages except the lit fragment body, which
 * has no version line of its own and must go through litFragment. In the lit pass the vertex stage
 * hands on position and normal in world space, and the fragment stage applies decals, pattern,
 * shadow and lights in that order before tone mapping. Uniform names and attribute locations in
 * the strings are a contract with the C++ side, so a rename has to happen in both.
 */
#include "app/window/shaders.h"

#include <string>

namespace refugio::window::shaders {

// The world position is worked out once and used twice: for gl_Position, and as vWorld, because
// decals, surface patterns, the shadow lookup and light distances are all computed in world space.
// Normals take their own matrix since an uneven scale in uModel would tilt them off the surface.
// They are left unnormalised here; interpolation shortens them between vertices anyway, so the
// fragment stage normalises.
const char* const kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv;
    gl_Position = uViewProj * world;
}
)";

// The lit fragment shader's body. Each of PATTERN, LIGHTS, SHADOW_TAPS and DECALS, when
// defined before it, fixes at compile time what is otherwise read from a uniform, so the
// compiler drops the code a surface does not need: the software renderer runs every branch
// of a shader masked, whether a uniform takes it or not.
const char* const kLitFragmentBody = R"(
#define MAX_LIGHTS 8
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
uniform vec4 uColor;
uniform sampler2D uMainTex;
uniform vec3 uEmission;
uniform vec3 uAmbient;                 // linear
uniform vec3 uEye;
uniform float uExposure;
uniform int uPattern;                  // 0 none; else the material's pattern, numbered from 1
uniform int uLightCount;
#ifndef PATTERN
#define PATTERN uPattern
#endif
#ifndef LIGHTS
#define LIGHTS uLightCount
#endif
uniform vec4 uLightPos[MAX_LIGHTS];    // xyz: position, or direction towards a directional light
uniform vec4 uLightColor[MAX_LIGHTS];  // rgb: linear colour times intensity; a: range
uniform vec4 uLightSpot[MAX_LIGHTS];   // xyz: spot direction; w: cosine of the half angle (-2: none)
uniform vec4 uLightKind[MAX_LIGHTS];   // x: 0 directional, 1 point or spot
uniform int uShadowLight;              // the light the shadow map was drawn from; -1 none
uniform int uShadowTaps;               // 1, or 4 for softer edges
#ifndef SHADOW_TAPS
#define SHADOW_TAPS uShadowTaps
#endif
uniform float uShadowTexel;
uniform mat4 uShadowMatrix;            // world to the map: xy its texture coordinates, z depth
uniform sampler2DShadow uShadowMap;
uniform int uDecalCount;
uniform mat4 uDecalMatrix[2];  // world to the decal's box, [-0.5, 0.5] on each axis
uniform vec4 uDecalInfo[2];    // xyz: the projector's forward; w: opacity
uniform sampler2D uDecal0;
uniform sampler2D uDecal1;
#ifndef DECALS
#define DECALS uDecalCount
#endif
out vec4 fragColor;

vec3 decal(vec3 base, vec3 n, sampler2D tex, mat4 toBox, vec4 info) {
    vec3 p = (toBox * vec4(vWorld, 1.0)).xyz;
    if (any(greaterThan(abs(p), vec3(0.5))) || dot(n, info.xyz) > 0.0) return base;
    vec4 d = texture(tex, p.xy + 0.5);
    return mix(base, d.rgb, d.a * info.w);
}

float hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
float noise(vec2 p) {
    vec2 i = floor(p), f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    return mix(mix(hash(i), hash(i + vec2(1, 0)), u.x),
               mix(hash(i + vec2(0, 1)), hash(i + vec2(1, 1)), u.x), u.y);
}
float fbm(vec2 p) {
    float sum = 0.0, amp = 0.5;
    for (int i = 0; i < 3; ++i) {
        sum += amp * noise(p);
        p *= 2.03;
        amp *= 0.5;
    }
    return sum / 0.875;
}

// Metres across the surface: the two world axes it faces along, the horizontal one first,
// so patterns keep their size whatever the object's scale and join across neighbours.
vec2 planeCoords(vec3 n) {
    vec3 a = abs(n);
    if (a.y >= a.x && a.y >= a.z) return vWorld.xz;
    if (a.x >= a.z) return vWorld.zy;
    return vWorld.xy;
}

// The pattern's shade of the colour (x) and how glossy the surface is there (y).
vec2 pattern(int kind, vec2 p) {
    if (kind == 1) {  // wood: fine grain that wanders, and slow changes of tone
        float grain = sin(p.y * 160.0 + fbm(vec2(p.x * 2.0, p.y * 14.0)) * 12.0);
        return vec2(0.93 + 0.05 * grain + 0.14 * (fbm(p * vec2(0.7, 4.0)) - 0.5), 0.12);
    }
    if (kind == 2) {  // floorboards: each board its own tone, grain along it, dark seams
        float board = floor(p.y / 0.16);
        float grain = sin(p.y * 90.0 + fbm(vec2(p.x * 1.2, p.y * 9.0 + board)) * 9.0);
        float across = abs(fract(p.y / 0.16) - 0.5) * 0.16;
        float seam = smoothstep(0.074, 0.079, across);
        float tone = 0.86 + 0.2 * hash(vec2(board, 3.0)) + 0.06 * grain;
        return vec2(tone * mix(1.0, 0.55, seam), 0.15);
    }
    if (kind == 3) {  // wallpaper: soft stripes with a small motif between them
        float stripe = step(0.5, fract(p.x * 3.0));
        vec2 cell = fract(p * vec2(6.0, 4.0)) - 0.5;
        float motif = 1.0 - smoothstep(0.1, 0.16, length(cell));
        return vec2(1.0 - 0.07 * stripe - 0.1 * motif * (1.0 - stripe), 0.03);
    }
    if (kind == 4) {  // floor and wall tiles with grout
        vec2 t = fract(p / 0.3);
        float edge = min(min(t.x, 1.0 - t.x), min(t.y, 1.0 - t.y)) * 0.3;
        float grout = 1.0 - smoothstep(0.003, 0.007, edge);
        float tone = 0.93 + 0.1 * hash(floor(p / 0.3));
        return vec2(mix(tone, 0.55, grout), mix(0.35, 0.02, grout));
    }
    if (kind == 5) {  // concrete: blotches and small pits
        float pit = step(0.92, noise(p * 45.0));
        return vec2(0.86 + 0.2 * fbm(p * 3.0) - 0.14 * pit, 0.04);
    }
    if (kind == 6) {  // brushed metal
        return vec2(0.88 + 0.16 * noise(vec2(p.x * 1.5, p.y * 160.0)), 0.6);
    }
    if (kind == 7) {  // cloth: a faint weave and wear
        return vec2(0.9 + 0.14 * fbm(p * 14.0), 0.02);
    }
    return vec2(1.0, 0.0);  // plain: matte, the colour as it is
}

float shadowAt(vec3 n) {
    vec4 s = uShadowMatrix * vec4(vWorld + n * 0.015, 1.0);
    if (s.w <= 0.0) return 1.0;
    vec3 c = s.xyz / s.w;
    if (any(lessThan(c, vec3(0.0))) || any(greaterThan(c, vec3(1.0)))) return 1.0;
    c.z -= 0.0004;
    if (SHADOW_TAPS < 4) return texture(uShadowMap, c);
    float d = uShadowTexel * 0.75, sum = 0.0;
    sum += texture(uShadowMap, vec3(c.xy + vec2(-d, -d), c.z));
    sum += texture(uShadowMap, vec3(c.xy + vec2(d, -d), c.z));
    sum += texture(uShadowMap, vec3(c.xy + vec2(-d, d), c.z));
    sum += texture(uShadowMap, vec3(c.xy + vec2(d, d), c.z));
    return sum * 0.25;
}

// A filmic curve: bright light rolls off towards white instead of clipping flat.
vec3 toneMap(vec3 x) {
    return clamp((x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0);
}

void main() {
    vec4 base = uColor * texture(uMainTex, vUv);
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 v = normalize(uEye - vWorld);
    if (PATTERN == 8) {  // a glow: light only, fading towards its outline
        float face = max(dot(n, v), 0.0);
        vec3 glow = pow(uEmission, vec3(2.2)) * uExposure;
        fragColor = vec4(pow(toneMap(glow), vec3(1.0 / 2.2)), base.a * face * face);
        return;
    }
    if (DECALS > 0) base.rgb = decal(base.rgb, n, uDecal0, uDecalMatrix[0], uDecalInfo[0]);
    if (DECALS > 1) base.rgb = decal(base.rgb, n, uDecal1, uDecalMatrix[1], uDecalInfo[1]);
    vec2 look = pattern(PATTERN, planeCoords(n));
    vec3 albedo = pow(base.rgb, vec3(2.2)) * look.x;  // pictures and colours are sRGB
    float shine = mix(16.0, 64.0, look.y);
    vec3 light = uAmbient;
    vec3 gloss = vec3(0.0);
    // The shadow only ever darkens light that reaches the surface, so taking it once ahead
    // of the loop gives the same sum as taking it inside, for the one light that casts it.
    float shade = 1.0;
    if (SHADOW_TAPS > 0 && uShadowLight >= 0) shade = shadowAt(n);
    for (int i = 0; i < MAX_LIGHTS; ++i) {
        if (i >= LIGHTS) break;
        vec3 l;
        float fall = 1.0;
        if (uLightKind[i].x < 0.5) {
            l = normalize(uLightPos[i].xyz);
        } else {
            vec3 to = uLightPos[i].xyz - vWorld;
            float dist = length(to);
            l = to / max(dist, 1e-4);
            float r = dist / max(uLightColor[i].a, 1e-4);
            fall = clamp(1.0 - r * r, 0.0, 1.0);
            fall *= fall;
            if (uLightSpot[i].w > -1.5) {
                float c = dot(-l, normalize(uLightSpot[i].xyz));
                fall *= smoothstep(uLightSpot[i].w, mix(uLightSpot[i].w, 1.0, 0.25), c);
            }
        }
        float facing = max(dot(n, l), 0.0);
        if (i == uShadowLight) fall *= shade;
        light += uLightColor[i].rgb * facing * fall;
        if (look.y > 0.0) {
            vec3 h = normalize(l + v);
            gloss += uLightColor[i].rgb * pow(max(dot(n, h), 0.0), shine) * look.y * facing * fall;
        }
    }
    vec3 lit = albedo * light + gloss * 0.5 + pow(uEmission, vec3(2.2));
    fragColor = vec4(pow(toneMap(lit * uExposure), vec3(1.0 / 2.2)), base.a);
}
)";

// Each field that is fixed becomes a #define ahead of the body; one left at -1 lets the body's
// #ifndef map the macro to its uniform. With pattern 2, lights 3 and the rest -1, the text gains
// "#define PATTERN 2" and "#define LIGHTS 3", while SHADOW_TAPS and DECALS still read uShadowTaps
// and uDecalCount.
std::string litFragment(const LitVariant& v) {
    // GLSL wants #version ahead of everything but comments and blanks, so it is written here and
    // not in the body: the defines have to fit between the two.
    std::string s = "#version 330 core\n";
    auto fix = [&s](const char* name, int value) {
        // Zero is a real choice and not "unset": DECALS 0 makes both decal tests constantly false.
        // The newline ends the directive; without it the next define would run into this one's
        // value.
        if (value >= 0) s += "#define " + std::string(name) + " " + std::to_string(value) + "\n";
    };
    // Values 1 to 7 pick a branch of pattern(), and 8 makes main() return after the glow, before
    // decals and lights. Any other value falls through to shade 1 and gloss 0, which also skips
    // the highlight in the light loop.
    fix("PATTERN", v.pattern);
    // The loop stops at MAX_LIGHTS whatever the count, and that number must stay equal to
    // kMaxLights. Point light falls off as (1 - r * r) squared, r being distance over range: at
    // half the range that is 0.75 squared, or 0.5625, and at the full range 0.
    fix("LIGHTS", v.lights);
    // Below 4, one lookup is made; from 4 up, four are taken 0.75 texel off on the diagonals and
    // averaged, so three lit and one dark give 0.75. Points outside the map count as lit. The
    // result dims only the light whose index is uShadowLight.
    fix("SHADOW_TAPS", v.shadowTaps);
    // Decals change the base colour before pattern and light, so they are shaded like the surface
    // under them, the second over the first. A surface whose normal points along the projector's
    // forward is skipped, which keeps a picture off the far side of a wall.
    fix("DECALS", v.decals);
    // The body goes last because its #ifndef blocks must already see the defines.
    return s + kLitFragmentBody;
}

// Depth only, from a light: the shadow map.
const char* const kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * uModel * vec4(aPosition, 1.0); }
)";

// Depth is written by the rasteriser without any help, and there is no colour output because the
// shadow framebuffer has no colour attachment.
const char* const kDepthFragment = R"(#version 330 core
void main() {}
)";

// There is no model matrix and the colour comes with each vertex, so quads from different objects
// can share one draw call.
const char* const kSpriteVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// The uMode numbers must match SpriteMode. In the distance-field mode, opacity rises across a band
// around uEdge that follows how fast the distance changes per pixel, so letters keep an equally
// soft edge at any size; the 1e-3 floor keeps the two smoothstep edges apart, as equal ones are
// undefined. The dot mode ignores the texture: it is solid up to half its radius and gone at the
// rim. Fully clear pixels are discarded so that they cannot write depth.
const char* const kSpriteFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
uniform int uMode;
uniform float uEdge;  // distance-field value of the outline (lower: bolder)
out vec4 fragColor;
void main() {
    if (uMode == 1) {
        float d = texture(uTex, vUv).r;
        float w = max(fwidth(d) * 0.75, 1e-3);
        fragColor = vec4(vColor.rgb, vColor.a * smoothstep(uEdge - w, uEdge + w, d));
    } else if (uMode == 2) {
        float r = length(vUv * 2.0 - 1.0);
        fragColor = vec4(vColor.rgb, vColor.a * (1.0 - smoothstep(0.5, 1.0, r)));
    } else {
        fragColor = vColor * texture(uTex, vUv);
    }
    if (fragColor.a <= 0.0) discard;
}
)";

}  // namespace refugio::window::shaders
