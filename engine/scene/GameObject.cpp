#include "engine/scene/GameObject.hpp"

#include "engine/core/Runtime.hpp"
#include "engine/scene/Scene.hpp"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)), transform_(*this) {}
GameObject::~GameObject() = default;

Behaviour& GameObject::AttachDormant(std::unique_ptr<Behaviour> b) {
  b->owner_ = this;
  behaviours_.push_back(std::move(b));
  return *behaviours_.back();
}

Behaviour& GameObject::AddBehaviour(std::unique_ptr<Behaviour> b) {
  Behaviour& ref = AttachDormant(std::move(b));
  if (activeInHierarchy_ && !destroying_) Wake(ref);
  return ref;
}

void GameObject::Wake(Behaviour& b) {
  Handle<Behaviour> h(b);
  if (!b.awoken_) {
    b.awoken_ = true;
    b.Awake();
  }
  // Awake may have disabled it, deactivated the object or destroyed it.
  if (h && b.enabled_ && !b.live_ && activeInHierarchy_ && !b.destroying_) {
    b.live_ = true;
    scene_->OnBehaviourLive(b);
    b.OnEnable();
  }
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  const Transform* p = transform_.Parent();
  PropagateActive(p ? p->GetGameObject().ActiveInHierarchy() : true);
}

void GameObject::PropagateActive(bool parentActive) {
  const bool now = parentActive && activeSelf_;
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  Handle<GameObject> self(*this);
  if (now) {
    // Parent first, then children (the engine's documented order).
    for (std::size_t i = 0; i < behaviours_.size(); ++i) {
      Behaviour& b = *behaviours_[i];
      if (!b.destroying_) Wake(b);
      if (!self || !activeInHierarchy_) return;  // a callback changed things under us
    }
  } else {
    Scheduler& scheduler = scene_->GetRuntime().GetScheduler();
    for (std::size_t i = 0; i < behaviours_.size(); ++i) {
      Behaviour& b = *behaviours_[i];
      scheduler.OnOwnerDeactivated(b);
      if (b.live_) {
        b.live_ = false;
        scene_->OnBehaviourDormant(b);
        b.OnDisable();
      }
      if (!self || activeInHierarchy_) return;
    }
  }
  for (std::size_t i = 0; i < transform_.children_.size(); ++i)
    transform_.children_[i]->GetGameObject().PropagateActive(activeInHierarchy_);
}

}  // namespace engine
