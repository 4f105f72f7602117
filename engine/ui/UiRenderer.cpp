#include "engine/ui/UiRenderer.hpp"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/render/ShaderProgram.hpp"
#include "engine/render/StreamUpload.hpp"
#include "engine/ui/Font.hpp"
#include "engine/ui/UiDrawList.hpp"
#include "engine/ui/UiMesh.hpp"

namespace engine {

namespace {

// Kept to GLSL ES 3.00 semantics; the version line is chosen at run time.
const char* kVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec2 aLocal;
layout(location = 3) in vec4 aShape;
layout(location = 4) in vec4 aColor;
layout(location = 5) in vec4 aOutline;
layout(location = 6) in vec4 aFill;
layout(location = 7) in float aMode;
uniform vec2 uScreen;
out vec2 vUv;
out vec2 vLocal;
out vec4 vShape;
out vec4 vColor;
out vec4 vOutline;
out vec4 vFill;
flat out float vMode;
void main() {
  vUv = aUv; vLocal = aLocal; vShape = aShape; vColor = aColor; vOutline = aOutline; vFill = aFill; vMode = aMode;
  gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// One body, compiled once per UiProgram with SHAPE, RADIAL, GLYPH, TEXTURE, FLAT or ANY defined.
// ANY draws every kind of quad, choosing by the quad's mode: the one program the first frames need.
const char* kFragment = R"(
precision highp float;
in vec2 vUv;
in vec2 vLocal;
in vec4 vShape;
in vec4 vColor;
in vec4 vOutline;
in vec4 vFill;
flat in float vMode;
uniform sampler2D uTex;
out vec4 fragColor;

float roundedBox(vec2 p, vec2 halfSize, float r) {
  vec2 q = abs(p) - halfSize + vec2(r);
  return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}

vec4 shapeColor() {
  float d = roundedBox(vLocal, vShape.xy, vShape.z);
  float aa = max(fwidth(d), 1e-4) * 0.75;
  if (vFill.w > 1.5) aa = max(aa, vFill.x);  // soft shadow
  float inside = 1.0 - smoothstep(-aa, aa, d);
  vec4 c = vColor;
  if (vShape.w > 0.0) {
    float inner = 1.0 - smoothstep(-aa, aa, d + vShape.w);
    c = mix(vOutline, vColor, inner);
  }
  c.a *= inside;
  return c;
}

// False where a radial fill leaves the pixel out.
bool radialKeeps() {
  float a = atan(vLocal.y, vLocal.x);
  float rel = mod(vFill.z * (a - vFill.y), 6.28318530718) / 6.28318530718;
  return rel <= vFill.x;
}

vec4 glyphColor() {
  float d = texture(uTex, vUv).r;
  float aa = max(fwidth(d), 1e-4) * 0.7;
  float fill = smoothstep(0.5 - aa, 0.5 + aa, d);
  vec4 c;
  if (vShape.w > 0.0) {
    float edge = 0.5 - vShape.w;
    float outer = smoothstep(edge - aa, edge + aa, d);
    c = mix(vOutline, vColor, fill);
    c.a *= outer;
  } else {
    c = vColor;
    c.a *= fill;
  }
  return c;
}

void main() {
#if defined(FLAT)
  // No discard: a rasteriser may then treat an unblended run as opaque and drop what it hides.
  fragColor = vColor;
#else
  vec4 c;
#if defined(SHAPE)
  c = shapeColor();
#if defined(RADIAL)
  if (!radialKeeps()) discard;
#endif
#elif defined(GLYPH)
  c = glyphColor();
#elif defined(ANY)
  // The mode is the same over a quad, so neighbouring pixels take the same branch (fwidth holds).
  if (vMode < 0.5) {
    c = shapeColor();
    if (vFill.w > 0.5 && vFill.w < 1.5 && !radialKeeps()) discard;
  } else if (vMode < 1.5) {
    c = glyphColor();
  } else if (vMode < 2.5) {
    c = texture(uTex, vUv) * vColor;
  } else {
    c = vColor;
  }
#else
  c = texture(uTex, vUv) * vColor;
#endif
  if (c.a <= 0.0) discard;
  fragColor = c;
#endif
}
)";

}  // namespace

bool UiRenderer::CurrentDrawableSize(Vec2& pixels) {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || !SDL_GL_GetCurrentContext()) return false;
  SDL_Window* w = SDL_GL_GetCurrentWindow();
  if (!w) return false;
  int x = 0, y = 0;
  SDL_GL_GetDrawableSize(w, &x, &y);
  pixels = {static_cast<float>(x), static_cast<float>(y)};
  return x > 0 && y > 0;
}

std::unique_ptr<UiRenderer> UiRenderer::Create(bool startWithOneProgram) {
  std::unique_ptr<UiRenderer> r(new UiRenderer());
  r->oneProgram_ = startWithOneProgram;
  // The other programs are built when first drawn with, or by WarmUp; a context that cannot build
  // this one draws no UI at all.
  if (!r->Built(startWithOneProgram ? UiProgram::Any : UiProgram::Shape)) return nullptr;

  glGenVertexArrays(1, &r->vao_);
  glGenBuffers(1, &r->vbo_);
  glBindVertexArray(r->vao_);
  glBindBuffer(GL_ARRAY_BUFFER, r->vbo_);
  const GLsizei stride = sizeof(UiVertex);
  struct Attr {
    int size;
    std::size_t offset;
  };
  const Attr attrs[] = {{2, offsetof(UiVertex, position)}, {2, offsetof(UiVertex, uv)},      {2, offsetof(UiVertex, local)},
                        {4, offsetof(UiVertex, shape)},    {4, offsetof(UiVertex, color)},   {4, offsetof(UiVertex, outline)},
                        {4, offsetof(UiVertex, fill)},     {1, offsetof(UiVertex, mode)}};
  for (GLuint i = 0; i < 8; ++i) {
    glEnableVertexAttribArray(i);
    glVertexAttribPointer(i, attrs[i].size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(attrs[i].offset));
  }
  glBindVertexArray(0);

  // A 1×1 white texture keeps the sampler valid for batches that hold only shapes.
  const unsigned char white[4] = {255, 255, 255, 255};
  glGenTextures(1, &r->white_);
  glBindTexture(GL_TEXTURE_2D, r->white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  return r;
}

const UiRenderer::Program* UiRenderer::Built(UiProgram which) {
  static const char* const defines[kUiProgramCount] = {"#define SHAPE 1\n", "#define SHAPE 1\n#define RADIAL 1\n", "#define GLYPH 1\n",
                                                       "#define TEXTURE 1\n", "#define FLAT 1\n",    "#define ANY 1\n"};
  static const char* const names[kUiProgramCount] = {"UiRenderer shapes",   "UiRenderer radial fills", "UiRenderer glyphs",
                                                     "UiRenderer textures", "UiRenderer flat insides", "UiRenderer start-up"};
  Program& p = programs_[static_cast<int>(which)];
  if (!p.built && !p.failed) {
    const int i = static_cast<int>(which);
    p.built = p.program.Build(names[i], kVertex, std::string(defines[i]) + kFragment);
    p.failed = !p.built;  // logged by Build; its runs are left out
    p.uScreen = p.program.Location("uScreen");
    p.uTex = p.program.Location("uTex");
  }
  return p.built ? &p : nullptr;
}

void UiRenderer::WarmUp() {
  // Each program once with each blending the draw lists use, on a triangle of no area: the driver
  // compiles its code for a program and a state at the first draw with them, and a software
  // rasteriser takes tens of milliseconds for it. Nothing is drawn.
  const UiVertex none[3] = {};
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, white_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  StreamUpload(GL_ARRAY_BUFFER, vboCapacity_, sizeof none, none, GL_DYNAMIC_DRAW);
  uploaded_ = {};  // the buffer no longer holds the last mesh
  for (int i = 0; i < kUiProgramCount; ++i) {
    if (static_cast<UiProgram>(i) == UiProgram::Any) continue;  // only for the frames before this
    const Program* p = Built(static_cast<UiProgram>(i));
    if (!p) continue;
    p->program.Use();
    glUniform2f(p->uScreen, 1, 1);
    glUniform1i(p->uTex, 0);
    for (bool blend : {true, false}) {
      if (!blend && static_cast<UiProgram>(i) != UiProgram::Flat) continue;  // only flat insides draw unblended
      if (blend) glEnable(GL_BLEND);
      else glDisable(GL_BLEND);
      glDrawArrays(GL_TRIANGLES, 0, 3);
    }
  }
  glEnable(GL_BLEND);
  glBindVertexArray(0);
  glUseProgram(0);
  oneProgram_ = false;
}

UiRenderer::~UiRenderer() {
  if (!SDL_GL_GetCurrentContext()) return;  // the context went first; GL freed everything with it
  for (auto& [font, atlas] : atlases_) glDeleteTextures(1, &atlas.texture);
  if (white_) glDeleteTextures(1, &white_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

std::uint32_t UiRenderer::AtlasTexture(const Font& font) {
  Atlas& a = atlases_[&font];
  if (!a.texture) {
    glGenTextures(1, &a.texture);
    glBindTexture(GL_TEXTURE_2D, a.texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }
  if (a.version != font.AtlasVersion() && !font.AtlasPixels().empty()) {
    glBindTexture(GL_TEXTURE_2D, a.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, Font::kAtlasSize, Font::kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE, font.AtlasPixels().data());
    a.version = font.AtlasVersion();
  }
  return a.texture;
}

void UiRenderer::Draw(const UiMesh& mesh, Vec2 viewport, Vec2 space, std::uint32_t firstVertex, bool overBlack) {
  lastDrawCalls_ = 0;
  const Vec2 blackScreen = overBlack ? space : Vec2(0, 0);
  const UiDrawListOptions& options = listOptions_;
  // A mesh that says it is the one drawn last time (UiMesh::version) keeps its draw list and upload.
  const bool same = mesh.version != 0 && mesh.version == uploaded_.version && firstVertex == uploaded_.firstVertex &&
                    blackScreen == uploaded_.blackScreen && options.cutInsides == uploaded_.cutInsides &&
                    options.minInsidePixels == uploaded_.minInsidePixels && options.foldDims == uploaded_.foldDims &&
                    options.hideCovered == uploaded_.hideCovered;
  if (!same) BuildUiDrawList(mesh, firstVertex, list_, options, blackScreen);
  if (list_.vertices.empty()) return;
  glViewport(0, 0, static_cast<GLsizei>(viewport.x), static_cast<GLsizei>(viewport.y));
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);

  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  if (!same) {
    StreamUpload(GL_ARRAY_BUFFER, vboCapacity_, list_.vertices.size() * sizeof(UiVertex), list_.vertices.data(), GL_DYNAMIC_DRAW);
    uploaded_ = {mesh.version, firstVertex, blackScreen, options.cutInsides, options.minInsidePixels, options.foldDims, options.hideCovered};
  }
  const Program* current = nullptr;
  bool blending = true;
  for (const UiDrawCommand& cmd : list_.commands) {
    // With one program everything blends: an opaque inside unblended would be a second state the
    // driver prepares code for at its first draw (and blended, it gives the same colour).
    const bool blend = cmd.blend || oneProgram_;
    if (blend != blending) {
      if (blend) glEnable(GL_BLEND);
      else glDisable(GL_BLEND);
      blending = blend;
    }
    const Program* p = Built(oneProgram_ ? UiProgram::Any : cmd.program);
    if (!p) continue;
    if (p != current) {
      p->program.Use();
      glUniform2f(p->uScreen, space.x, space.y);
      glUniform1i(p->uTex, 0);
      current = p;
    }
    GLuint tex = white_;
    if (cmd.texture.atlas) tex = AtlasTexture(*cmd.texture.atlas);
    else if (cmd.texture.gl) tex = cmd.texture.gl;
    glBindTexture(GL_TEXTURE_2D, tex);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(cmd.first), static_cast<GLsizei>(cmd.count));
    ++lastDrawCalls_;
  }
  if (!blending) glEnable(GL_BLEND);
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
}

}  // namespace engine
