#pragma once
// Position, rotation and scale of a scene object, and its place in the hierarchy.
// World values (matrix, rotation, lossy scale) are computed from the parent chain when first asked
// for and kept until this transform or one above it changes: a change marks what it affects stale
// in its subtree (a move, only the matrices; a turn, the matrices and rotations; a new scale, the
// matrices and scales).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.hpp"
#include "engine/core/Math.hpp"

namespace engine {

class GameObject;
class Scene;

enum class Space { Self, World };

class Transform final : public Object {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  ~Transform() override;

  GameObject& GetGameObject() const { return *owner_; }

  // ---- local ------------------------------------------------------------
  Vec3 LocalPosition() const { return localPosition_; }
  // Setting the value a transform already has changes nothing (an animated bone keeps its unanimated
  // channels): nothing below it is marked stale.
  void SetLocalPosition(const Vec3& p) {
    if (p == localPosition_) return;
    localPosition_ = p;
    Invalidate(kMatrixStale);
  }
  Quat LocalRotation() const { return localRotation_; }
  void SetLocalRotation(const Quat& r) {
    const Quat q = glm::normalize(r);
    if (q == localRotation_) return;
    localRotation_ = q;
    Invalidate(kMatrixStale | kRotationStale);
  }
  // The same as SetLocalPosition(p) then SetLocalRotation(r), with one walk of the subtree (an
  // animated bone gets both every frame).
  void SetLocalPositionAndRotation(const Vec3& p, const Quat& r) {
    const Quat q = glm::normalize(r);
    std::uint8_t stale = 0;
    if (p != localPosition_) {
      localPosition_ = p;
      stale = kMatrixStale;
    }
    if (q != localRotation_) {
      localRotation_ = q;
      stale |= kMatrixStale | kRotationStale;
    }
    if (stale) Invalidate(stale);
  }
  Vec3 LocalScale() const { return localScale_; }
  void SetLocalScale(const Vec3& s) {
    if (s == localScale_) return;
    localScale_ = s;
    ++scaleChangeCount_;
    Invalidate(kMatrixStale | kScaleStale);
  }
  Vec3 LocalEulerAngles() const;
  void SetLocalEulerAngles(const Vec3& degrees);

  // ---- world ------------------------------------------------------------
  Vec3 Position() const;
  void SetPosition(const Vec3& p);
  Quat Rotation() const;
  void SetRotation(const Quat& r);
  void SetPositionAndRotation(const Vec3& p, const Quat& r);
  Vec3 EulerAngles() const;
  void SetEulerAngles(const Vec3& degrees);
  Vec3 LossyScale() const;
  Vec3 Forward() const;
  Vec3 Right() const;
  Vec3 Up() const;
  void SetForward(const Vec3& forward);

  Mat4 LocalMatrix() const;
  Mat4 LocalToWorldMatrix() const;
  Mat4 WorldToLocalMatrix() const;
  Vec3 TransformPoint(const Vec3& local) const;
  Vec3 InverseTransformPoint(const Vec3& world) const;
  Vec3 TransformDirection(const Vec3& local) const;  // rotation only
  Vec3 InverseTransformDirection(const Vec3& world) const;
  Vec3 TransformVector(const Vec3& local) const;     // rotation and scale

  void Translate(const Vec3& delta, Space space = Space::Self);
  void Rotate(const Vec3& eulerDegrees, Space space = Space::Self);
  void RotateAround(const Vec3& point, const Vec3& axis, float degrees);
  void LookAt(const Vec3& worldTarget, const Vec3& worldUp = axis::kUp);
  void LookAt(const Transform& target, const Vec3& worldUp = axis::kUp) { LookAt(target.Position(), worldUp); }

  // Counts every change of any transform's local values or parent, process-wide.
  static std::uint64_t ChangeCount() { return changeCount_; }
  // Counts every change of any transform's parent, process-wide.
  static std::uint64_t ParentChangeCount() { return parentChangeCount_; }
  // Counts every change of any transform's local scale or parent (what can change a lossy scale),
  // process-wide.
  static std::uint64_t ScaleChangeCount() { return scaleChangeCount_; }

  // Whether this transform's world pose may have moved (its own or an ancestor's change, or a new
  // parent) since the last ClearChanged. One mirror reads it: the physics world, which re-reads
  // only the colliders whose transforms changed.
  bool HasChanged() const { return changed_; }
  void ClearChanged();
  // The mirror may also keep a list of what moved: a watched transform joins `moved` at its first
  // change after ClearChanged (at once if it has changed already), so the mirror reads only those.
  // The list is the mirror's; nullptr stops watching (and takes the transform off the list).
  void Watch(std::vector<Transform*>* moved);

  // ---- hierarchy ----------------------------------------------------------
  Transform* Parent() const { return parent_; }
  // Moves this object under `parent` (nullptr: a root of its scene). With worldPositionStays the
  // world pose is kept, else the local values are kept. Refuses a parent in another scene or a cycle.
  bool SetParent(Transform* parent, bool worldPositionStays = true);
  int ChildCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& Children() const { return children_; }
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  // Path of child names separated by '/', relative to this transform ("Body/Head").
  Transform* Find(std::string_view path) const;
  Transform& Root();
  bool IsChildOf(const Transform& other) const;  // true for itself too
  std::string Path() const;                      // "Root/Child/Grandchild"

 private:
  friend class Scene;
  friend class GameObject;

  enum : std::uint8_t { kMatrixStale = 1, kRotationStale = 2, kScaleStale = 4, kAllStale = 7 };

  // Marks the values in `stale` of this transform and everything below it stale, and all of them
  // changed. A value is stale below wherever it is stale (computing it computes it above first), and
  // only ClearChanged unmarks a change, after computing every value above; so the walk stops at a
  // descendant still marked changed and already stale in those values: a chain of moves costs one
  // walk, not one per move.
  void Invalidate(std::uint8_t stale = kAllStale);
  static void MarkSubtree(Transform& t, std::uint8_t stale);

  inline static std::uint64_t changeCount_ = 0;
  inline static std::uint64_t parentChangeCount_ = 0;
  inline static std::uint64_t scaleChangeCount_ = 0;
  GameObject* owner_;            // the transform lives inside its object
  std::vector<Transform*>* moved_ = nullptr;  // the watching mirror's list
  Transform* parent_ = nullptr;  // structural links, kept by the scene
  std::vector<Transform*> children_;
  Vec3 localPosition_{0.0f};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1.0f};
  mutable Mat4 worldCache_{1.0f};
  mutable Quat rotationCache_{1, 0, 0, 0};
  mutable Vec3 scaleCache_{1.0f};
  mutable std::uint8_t stale_ = kAllStale;  // which of the caches above must be recomputed
  bool changed_ = true;
};

}  // namespace engine
