#include "app/window/shaders.h"

namespace refugio::window::shaders {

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

const char* const kLitFragment = R"(#version 330 core
#define MAX_LIGHTS 8
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
uniform vec4 uColor;
uniform sampler2D uMainTex;
uniform vec3 uEmission;
uniform vec3 uAmbient;
uniform int uLightCount;
uniform vec4 uLightPos[MAX_LIGHTS];    // xyz: position, or direction towards a directional light
uniform vec4 uLightColor[MAX_LIGHTS];  // rgb: colour times intensity; a: range
uniform vec4 uLightSpot[MAX_LIGHTS];   // xyz: spot direction; w: cosine of the half angle (-2: none)
uniform vec4 uLightKind[MAX_LIGHTS];   // x: 0 directional, 1 point or spot
uniform int uDecalCount;
uniform mat4 uDecalMatrix[2];  // world to the decal's box, [-0.5, 0.5] on each axis
uniform vec4 uDecalInfo[2];    // xyz: the projector's forward; w: opacity
uniform sampler2D uDecal0;
uniform sampler2D uDecal1;
out vec4 fragColor;

vec3 decal(vec3 base, vec3 n, sampler2D tex, mat4 toBox, vec4 info) {
    vec3 p = (toBox * vec4(vWorld, 1.0)).xyz;
    if (any(greaterThan(abs(p), vec3(0.5))) || dot(n, info.xyz) > 0.0) return base;
    vec4 d = texture(tex, p.xy + 0.5);
    return mix(base, d.rgb, d.a * info.w);
}

void main() {
    vec4 base = uColor * texture(uMainTex, vUv);
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    if (uDecalCount > 0) base.rgb = decal(base.rgb, n, uDecal0, uDecalMatrix[0], uDecalInfo[0]);
    if (uDecalCount > 1) base.rgb = decal(base.rgb, n, uDecal1, uDecalMatrix[1], uDecalInfo[1]);
    vec3 light = uAmbient;
    for (int i = 0; i < MAX_LIGHTS; ++i) {
        if (i >= uLightCount) break;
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
        light += uLightColor[i].rgb * max(dot(n, l), 0.0) * fall;
    }
    fragColor = vec4(base.rgb * light + uEmission, base.a);
}
)";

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
