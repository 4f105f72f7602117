#pragma once
// A scene object: name, tag, layer, active flag, one transform and its behaviours.
// Objects are created and destroyed through their Scene; hold a Handle<GameObject> to refer to one
// that may die.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/KnownTypes.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/scene/Transform.hpp"

namespace engine {

class GameObject final : public Object {
 public:
  GameObject(Scene& scene, std::string name);
  ~GameObject() override;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int Layer() const { return layer_; }
  void SetLayer(int layer) {
    if (layer != layer_) ++layerChangeCount_;
    layer_ = layer;
  }
  // Counts every change of any object's layer, process-wide (the physics world re-pairs on it).
  static std::uint64_t LayerChangeCount() { return layerChangeCount_; }

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  bool IsDestroying() const { return destroying_; }

  Transform& GetTransform() { return transform_; }
  const Transform& GetTransform() const { return transform_; }
  Scene& GetScene() const { return *scene_; }

  // ---- behaviours ---------------------------------------------------------
  template <class T, class... A>
  T& AddComponent(A&&... args) {
    auto owned = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *owned;
    AddBehaviour(std::move(owned));
    return ref;
  }
  // Type-erased form (the template loader): attaches, then wakes it if the object is active.
  Behaviour& AddBehaviour(std::unique_ptr<Behaviour> behaviour);
  // Attaches without Awake/OnEnable; the caller activates the tree afterwards.
  Behaviour& AttachDormant(std::unique_ptr<Behaviour> behaviour);

  // `b` as a T, or null. The answer for each dynamic type is worked out once (a final T can only be
  // the exact type; otherwise a cast through the hierarchy) and remembered: lookups run many times a
  // frame. An interface that is not a behaviour still needs its cast, but only for the types that
  // are one.
  template <class T> static T* As(Behaviour* b) {
    const Behaviour& ref = *b;  // typeid of a plain reference: clang warns on a call inside typeid
    const std::type_info& type = typeid(ref);
    if constexpr (std::is_base_of_v<Behaviour, T>) {
      const bool is = detail::IsKnownAs<T, false>(type, [&] {
        if constexpr (std::is_final_v<T>) return type == typeid(T);
        else return dynamic_cast<T*>(b) != nullptr;
      });
      return is ? static_cast<T*>(b) : nullptr;
    } else {
      return detail::IsKnownAs<T, false>(type, [&] { return dynamic_cast<T*>(b) != nullptr; }) ? dynamic_cast<T*>(b) : nullptr;
    }
  }
  // `b` if it is exactly a T (not a subclass), else null.
  template <class T> static T* AsExact(Behaviour* b) {
    const Behaviour& ref = *b;
    const std::type_info& type = typeid(ref);
    return detail::IsKnownAs<T, true>(type, [&] { return type == typeid(T); }) ? static_cast<T*>(b) : nullptr;
  }
  template <class T> T* GetComponent() const {
    for (const auto& b : behaviours_)
      if (auto* t = As<T>(b.get()); t && !b->destroying_) return t;
    return nullptr;
  }
  template <class T> T* GetComponentExact() const {
    for (const auto& b : behaviours_)
      if (T* t = AsExact<T>(b.get()); t && !b->destroying_) return t;
    return nullptr;
  }
  template <class T> std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& b : behaviours_)
      if (auto* t = As<T>(b.get()); t && !b->destroying_) out.push_back(t);
    return out;
  }
  // This object first, then its descendants depth first.
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* c : transform_.Children())
      if (T* t = c->GetGameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  // This object first, then its parents.
  template <class T> T* GetComponentInParent(bool includeInactive = false) const {
    for (const Transform* t = &transform_; t; t = t->Parent()) {
      const GameObject& g = t->GetGameObject();
      if (!includeInactive && !g.activeInHierarchy_) continue;
      if (T* c = g.GetComponent<T>()) return c;
    }
    return nullptr;
  }
  // As above, matching exactly a T (not a subclass).
  template <class T> T* GetComponentInChildrenExact(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponentExact<T>()) return t;
    for (Transform* c : transform_.Children())
      if (T* t = c->GetGameObject().GetComponentInChildrenExact<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T> T* GetComponentInParentExact(bool includeInactive = false) const {
    for (const Transform* t = &transform_; t; t = t->Parent()) {
      const GameObject& g = t->GetGameObject();
      if (!includeInactive && !g.activeInHierarchy_) continue;
      if (T* c = g.GetComponentExact<T>()) return c;
    }
    return nullptr;
  }
  const std::vector<std::unique_ptr<Behaviour>>& Behaviours() const { return behaviours_; }

 private:
  friend class Scene;
  friend class Transform;
  template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& b : behaviours_)
      if (auto* t = As<T>(b.get()); t && !b->destroying_) out.push_back(t);
    for (Transform* c : transform_.Children()) c->GetGameObject().CollectInChildren<T>(out, includeInactive);
  }
  void PropagateActive(bool parentActive);  // recompute activeInHierarchy_ below a change
  void CollectActiveChange(bool parentActive, std::vector<Handle<GameObject>>& out);
  void RunActivationCallbacks(bool nowActive);
  void Wake(Behaviour& b);                  // Awake/OnEnable as the object's state allows

  Scene* scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  inline static std::uint64_t layerChangeCount_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroying_ = false;         // marked: it or an ancestor is to be destroyed this frame
  bool destroyRequested_ = false;  // Destroy was called on this object itself
  std::size_t sceneIndex_ = 0;
  Transform transform_;
  std::vector<std::unique_ptr<Behaviour>> behaviours_;
};

template <class T> T* Behaviour::GetComponent() const { return owner_->GetComponent<T>(); }
template <class T> T* Behaviour::GetComponentInChildren(bool inc) const { return owner_->GetComponentInChildren<T>(inc); }
template <class T> T* Behaviour::GetComponentInParent(bool inc) const { return owner_->GetComponentInParent<T>(inc); }

}  // namespace engine
