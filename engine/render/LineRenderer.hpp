#pragma once
// A polyline drawn as a camera-facing ribbon with a bright core and soft edges (the beam look).
// Positions are world space by default, or local to the object.
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {

template <class T> class TypeBuilder;

enum class BlendMode { Alpha, Additive };

class LineRenderer : public Behaviour {
 public:
  int PositionCount() const { return static_cast<int>(positions_.size()); }
  void SetPositionCount(int n) { positions_.resize(n > 0 ? static_cast<std::size_t>(n) : 0u); }
  void SetPosition(int index, const Vec3& p);
  Vec3 GetPosition(int index) const;
  void SetPositions(std::vector<Vec3> positions) { positions_ = std::move(positions); }
  const std::vector<Vec3>& Positions() const { return positions_; }

  bool UseWorldSpace() const { return worldSpace_; }
  void SetUseWorldSpace(bool world) { worldSpace_ = world; }
  float StartWidth() const { return startWidth_; }
  float EndWidth() const { return endWidth_; }
  void SetWidth(float start, float end) { startWidth_ = start; endWidth_ = end; }
  void SetWidth(float w) { SetWidth(w, w); }
  Color StartColor() const { return startColor_; }
  Color EndColor() const { return endColor_; }
  void SetColor(const Color& start, const Color& end) { startColor_ = start; endColor_ = end; }
  void SetColor(const Color& c) { SetColor(c, c); }
  BlendMode Blend() const { return blend_; }
  void SetBlend(BlendMode b) { blend_ = b; }

  // Appends two triangles per segment, facing `eye`, in world space.
  void AppendGeometry(const Vec3& eye, std::vector<Vertex>& vertices) const;

  // Authored fields: "positions", "useWorldSpace", "startWidth", "endWidth", "startColor",
  // "endColor", "blend" (0 alpha, 1 additive).
  static void Describe(TypeBuilder<LineRenderer>& type);
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::vector<Vec3> positions_;
  bool worldSpace_ = true;
  float startWidth_ = 0.1f, endWidth_ = 0.1f;
  Color startColor_ = Color::White(), endColor_ = Color::White();
  BlendMode blend_ = BlendMode::Alpha;
};

}  // namespace engine
