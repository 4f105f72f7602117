#pragma once
// GLSL bodies of the renderer's programs (no #version line; see ShaderProgram). Colours are
// handled in gamma space throughout: what an artist picks is what appears, bright and flat.
namespace engine::shaders {

// Shared by every lit fragment shader.
inline constexpr const char* kLighting = R"(
uniform vec3 u_CameraPos;
uniform vec3 u_SunDir;      // direction the light travels
uniform vec3 u_SunColor;    // colour * intensity
uniform vec3 u_AmbientSky;
uniform vec3 u_AmbientGround;
uniform vec3 u_FogColor;
uniform vec4 u_Fog;         // mode (0 off, 1 linear, 2 exp2), start, end, density
vec3 Ambient(vec3 n) { return mix(u_AmbientGround, u_AmbientSky, n.y * 0.5 + 0.5); }
float FogFactor(float d) {
  if (u_Fog.x < 0.5) return 1.0;
  if (u_Fog.x < 1.5) return clamp((u_Fog.z - d) / max(u_Fog.z - u_Fog.y, 1e-4), 0.0, 1.0);
  float e = u_Fog.w * d;
  return clamp(exp(-e * e), 0.0, 1.0);
}
)";

// The per-vertex and per-instance inputs of the instanced mesh programs; goes before their bodies.
inline constexpr const char* kMeshInputs = R"(
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec4 a_Color;
layout(location = 4) in vec4 i_M0;
layout(location = 5) in vec4 i_M1;
layout(location = 6) in vec4 i_M2;
layout(location = 7) in vec4 i_M3;
layout(location = 8) in vec4 i_Color;
layout(location = 9) in vec4 i_Emission;
uniform mat4 u_ViewProj;
)";

// Lit and unlit meshes shade per vertex: faces are flat (each has its own vertices), so sun and
// ambient are exact; rim and fog vary slowly enough to interpolate. This keeps the per-pixel work
// to one interpolated colour, which is what a software rasteriser or a phone GPU wants.
inline constexpr const char* kLitVertex = R"(
uniform vec4 u_Rim;       // colour, strength
uniform float u_RimPower;
uniform float u_Unlit;    // 1: colour only
out vec4 v_Color;
void main() {
  mat4 m = mat4(i_M0, i_M1, i_M2, i_M3);
  vec4 wp = m * vec4(a_Position, 1.0);
  vec3 s2 = vec3(dot(i_M0.xyz, i_M0.xyz), dot(i_M1.xyz, i_M1.xyz), dot(i_M2.xyz, i_M2.xyz));
  vec3 n = normalize(mat3(m) * (a_Normal / max(s2, vec3(1e-8))));
  vec3 toCam = u_CameraPos - wp.xyz;
  vec4 base = a_Color * i_Color;
  vec3 c = base.rgb;
  if (u_Unlit < 0.5) {
    float ndl = max(dot(n, -u_SunDir), 0.0);
    c *= Ambient(n) + u_SunColor * ndl;
    float rim = pow(1.0 - clamp(dot(n, normalize(toCam)), 0.0, 1.0), u_RimPower);
    c += u_Rim.rgb * (u_Rim.a * rim);
  }
  c += i_Emission.rgb;
  c = mix(u_FogColor, c, FogFactor(length(toCam)));
  v_Color = vec4(c, base.a);
  gl_Position = u_ViewProj * wp;
}
)";

inline constexpr const char* kLitFragment = R"(
in vec4 v_Color;
layout(location = 0) out vec4 o_Color;
void main() { o_Color = v_Color; }
)";

// Translucent ice: pale body, fresnel rim that brightens and thickens towards the silhouette,
// a sharp highlight per facet. "_Load" (0..1) makes the shell denser. Shells are seen from both
// sides (the far wall through the near one). What depends only on the face is found per vertex,
// for both sides: faces are flat, so sun and ambient are exact there, and fog varies slowly enough
// to interpolate; the pixel keeps what depends on the view (rim, highlight).
inline constexpr const char* kIceVertex = R"(
uniform vec4 u_Light;
uniform float u_Load;
out vec3 v_ToCam;
out vec3 v_Normal;  // unit length, the face's own
out vec3 v_Front;   // lit colour plus emission, seen from the front
out vec3 v_Back;    // the same seen from behind
out vec2 v_AlphaFog;
void main() {
  mat4 m = mat4(i_M0, i_M1, i_M2, i_M3);
  vec4 wp = m * vec4(a_Position, 1.0);
  // For M = R*S the inverse transpose is R*S^-1 = M*S^-2: divide by the squared column lengths.
  vec3 s2 = vec3(dot(i_M0.xyz, i_M0.xyz), dot(i_M1.xyz, i_M1.xyz), dot(i_M2.xyz, i_M2.xyz));
  vec3 n = normalize(mat3(m) * (a_Normal / max(s2, vec3(1e-8))));
  vec4 base = a_Color * i_Color * u_Light;
  vec3 l = -u_SunDir;
  v_Front = base.rgb * (Ambient(n) + u_SunColor * (0.35 + 0.45 * max(dot(n, l), 0.0))) + i_Emission.rgb;
  v_Back = base.rgb * (Ambient(-n) + u_SunColor * (0.35 + 0.45 * max(dot(-n, l), 0.0))) + i_Emission.rgb;
  v_ToCam = u_CameraPos - wp.xyz;
  v_Normal = n;
  v_AlphaFog = vec2(base.a * (0.75 + 0.25 * u_Load), FogFactor(length(v_ToCam)));
  gl_Position = u_ViewProj * wp;
}
)";

inline constexpr const char* kIceFragment = R"(
in vec3 v_ToCam;
in vec3 v_Normal;
in vec3 v_Front;
in vec3 v_Back;
in vec2 v_AlphaFog;
uniform vec4 u_Rim;
uniform float u_RimPower;
layout(location = 0) out vec4 o_Color;
void main() {
  vec3 n = gl_FrontFacing ? v_Normal : -v_Normal;
  vec3 v = normalize(v_ToCam);
  float fres = pow(1.0 - clamp(dot(n, v), 0.0, 1.0), u_RimPower);
  // The highlight's 48th power by squaring: x^32 * x^16.
  float h = max(dot(n, normalize(v - u_SunDir)), 0.0);
  float h2 = h * h, h4 = h2 * h2, h8 = h4 * h4, h16 = h8 * h8;
  float specular = h16 * h16 * h16;
  vec3 c = (gl_FrontFacing ? v_Front : v_Back) + u_Rim.rgb * (u_Rim.a * fres) + u_SunColor * specular * 0.9;
  float a = clamp(v_AlphaFog.x + fres * u_Rim.a * 0.7 + specular, 0.0, 1.0);
  c = mix(u_FogColor, c, v_AlphaFog.y);
  o_Color = vec4(min(c, vec3(1.0)), a);
}
)";

// The sky: a dome of unit directions around the camera, drawn at the far plane. Its colour depends
// only on a direction's height, so it is found per vertex and the pixel takes the interpolated
// colour: the rings of the dome lie closer together where the gradient bends (towards the horizon),
// so the interpolation stays within a step of the 8-bit colour. Above the horizon the colour goes
// towards the top colour with the sky's exponent, below it towards the bottom colour with 0.5.
inline constexpr const char* kSkyVertex = R"(
layout(location = 0) in vec3 a_Position;  // a unit direction
uniform mat4 u_ViewProj;
uniform vec3 u_CameraPos;
uniform float u_Radius;  // between the near and far planes
uniform vec3 u_Top;
uniform vec3 u_Horizon;
uniform vec3 u_Bottom;
uniform float u_Exponent;
out vec3 v_Color;
void main() {
  float y = a_Position.y;
  bool up = y >= 0.0;
  v_Color = mix(u_Horizon, up ? u_Top : u_Bottom, pow(abs(y), up ? u_Exponent : 0.5));
  vec4 p = u_ViewProj * vec4(u_CameraPos + a_Position * u_Radius, 1.0);
  gl_Position = p.xyww;  // at the far plane
}
)";

inline constexpr const char* kSkyFragment = R"(
in vec3 v_Color;
layout(location = 0) out vec4 o_Color;
void main() { o_Color = vec4(v_Color, 1.0); }
)";

// Camera-facing quads built on the CPU (lines and particles), positions already in world space.
inline constexpr const char* kSpriteVertex = R"(
layout(location = 0) in vec3 a_Position;
layout(location = 2) in vec4 a_Color;
layout(location = 3) in vec2 a_Uv;
uniform mat4 u_ViewProj;
out vec3 v_WorldPos;
out vec4 v_Color;
out vec2 v_Uv;
void main() {
  v_WorldPos = a_Position;
  v_Color = a_Color;
  v_Uv = a_Uv;
  gl_Position = u_ViewProj * vec4(a_Position, 1.0);
}
)";

// With BEAM defined a beam (white-hot core, soft edges across v), else a soft round sparkle: two
// programs, so neither pays for the other's shape.
inline constexpr const char* kSpriteFragment = R"(
in vec3 v_WorldPos;
in vec4 v_Color;
in vec2 v_Uv;
layout(location = 0) out vec4 o_Color;
void main() {
  vec3 c;
  float a;
#if defined(BEAM)
  float core = 1.0 - abs(v_Uv.y * 2.0 - 1.0);
  a = v_Color.a * smoothstep(0.0, 0.5, core);
  c = mix(v_Color.rgb, vec3(1.0), core * core * core * 0.85);
#else
  vec2 p = v_Uv * 2.0 - 1.0;
  float d = length(p);
  float body = clamp(1.0 - d, 0.0, 1.0);
  float star = max(0.0, 1.0 - abs(p.x * p.y) * 24.0) * clamp(1.0 - d * 0.9, 0.0, 1.0);
  a = v_Color.a * clamp(body * body * 1.6 + star * 0.8, 0.0, 1.0);
  c = mix(v_Color.rgb, vec3(1.0), body * body);
#endif
  if (a <= 0.003) discard;
  c = mix(u_FogColor, c, FogFactor(length(u_CameraPos - v_WorldPos)));
  o_Color = vec4(c, a);
}
)";

}  // namespace engine::shaders
