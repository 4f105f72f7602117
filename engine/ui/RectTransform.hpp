#pragma once
// The rectangle of a UI object inside its parent's rectangle. Units are canvas units (the canvas's
// 1080-wide reference space), origin bottom-left, y up.
//   size = parentSize * (anchorMax - anchorMin) + sizeDelta
//   the pivot sits at parentRect.min + parentSize * lerp(anchorMin, anchorMax, pivot) + anchoredPosition
// Scale and rotation come from the object's Transform (local scale x/y, rotation about z), so a
// generic transform tween can pop a panel in; the transform's local position is not used.
#include <array>

#include "engine/core/Math.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {

class Canvas;

struct UiRect {
  Vec2 min{0, 0}, max{0, 0};
  Vec2 Size() const { return max - min; }
  Vec2 Center() const { return (min + max) * 0.5f; }
  bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

class RectTransform final : public Behaviour {
 public:
  Vec2 AnchorMin() const { return anchorMin_; }
  Vec2 AnchorMax() const { return anchorMax_; }
  void SetAnchorMin(Vec2 v) { anchorMin_ = v; }
  void SetAnchorMax(Vec2 v) { anchorMax_ = v; }
  void SetAnchors(Vec2 min, Vec2 max) { anchorMin_ = min, anchorMax_ = max; }
  Vec2 Pivot() const { return pivot_; }
  void SetPivot(Vec2 v) { pivot_ = v; }
  // Tween targets: anchored position and size delta.
  Vec2 AnchoredPosition() const { return anchoredPosition_; }
  void SetAnchoredPosition(Vec2 v) { anchoredPosition_ = v; }
  Vec2 SizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vec2 v) { sizeDelta_ = v; }

  // Anchors at one point (min = max = anchor) with the given size, pivot and position.
  void Place(Vec2 anchor, Vec2 size, Vec2 anchoredPosition = {0, 0}, Vec2 pivot = {0.5f, 0.5f});
  // Fills the parent, inset by `inset` on every side.
  void Stretch(float inset = 0);

  // The rectangle relative to the pivot, in this object's own (unscaled) units.
  UiRect Rect() const;
  Vec2 Size() const { return Rect().Size(); }

  // The same two from the parent's (a walk down a tree finds each once): the rectangle inside a
  // parent of `parentSize`, and the map to the canvas under a parent placed by `parentToCanvas`.
  UiRect RectIn(Vec2 parentSize) const;
  Mat3 LocalToCanvasIn(const Mat3& parentToCanvas, const UiRect& parentRect) const;

  RectTransform* ParentRect() const;
  Canvas* RootCanvas() const;  // the canvas at the top of this UI tree, if any
  // Affine maps from this rectangle's pivot-relative space.
  Mat3 LocalToCanvas() const;
  Mat3 LocalToScreen() const;  // to pixels, origin bottom-left
  std::array<Vec2, 4> ScreenCorners() const;  // bottom-left, top-left, top-right, bottom-right
  // False if the rectangle is degenerate (scaled to zero).
  bool ScreenToLocal(Vec2 screen, Vec2& local) const;
  bool ContainsScreenPoint(Vec2 screen) const;

 private:
  Vec2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
  Vec2 anchoredPosition_{0, 0}, sizeDelta_{100, 100};
};

}  // namespace engine
