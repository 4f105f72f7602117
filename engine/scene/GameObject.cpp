#include "engine/scene/GameObject.hpp"

#include "engine/scene/Scene.hpp"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)), transform_(*this) {}
GameObject::~GameObject() = default;

Behaviour& GameObject::AttachDormant(std::unique_ptr<Behaviour> b) {
  b->owner_ = this;
  behaviours_.push_back(std::move(b));
  scene_->Touch();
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
  // Two passes: first every object whose state changes takes its new state, so a parent's
  // Awake/OnEnable already sees its children active (and its OnDisable sees them inactive); then
  // the callbacks run, parent before children. An object a callback flipped back is skipped.
  std::vector<Handle<GameObject>> changed;
  CollectActiveChange(parentActive, changed);
  if (changed.empty()) return;
  scene_->Touch();
  const bool now = activeInHierarchy_;
  for (auto& h : changed) {
    GameObject* g = h.Get();
    if (g && g->activeInHierarchy_ == now) g->RunActivationCallbacks(now);
  }
}

void GameObject::CollectActiveChange(bool parentActive, std::vector<Handle<GameObject>>& out) {
  const bool now = parentActive && activeSelf_;
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  out.emplace_back(*this);
  for (Transform* c : transform_.children_) c->GetGameObject().CollectActiveChange(now, out);
}

void GameObject::RunActivationCallbacks(bool now) {
  Handle<GameObject> self(*this);
  if (now) {
    for (std::size_t i = 0; i < behaviours_.size(); ++i) {
      Behaviour& b = *behaviours_[i];
      if (!b.destroying_) Wake(b);
      if (!self || !activeInHierarchy_) return;  // a callback changed things under us
    }
  } else {
    Scheduler& scheduler = scene_->GetScheduler();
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
}

}  // namespace engine
