/*
 * Derives rectangles and maps from the anchors, size delta, pivot and parent chain. Nothing is
 * cached, so a result reflects the latest setters, at the price of a walk up the chain for each
 * question. Local points go through the canvas to pixels, and hit tests invert that same map. A
 * chain ends at the first object whose parent has no RectTransform.
 */
#include "engine/ui/RectTransform.hpp"

#include <cmath>

#include "engine/scene/GameObject.hpp"
#include "engine/ui/Canvas.hpp"

namespace engine {

namespace {
Mat3 Translate2(Vec2 t) {
  Mat3 m(1.0f);
  m[2] = Vec3(t, 1);
  return m;
}
}  // namespace

void RectTransform::Place(Vec2 anchor, Vec2 size, Vec2 anchoredPosition, Vec2 pivot) {
  anchorMin_ = anchorMax_ = anchor;
  sizeDelta_ = size;
  anchoredPosition_ = anchoredPosition;
  pivot_ = pivot;
}

void RectTransform::Stretch(float inset) {
  anchorMin_ = {0, 0};
  anchorMax_ = {1, 1};
  pivot_ = {0.5f, 0.5f};
  anchoredPosition_ = {0, 0};
  // The delta is added to the parent's size: an inset of 10 in a parent 300 wide gives 280.
  sizeDelta_ = {-2 * inset, -2 * inset};
}

RectTransform* RectTransform::ParentRect() const {
  Transform* p = GetTransform().Parent();
  return p ? p->GetGameObject().GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::RootCanvas() const {
  const RectTransform* r = this;
  while (RectTransform* p = r->ParentRect()) r = p;
  // Only the topmost object is asked, so a canvas further down the chain is not found.
  return r->GetGameObject().GetComponent<Canvas>();
}

UiRect RectTransform::RectIn(Vec2 parentSize) const {
  // In a parent 400 wide, anchors 0.25 and 0.75 with a delta of 20 give 220; a pivot of 0.5 puts
  // that at -110 to 110.
  const Vec2 size = parentSize * (anchorMax_ - anchorMin_) + sizeDelta_;
  return {-pivot_ * size, (Vec2(1) - pivot_) * size};
}

UiRect RectTransform::Rect() const {
  Vec2 size;
  if (const RectTransform* parent = ParentRect()) {
    return RectIn(parent->Size());
  } else if (const Canvas* c = GetGameObject().GetComponent<Canvas>()) {
    size = c->CanvasSize();  // a root canvas is as large as the screen in canvas units
  } else {
    size = sizeDelta_;
  }
  return {-pivot_ * size, (Vec2(1) - pivot_) * size};
}

Mat3 RectTransform::LocalToCanvas() const {
  // A root's own anchors, position, scale and rotation do not enter its map.
  const RectTransform* parent = ParentRect();
  if (!parent) {
    // The root: its rectangle's bottom-left corner is the canvas origin.
    return Translate2(pivot_ * Rect().Size());
  }
  return LocalToCanvasIn(parent->LocalToCanvas(), parent->Rect());
}

Mat3 RectTransform::LocalToCanvasIn(const Mat3& parentToCanvas, const UiRect& pr) const {
  const Vec2 anchorRef = pr.min + pr.Size() * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
  const Transform& t = GetTransform();
  const Vec3 s = t.LocalScale();
  const Quat q = t.LocalRotation();
  // The axes are turned in 3D and then lose their z, so a tilt about x or y shortens the
  // rectangle: 60 degrees about x halves its height.
  const Vec3 ax = q * Vec3(1, 0, 0), ay = q * Vec3(0, 1, 0);
  Mat3 rs(1.0f);
  rs[0] = Vec3(Vec2(ax) * s.x, 0);
  rs[1] = Vec3(Vec2(ay) * s.y, 0);
  // Read from the right: scale and turn about the pivot, move the pivot into place in the parent,
  // then apply the parent's map. Another order would scale the offset as well.
  return parentToCanvas * Translate2(anchorRef + anchoredPosition_) * rs;
}

Mat3 RectTransform::LocalToScreen() const {
  const Canvas* c = RootCanvas();
  const float k = c ? c->ScaleFactor() : 1.0f;
  Mat3 s(1.0f);
  s[0][0] = s[1][1] = k;
  return s * LocalToCanvas();
}

std::array<Vec2, 4> RectTransform::ScreenCorners() const {
  const Mat3 m = LocalToScreen();
  const UiRect r = Rect();
  auto tf = [&](Vec2 p) { return Vec2(m * Vec3(p, 1)); };
  return {tf(r.min), tf({r.min.x, r.max.y}), tf(r.max), tf({r.max.x, r.min.y})};
}

bool RectTransform::ScreenToLocal(Vec2 screen, Vec2& local) const {
  const Mat3 m = LocalToScreen();
  const float det = m[0][0] * m[1][1] - m[1][0] * m[0][1];
  // On failure `local` is left as it was.
  if (std::fabs(det) < 1e-12f) return false;
  local = Vec2(glm::inverse(m) * Vec3(screen, 1));
  return true;
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
  Vec2 local;
  return ScreenToLocal(screen, local) && Rect().Contains(local);
}

}  // namespace engine
