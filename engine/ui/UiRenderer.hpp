#pragma once
// Draws UI meshes with GLES 3.0-compatible shaders (rounded-rectangle distance field for shapes,
// distance-field glyphs with outline, plain textures), one program per UiProgram and one draw call
// per run of quads with the same program and texture.
// Needs a current GL 3.3 core (or GLES 3) context; Create() answers null without one.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/core/Math.hpp"
#include "engine/render/ShaderProgram.hpp"
#include "engine/ui/UiDrawList.hpp"
#include "engine/ui/UiMesh.hpp"

namespace engine {

class Font;

class UiRenderer {
 public:
  // With `startWithOneProgram`, builds one program that draws every kind of quad (each quad's mode
  // picks its path per pixel: slower pixels, but one shader to build before the first frame instead
  // of three) and draws with it, blending everything, until WarmUp. Otherwise builds the shape program and
  // the others when first drawn with.
  static std::unique_ptr<UiRenderer> Create(bool startWithOneProgram = false);
  // Size of the current context's drawable; false when no GL context is current.
  static bool CurrentDrawableSize(Vec2& pixels);
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  // Draws over what is in the framebuffer (blending on, depth off) into a viewport of `viewport`
  // pixels, mapping mesh coordinates 0..`space` onto it (the two differ only when the pointer's
  // screen size is not the framebuffer's, e.g. on high-DPI displays).
  // Vertices before `firstVertex` are left out (hidden under an opaque cover, UiMesh::LastCover);
  // `overBlack`: the framebuffer was cleared to black, so a dim over the cover may be folded into
  // the colours under it (UiDrawList).
  void Draw(const UiMesh& mesh, Vec2 viewport, Vec2 space, std::uint32_t firstVertex = 0, bool overBlack = false);
  int LastDrawCalls() const { return lastDrawCalls_; }
  // Builds every program and has the driver prepare each for the states it is drawn in, so the
  // first frames that need them carry no shader work (the window calls it during the splash); the
  // draws after it use them.
  void WarmUp();
  bool DrawsWithOneProgram() const { return oneProgram_; }
  // How meshes become draw calls (UiDrawList); tests draw the reference picture with cutInsides off.
  void SetDrawListOptions(const UiDrawListOptions& o) { listOptions_ = o; }

 private:
  UiRenderer() = default;
  std::uint32_t AtlasTexture(const Font& font);

  struct Atlas {
    std::uint32_t texture = 0;
    unsigned version = ~0u;
  };
  struct Program {
    ShaderProgram program;
    int uScreen = -1, uTex = -1;
    bool built = false, failed = false;
  };
  // The program, built on first use; null when it failed to build.
  const Program* Built(UiProgram which);
  Program programs_[kUiProgramCount];
  std::uint32_t vao_ = 0, vbo_ = 0, white_ = 0;
  std::size_t vboCapacity_ = 0;  // bytes of vbo_'s storage (StreamUpload)
  std::unordered_map<const Font*, Atlas> atlases_;
  UiDrawListOptions listOptions_;
  UiMesh list_;  // what the last Draw uploaded, kept so a frame allocates nothing
  struct Uploaded {
    std::uint64_t version = 0;  // of the mesh it came from (0: none)
    std::uint32_t firstVertex = 0;
    Vec2 blackScreen{0, 0};
    bool cutInsides = true;
    float minInsidePixels = 0;
    bool foldDims = true;
    bool hideCovered = true;
  } uploaded_;
  int lastDrawCalls_ = 0;
  bool oneProgram_ = false;
};

}  // namespace engine
