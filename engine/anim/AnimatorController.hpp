#pragma once
// The authored state machine an Animator plays: parameters, and layers of states joined by
// transitions. Immutable once built; many animators share one controller.
//
// - A state plays a clip, or a 1D blend tree: clips placed at thresholds of a float parameter,
//   the two around the parameter's value mixed linearly and kept in step by normalised time.
// - A transition fires when all its conditions hold (and, with an exit time, once the source
//   state's normalised time passes it); it cross-fades over `duration` seconds. Triggers named in
//   its conditions are consumed when it fires. Transitions from the any-state (from == kAnyState)
//   are checked first, also during a cross-fade, and never re-enter the state already playing
//   unless `canTransitionToSelf`.
// - Layer 0 is the base pose. Each further layer overrides, by its weight, the bones of its mask
//   (all bones when the mask is empty), and only the channels its current motion animates.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.hpp"

namespace engine {

enum class ParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  ParameterType type = ParameterType::Float;
  float defaultFloat = 0;
  int defaultInt = 0;
  bool defaultBool = false;
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEquals };

struct TransitionCondition {
  int parameter = -1;  // index into the controller's parameters
  ConditionMode mode = ConditionMode::If;
  float threshold = 0;
};

struct BlendChild {
  float threshold = 0;
  std::shared_ptr<const AnimationClip> clip;
};

struct AnimatorState {
  std::string name;
  std::shared_ptr<const AnimationClip> clip;  // a plain clip state; neither: an empty state
  std::vector<BlendChild> blend;              // a 1D blend tree, sorted by threshold
  int blendParameter = -1;                    // float parameter of the blend tree
  float speed = 1;
  int speedParameter = -1;                    // optional float parameter multiplying `speed`
  bool IsBlendTree() const { return !blend.empty(); }
  bool IsEmpty() const { return !clip && blend.empty(); }
};

struct AnimatorTransition {
  static constexpr int kAnyState = -1;
  int from = kAnyState;
  int to = 0;
  std::vector<TransitionCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1;     // normalised time of the source state
  float duration = 0;     // seconds of cross-fade
  float offset = 0;       // normalised start time of the destination
  bool canTransitionToSelf = false;  // any-state transitions only
};

enum class LayerBlending { Override };

struct AnimatorLayer {
  std::string name;
  float defaultWeight = 1;
  LayerBlending blending = LayerBlending::Override;
  std::vector<std::string> mask;  // bone names; empty = every bone
  std::vector<AnimatorState> states;
  int defaultState = 0;
  std::vector<AnimatorTransition> transitions;  // in priority order
};

class AnimatorController {
 public:
  std::string name;
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorLayer> layers;

  int FindParameter(std::string_view name) const;
  int FindLayer(std::string_view name) const;
  int FindState(int layer, std::string_view name) const;
  // Empty when every index points where it should and every blend child has a clip, else what is
  // wrong. An animator refuses a controller that fails this.
  std::string Validate() const;
  // Every bone any clip or mask of this controller names, each once, in first-seen order.
  std::vector<std::string> BoneNames() const;
};

}  // namespace engine
