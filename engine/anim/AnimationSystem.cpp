/*
 * Keeps a list of animators and evaluates them from a hook in the runtime's animation phase, with
 * Ensure creating the service on first use.
 */
#include "engine/anim/AnimationSystem.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/runtime/Runtime.hpp"

namespace engine {

AnimationSystem::AnimationSystem(Runtime& runtime) : runtime_(&runtime) {
  hook_ = runtime.AddHook(Phase::Animation, [this] { Update(); });
}

// The hook captures this, so it must be gone before the object is.
AnimationSystem::~AnimationSystem() { runtime_->RemoveHook(hook_); }

AnimationSystem& AnimationSystem::Ensure(Runtime& runtime) {
  if (AnimationSystem* s = runtime.Find<AnimationSystem>()) return *s;
  return runtime.Emplace<AnimationSystem>(runtime);
}

void AnimationSystem::Register(Animator& animator) {
  Handle<Animator> h(animator);
  for (const auto& a : animators_)
    if (a == h) return;
  animators_.push_back(h);
}

void AnimationSystem::Update() {
  // Dead handles are dropped before the loop; one that dies during the loop is caught by the null
  // check below.
  std::erase_if(animators_, [](const Handle<Animator>& h) { return !h; });
  const Time& time = runtime_->GetTime();
  // By index: an event handler may enable a new animator, which joins at the end.
  for (std::size_t i = 0; i < animators_.size(); ++i) {
    Animator* a = animators_[i].Get();
    if (!a || !a->IsActiveAndEnabled()) continue;
    a->Evaluate(a->GetUpdateMode() == Animator::UpdateMode::Unscaled ? time.UnscaledDeltaTime() : time.DeltaTime());
  }
}

}  // namespace engine
