#pragma once
// An offscreen colour target a camera can draw into and the UI can show (GL texture, RGBA8, with a
// depth buffer). GL objects are made on first use with a context; headless it is just a size.
namespace engine {

class RenderTexture {
 public:
  RenderTexture(int width, int height);
  ~RenderTexture();
  RenderTexture(const RenderTexture&) = delete;
  RenderTexture& operator=(const RenderTexture&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  // Changes the size; the GPU copy is rebuilt on next use.
  void Resize(int width, int height);

  // ---- GPU side (context current) --------------------------------------------------
  // Creates the framebuffer if needed and binds it for drawing; false when there is no context
  // or the driver refuses the framebuffer.
  bool BindForDraw();
  // GL texture name of the colour buffer (0 before the first BindForDraw()). The image is stored
  // bottom row first, like every GL texture.
  unsigned TextureId() const;
  unsigned FramebufferId() const { return fbo_; }  // 0 before the first BindForDraw()

 private:
  void Release();
  int width_, height_;
  unsigned fbo_ = 0, color_ = 0, depth_ = 0;
  int glGeneration_ = 0;
  bool failed_ = false;
};

}  // namespace engine
