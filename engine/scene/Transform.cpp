/*
 * Stores local position, rotation and scale, and derives world values from the parent chain on
 * demand, caching matrix, rotation and scale behind stale bits. World setters convert their
 * argument into the parent's space, store it as a local value and call Invalidate, which walks the
 * subtree marking caches stale and transforms changed. For a transform without a parent, the
 * scene's root list stands in for the child list.
 */
#include "engine/scene/Transform.hpp"

#include <algorithm>

#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"

namespace engine {

Vec3 Transform::LocalEulerAngles() const { return engine::EulerAngles(localRotation_); }
void Transform::SetLocalEulerAngles(const Vec3& d) {
  localRotation_ = engine::Euler(d);
  Invalidate(kMatrixStale | kRotationStale);
}

void Transform::Invalidate(std::uint8_t stale) {
  ++changeCount_;
  MarkSubtree(*this, stale);
}

// Takes a watched transform off its mirror's list, so that list must still exist at this point.
Transform::~Transform() { Watch(nullptr); }

void Transform::Watch(std::vector<Transform*>* moved) {
  if (moved == moved_) return;
  if (moved_) std::erase(*moved_, this);
  moved_ = moved;
  // MarkSubtree adds a transform only as it turns changed, so one that is already changed has to
  // join here.
  if (moved_ && changed_) moved_->push_back(this);
}

void Transform::MarkSubtree(Transform& t, std::uint8_t stale) {
  t.stale_ |= stale;
  if (!t.changed_ && t.moved_) t.moved_->push_back(&t);
  t.changed_ = true;
  // A child with stale_ 1 is entered when asked for 3, as the rotation bit is missing; one with 7
  // that is still marked changed is skipped together with its subtree.
  for (Transform* c : t.children_)
    if ((c->stale_ & stale) != stale || !c->changed_) MarkSubtree(*c, stale);
}

void Transform::ClearChanged() {
  // Every ancestor's values are computed first (the reads of this transform's position, rotation
  // and scale have done it already), which keeps the walk's stopping rule sound: a walk from above
  // stops at none of them, and it goes on through this one, no longer marked changed, whatever
  // this one still has to compute.
  if (parent_) {
    (void)parent_->LocalToWorldMatrix();
    (void)parent_->Rotation();
    (void)parent_->LossyScale();
  }
  changed_ = false;
}

Mat4 Transform::LocalMatrix() const { return TRS(localPosition_, localRotation_, localScale_); }

Mat4 Transform::LocalToWorldMatrix() const {
  if (!(stale_ & kMatrixStale)) return worldCache_;
  worldCache_ = parent_ ? parent_->LocalToWorldMatrix() * LocalMatrix() : LocalMatrix();
  stale_ &= ~kMatrixStale;
  return worldCache_;
}
Mat4 Transform::WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }

Vec3 Transform::Position() const {
  // Goes through the parent's matrix, so this transform's own cache is neither needed nor
  // refreshed.
  return parent_ ? Vec3(parent_->LocalToWorldMatrix() * Vec4(localPosition_, 1.0f)) : localPosition_;
}
void Transform::SetPosition(const Vec3& p) {
  localPosition_ = parent_ ? Vec3(parent_->WorldToLocalMatrix() * Vec4(p, 1.0f)) : p;
  Invalidate(kMatrixStale);
}
Quat Transform::Rotation() const {
  if (!(stale_ & kRotationStale)) return rotationCache_;
  rotationCache_ = parent_ ? glm::normalize(parent_->Rotation() * localRotation_) : glm::normalize(localRotation_);
  stale_ &= ~kRotationStale;
  return rotationCache_;
}
void Transform::SetRotation(const Quat& r) {
  // World rotation is parent times local, hence the parent's inverse on the left: under a parent
  // turned 90 degrees, a world turn of 120 about the same axis is stored as 30.
  localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->Rotation()) * r : r);
  Invalidate(kMatrixStale | kRotationStale);
}
void Transform::SetPositionAndRotation(const Vec3& p, const Quat& r) {
  SetPosition(p);
  SetRotation(r);
}
Vec3 Transform::EulerAngles() const { return engine::EulerAngles(Rotation()); }
void Transform::SetEulerAngles(const Vec3& d) { SetRotation(engine::Euler(d)); }
Vec3 Transform::LossyScale() const {
  if (!(stale_ & kScaleStale)) return scaleCache_;
  // Multiplied per component without regard to rotation, so skew from a turned child under an
  // uneven scale does not show here.
  scaleCache_ = parent_ ? parent_->LossyScale() * localScale_ : localScale_;
  stale_ &= ~kScaleStale;
  return scaleCache_;
}
Vec3 Transform::Forward() const { return Rotation() * axis::kForward; }
Vec3 Transform::Right() const { return Rotation() * axis::kRight; }
Vec3 Transform::Up() const { return Rotation() * axis::kUp; }
void Transform::SetForward(const Vec3& f) { SetRotation(LookRotation(f, axis::kUp)); }

Vec3 Transform::TransformPoint(const Vec3& p) const { return Vec3(LocalToWorldMatrix() * Vec4(p, 1.0f)); }
Vec3 Transform::InverseTransformPoint(const Vec3& p) const { return Vec3(WorldToLocalMatrix() * Vec4(p, 1.0f)); }
Vec3 Transform::TransformDirection(const Vec3& d) const { return Rotation() * d; }
Vec3 Transform::InverseTransformDirection(const Vec3& d) const { return glm::inverse(Rotation()) * d; }
Vec3 Transform::TransformVector(const Vec3& v) const { return Vec3(LocalToWorldMatrix() * Vec4(v, 0.0f)); }

void Transform::Translate(const Vec3& d, Space space) {
  // The step is turned but not scaled: one unit along Self moves one world unit even under a
  // parent scaled by 2.
  SetPosition(Position() + (space == Space::Self ? TransformDirection(d) : d));
}
void Transform::Rotate(const Vec3& e, Space space) {
  const Quat q = engine::Euler(e);
  if (space == Space::Self) {
    // Multiplying on the right turns about the object's own axes; the world case multiplies on the
    // left.
    localRotation_ = glm::normalize(localRotation_ * q);
    Invalidate(kMatrixStale | kRotationStale);
  } else
    SetRotation(q * Rotation());
}
void Transform::RotateAround(const Vec3& point, const Vec3& ax, float degrees) {
  const Quat q = AngleAxis(degrees, ax);
  SetPosition(point + q * (Position() - point));
  SetRotation(q * Rotation());
}
void Transform::LookAt(const Vec3& target, const Vec3& up) {
  const Vec3 d = target - Position();
  // Closer than about 1e-6 units there is no usable direction, so the rotation stays as it is.
  if (glm::dot(d, d) < 1e-12f) return;
  SetRotation(LookRotation(d, up));
}

bool Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return true;
  Scene& scene = owner_->GetScene();
  if (parent && (&parent->owner_->GetScene() != &scene || parent->IsChildOf(*this))) return false;
  // Read before relinking, while the old parent chain still defines them.
  const Vec3 wp = Position();
  const Quat wr = Rotation();
  const Vec3 ws = LossyScale();
  if (parent_)
    std::erase(parent_->children_, this);
  else
    scene.RemoveRoot(*this);
  parent_ = parent;
  ++parentChangeCount_;
  ++scaleChangeCount_;
  Invalidate();
  if (parent_)
    parent_->children_.push_back(this);
  else
    scene.AddRoot(*this);
  scene.Touch();
  if (worldPositionStays) {
    SetPosition(wp);
    SetRotation(wr);
    const Vec3 ps = parent_ ? parent_->LossyScale() : Vec3(1.0f);
    // World 6 under parent 2 gives local 3. A zero parent component cannot be divided by, so the
    // world value is stored unchanged.
    localScale_ = Vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z);
    Invalidate();
  }
  Scene::RefreshDestroying(*owner_, parent_ && parent_->owner_->IsDestroying());
  owner_->PropagateActive(parent_ ? parent_->owner_->ActiveInHierarchy() : true);
  return true;
}

Transform* Transform::GetChild(int i) const {
  return i >= 0 && i < ChildCount() ? children_[static_cast<std::size_t>(i)] : nullptr;
}

int Transform::SiblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : owner_->GetScene().roots_;
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}
void Transform::SetSiblingIndex(int index) {
  auto& list = parent_ ? parent_->children_ : owner_->GetScene().roots_;
  std::erase(list, this);
  // Clamped after the removal: in A, B, C, moving A to 5 clamps to 2 and gives B, C, A.
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, this);
  owner_->GetScene().Touch();
}
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty() && cur) {
    const auto slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Empty parts are skipped, so "/Body//Head" finds the same as "Body/Head", and an empty path
    // returns this transform.
    if (part.empty()) continue;
    const Transform* next = nullptr;
    // The first child with the name wins and there is no going back: if two are called Body and
    // only the second holds Head, "Body/Head" yields nullptr.
    for (Transform* c : cur->children_)
      if (c->owner_->Name() == part) {
        next = c;
        break;
      }
    cur = next;
  }
  return const_cast<Transform*>(cur);
}

Transform& Transform::Root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}
bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}
std::string Transform::Path() const {
  std::string p = owner_->Name();
  for (const Transform* t = parent_; t; t = t->parent_) p = t->owner_->Name() + "/" + p;
  return p;
}

}  // namespace engine
