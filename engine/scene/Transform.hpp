#pragma once
// Position, rotation and scale of a scene object, and its place in the hierarchy.
// World values are computed from the parent chain on demand (hierarchies here are shallow).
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

  GameObject& GetGameObject() const { return *owner_; }

  // ---- local ------------------------------------------------------------
  Vec3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(const Vec3& p) {
    localPosition_ = p;
    ++changeCount_;
  }
  Quat LocalRotation() const { return localRotation_; }
  void SetLocalRotation(const Quat& r) {
    localRotation_ = glm::normalize(r);
    ++changeCount_;
  }
  Vec3 LocalScale() const { return localScale_; }
  void SetLocalScale(const Vec3& s) {
    localScale_ = s;
    ++changeCount_;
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

  // Counts every change of any transform's local values or parent, process-wide. Systems that
  // mirror poses (physics) compare it to skip re-reading unchanged scenes.
  static std::uint64_t ChangeCount() { return changeCount_; }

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

  inline static std::uint64_t changeCount_ = 0;
  GameObject* owner_;            // the transform lives inside its object
  Transform* parent_ = nullptr;  // structural links, kept by the scene
  std::vector<Transform*> children_;
  Vec3 localPosition_{0.0f};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1.0f};
  // The world matrix as of `worldStamp_` (a ChangeCount): while no transform anywhere has changed
  // it is still right, so the many queries between two changes (physics syncs every collider
  // before each ray cast) walk each parent chain once.
  mutable Mat4 worldCache_{1.0f};
  mutable std::uint64_t worldStamp_ = ~std::uint64_t{0};
  mutable Quat rotationCache_{1, 0, 0, 0};  // likewise the world rotation and lossy scale
  mutable Vec3 scaleCache_{1.0f};
  mutable std::uint64_t rotationStamp_ = ~std::uint64_t{0};
  mutable std::uint64_t scaleStamp_ = ~std::uint64_t{0};
};

}  // namespace engine
