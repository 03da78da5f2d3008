/*
 * Holds the GLSL text for lit meshes and for batched quads as compile-time strings. In both pairs
 * the vertex stage passes uv and vertex colour on, and the fragment stage multiplies that colour
 * with the texture; with uCoverage at 1 the texture's red channel is read as alpha over white. The
 * attribute locations are fixed in the text, so the vertex layouts set up in C++ must use the same
 * numbers.
 */
#pragma once
// GLSL 3.30 sources of the three programs the GL backend draws with.

namespace GlShaderSources {

/// Meshes: flat shading from screen-space derivatives, so meshes need no normals.
inline constexpr const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform vec2 uUvScale;
uniform vec2 uUvOffset;
out vec3 vWorld;
out vec2 vUv;
out vec4 vColor;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vec2 uv = aUv * uUvScale + uUvOffset;
    vUv = vec2(uv.x, 1.0 - uv.y); // mesh v grows upward, texture rows run downward
    vColor = aColor;
    gl_Position = uViewProjection * world;
}
)";

// The face normal is the cross product of the world position's screen derivatives, flipped towards
// the eye so both sides of a triangle are lit. uLightDirection points the way the light travels,
// hence the minus sign. Fog grows linearly with distance from the eye: with a range of 10 to 50, a
// point 30 away is mixed half and half. Light and fog leave alpha alone.
inline constexpr const char* kMeshFragment = R"(#version 330 core
in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uCoverage;
uniform vec4 uColor;
uniform int uUnlit;
uniform vec3 uEye;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform int uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 oColor;
void main() {
    vec4 tex = texture(uTexture, vUv);
    if (uCoverage == 1) tex = vec4(1.0, 1.0, 1.0, tex.r);
    vec4 base = uColor * vColor * tex;
    vec3 toEye = uEye - vWorld;
    vec3 n = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
    if (dot(n, toEye) < 0.0) n = -n;
    vec3 light = uUnlit == 1 ? vec3(1.0) : uAmbient + uLightColor * max(dot(n, -uLightDirection), 0.0);
    vec3 color = base.rgb * light;
    if (uFog == 1) {
        float f = clamp((length(toEye) - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
        color = mix(color, uFogColor, f);
    }
    oColor = vec4(color, base.a);
}
)";

/// Quads in world space (particles, shadows) or in pixels (UI, with uViewProjection
/// mapping pixels to clip space).
inline constexpr const char* kQuadVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aShape;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
out float vShape;
void main() {
    vUv = aUv;
    vColor = aColor;
    vShape = aShape;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// For a soft disc, r is 0 at the quad's centre and 1 at the middle of each side. Alpha stays full
// up to r = 0.35 and fades to nothing at 1, so uv (0.75, 0.5) gives r = 0.5 and keeps about 86
// percent, while the corners vanish. Nearly transparent fragments are discarded and so write
// neither colour nor depth.
inline constexpr const char* kQuadFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in float vShape;
uniform sampler2D uTexture;
uniform int uCoverage;
out vec4 oColor;
void main() {
    vec4 tex = texture(uTexture, vUv);
    if (uCoverage == 1) tex = vec4(1.0, 1.0, 1.0, tex.r);
    vec4 c = vColor * tex;
    if (vShape > 0.5) {
        float r = length(vUv * 2.0 - 1.0);
        c.a *= 1.0 - smoothstep(0.35, 1.0, r);
    }
    if (c.a <= 0.002) discard;
    oColor = c;
}
)";

} // namespace GlShaderSources
