/*
 * Owns a framebuffer with a colour texture and depth buffer, created lazily by BindForDraw and
 * tied to the GlContext generation they were made in. When the generation changes, the old names
 * count as lost and the next bind builds new ones. Resize only drops the objects and records the
 * new size.
 */
#include "engine/render/RenderTexture.hpp"

#include <epoxy/gl.h>

#include "engine/core/Log.hpp"
#include "engine/render/GlContext.hpp"

namespace engine {

RenderTexture::RenderTexture(int width, int height) : width_(width > 0 ? width : 1), height_(height > 0 ? height : 1) {}

RenderTexture::~RenderTexture() { Release(); }

void RenderTexture::Release() {
  // Names from an earlier context are just forgotten: in the current one, the same numbers could
  // belong to other objects.
  if (glGeneration_ != 0 && glGeneration_ == GlContext::Generation()) {
    glDeleteFramebuffers(1, &fbo_);
    glDeleteTextures(1, &color_);
    glDeleteRenderbuffers(1, &depth_);
  }
  fbo_ = color_ = depth_ = 0;
  glGeneration_ = 0;
}

void RenderTexture::Resize(int width, int height) {
  if (width == width_ && height == height_) return;
  Release();
  width_ = width > 0 ? width : 1;
  height_ = height > 0 ? height : 1;
  // A refusal may depend on the size, so a new size earns another attempt.
  failed_ = false;
}

unsigned RenderTexture::TextureId() const { return glGeneration_ == GlContext::Generation() ? color_ : 0; }

bool RenderTexture::BindForDraw() {
  const int gen = GlContext::Generation();
  // Generation 0 means no context. After a refusal, each call returns here instead of retrying and
  // logging every frame.
  if (gen == 0 || failed_) return false;
  if (glGeneration_ != gen) {
    fbo_ = color_ = depth_ = 0;
    glGenTextures(1, &color_);
    glBindTexture(GL_TEXTURE_2D, color_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width_, height_);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    // Set before the status check, because Release deletes the objects only when the generation
    // matches.
    glGeneration_ = gen;
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      Log::Errorf("RenderTexture: the driver refused a {}x{} framebuffer", width_, height_);
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      Release();
      failed_ = true;
      return false;
    }
  }
  // The viewport is left to the caller, and this framebuffer stays bound.
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  return true;
}

}  // namespace engine
