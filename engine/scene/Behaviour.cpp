/*
 * Gives a behaviour access to its surroundings through the object that owns it, and passes its
 * delayed calls and routines to the scene's scheduler with itself as owner. SetEnabled shares the
 * awoken_ and live_ flags with GameObject::Wake, so whichever runs first makes the callbacks and
 * the other does not repeat them.
 */
#include "engine/scene/Behaviour.hpp"

#include "engine/core/Log.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"

namespace engine {

Transform& Behaviour::GetTransform() const { return owner_->GetTransform(); }
Scene& Behaviour::GetScene() const { return owner_->GetScene(); }
Runtime& Behaviour::GetRuntime() const { return owner_->GetScene().GetRuntime(); }
const Time& Behaviour::GetTime() const { return GetScene().GetTime(); }
const std::string& Behaviour::Name() const { return owner_->Name(); }
bool Behaviour::IsActiveAndEnabled() const { return enabled_ && owner_ && owner_->ActiveInHierarchy() && !destroying_; }

// Needs an owner, but unlike StartRoutine accepts an inactive object.
TaskId Behaviour::Invoke(float delay, std::function<void()> fn, Clock clock) {
  return GetScene().GetScheduler().Invoke(*this, delay, std::move(fn), clock);
}
TaskId Behaviour::StartRoutine(Routine routine) {
  if (!owner_ || !owner_->ActiveInHierarchy() || destroying_) {
    Log::Write(LogLevel::Warning, owner_ ? owner_->Name() : std::string_view{},
               "a routine cannot start on an inactive or destroyed object; not started");
    return 0;
  }
  return GetScene().GetScheduler().StartBound(*this, std::move(routine));
}
void Behaviour::StopRoutine(TaskId id) { GetScene().GetScheduler().Cancel(id); }
void Behaviour::StopAllRoutines() { GetScene().GetScheduler().CancelRoutines(*this); }
void Behaviour::CancelInvokes() { GetScene().GetScheduler().CancelCalls(*this); }

void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Only the flag changes here; GameObject::Wake reads it when the object becomes active.
  if (!owner_ || !owner_->ActiveInHierarchy() || destroying_) return;
  Scene& scene = owner_->GetScene();
  if (enabled) {
    if (!awoken_) {
      // Set before the call, so toggling the behaviour inside Awake cannot run Awake twice.
      awoken_ = true;
      Awake();
    }
    // Checked again because Awake may have disabled the behaviour, deactivated the object or
    // already brought it live.
    if (enabled_ && !live_ && owner_->ActiveInHierarchy()) {
      live_ = true;
      scene.OnBehaviourLive(*this);
      OnEnable();
    }
  } else if (live_) {
    live_ = false;
    scene.OnBehaviourDormant(*this);
    OnDisable();
  }
}

}  // namespace engine
