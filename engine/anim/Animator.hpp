#pragma once
// Plays an AnimatorController on the bones under its object. Bones are found by name among the
// object's descendants (and the object itself) the first time the animator is evaluated, and kept
// as handles; a bone that is missing is reported once and its tracks are skipped.
//
// In templates: "Animator": {"controller": "Anim/Enemy", "speed": 1, "updateMode": 0 (scaled) or 1
// (unscaled), "mirror": false, "cycleOffset": 0, "cosmetic": false}.
//
// A cosmetic animator's pose is only for the eye: nothing the game decides reads its bones (no
// collider, no aim or spawn point under them). Where nothing is drawn (Runtime::Drawn: the
// headless game, the level check) it still runs its states, parameters, transitions and events,
// but neither samples nor writes the pose; its bones keep the pose they have.
//
// Evaluated once per frame in the animation phase, while active and enabled, by the
// AnimationSystem (created on demand). A disabled animator is not evaluated: its bones keep their
// last pose, its triggers stay pending. With speed 0 nothing advances: no transition, no event, the
// pose holds (layer weights still apply).
//
// The animator owns the local pose of every bone its controller names: each evaluation writes
// them all, the bind pose (as found at binding) where no layer animates a channel.
//
// Fading from or to a state that leaves a channel alone hands that channel to the layers below
// (the bind pose on the base layer), so an override layer can cross-fade in from an empty state.
//
// Events: a clip event fires once each time playback passes its time — also when one frame steps
// over it, and again on every loop. Handlers are registered by function name with OnEvent (tie them
// to their behaviour so a destroyed receiver is never called); an event nobody handles is reported
// once. Handlers run after the pose is written, in the animation phase.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/anim/AnimatorController.hpp"
#include "engine/core/Event.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {

template <class T> class TypeBuilder;

class Animator : public Behaviour {
 public:
  enum class UpdateMode { Scaled, Unscaled };
  static void Describe(TypeBuilder<Animator>& type);

  Animator() = default;
  explicit Animator(std::shared_ptr<const AnimatorController> controller);

  // Restarts every layer in its default state with default parameters and weights.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* Controller() const { return controller_.get(); }

  // ---- parameters (an unknown name or a type mismatch is reported once and ignored) ----
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  // A trigger stays set until a transition that tests it fires (or ResetTrigger).
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool GetTrigger(std::string_view name) const;
  bool HasParameter(std::string_view name) const;

  // ---- layers ----------------------------------------------------------------------
  int LayerCount() const { return static_cast<int>(layers_.size()); }
  int GetLayerIndex(std::string_view name) const;
  // Clamped to [0, 1]. The base layer (0) always counts fully.
  void SetLayerWeight(int layer, float weight);
  float GetLayerWeight(int layer) const;

  // ---- playback ----------------------------------------------------------------------
  void SetSpeed(float speed) { speed_ = speed > 0 ? speed : 0; }  // playing backwards is not supported
  float Speed() const { return speed_; }
  void SetUpdateMode(UpdateMode mode) { updateMode_ = mode; }
  UpdateMode GetUpdateMode() const { return updateMode_; }
  // Mirrors every sampled pose across the object's YZ plane: for a rig built mirrored (the left
  // of a pair of hands) playing clips authored for the right.
  void SetMirror(bool mirror) { mirror_ = mirror; }
  // Shifts where looping motions are sampled, as a fraction of their cycle (0.5: half a cycle
  // out of step), so a pair of hands on one controller swing in turn. Events and exit times are
  // unaffected.
  void SetCycleOffset(float offset) { cycleOffset_ = offset; }
  void SetCosmetic(bool cosmetic) { cosmetic_ = cosmetic; }
  bool Cosmetic() const { return cosmetic_; }

  // Jumps to `state` at once, cancelling any cross-fade.
  void Play(std::string_view state, int layer = 0, float normalizedTime = 0);
  std::string_view CurrentStateName(int layer = 0) const;
  bool IsInTransition(int layer = 0) const;
  float NormalizedTime(int layer = 0) const;  // of the current state; grows past 1 each loop

  // ---- events ------------------------------------------------------------------------
  SubscriptionId OnEvent(const std::string& function, std::function<void()> handler);
  SubscriptionId OnEvent(const std::string& function, const Object& owner, std::function<void()> handler);
  void RemoveEventHandler(const std::string& function, SubscriptionId id);

  // Finds the bones again (after the rig changed).
  void Rebind() { bound_ = false; }
  // Advances by `deltaSeconds` (before this animator's speed) and writes the pose.
  void Evaluate(float deltaSeconds);

  void Awake() override;
  void OnEnable() override;

 private:
  struct ParamValue {
    float f = 0;
    int i = 0;
    bool b = false;
  };
  struct StateTime {
    int state = -1;
    float norm = 0;
    float prevNorm = 0;
    bool fresh = true;  // not advanced since it was entered: its start time counts as passed
  };
  // Per bone: a value and how much of it counts (0 where the motion does not animate the channel,
  // fractions while fading in or out of a motion that does).
  struct Pose {
    std::vector<Vec3> pos;
    std::vector<Quat> rot;
    std::vector<float> wPos, wRot;
  };
  struct LayerRuntime {
    float weight = 1;
    StateTime current;
    bool fading = false;
    bool sourceIsSnapshot = false;
    StateTime source;
    Pose snapshot;  // the pose an interrupted cross-fade had reached
    float fadeElapsed = 0, fadeDuration = 0;
    std::vector<unsigned char> inMask;  // per binding
  };

  int Param(std::string_view name, ParameterType type) const;  // -1, reported once, when unusable
  void Warn(const std::string& key, const std::string& message) const;
  void Bind();
  void ResetPose(Pose& p) const;
  void SampleClip(const AnimationClip& clip, float time, Pose& out) const;
  void SampleState(const StateTime& st, int layer, Pose& out);
  void SampleLayer(LayerRuntime& lr, int layer, Pose& out);
  static void BlendInto(Pose& a, const Pose& b, float t);
  float MotionLength(const AnimatorState& s) const;
  float StateSpeed(const AnimatorState& s) const;
  void BlendWeights(const AnimatorState& s, float& w0, int& i0, int& i1, float& w1) const;
  const AnimationClip* DominantClip(const AnimatorState& s) const;
  void Advance(StateTime& st, int layer, float dt);
  void CollectEvents(const StateTime& st, int layer);
  bool ConditionsHold(const AnimatorTransition& t) const;
  static bool ExitReached(const StateTime& st, float exitTime);
  void UpdateLayer(int layer, float dt);
  void StartTransition(int layer, const AnimatorTransition& t);
  const AnimatorState& StateOf(int layer, int state) const;
  void FireEvents();

  std::shared_ptr<const AnimatorController> controller_;
  std::shared_ptr<const AnimatorController> authoredController_;  // from a template; taken on Awake
  std::vector<ParamValue> params_;
  std::vector<LayerRuntime> layers_;
  float speed_ = 1;
  UpdateMode updateMode_ = UpdateMode::Scaled;
  bool mirror_ = false;
  float cycleOffset_ = 0;
  bool cosmetic_ = false;
  bool registered_ = false;
  std::string ownerName_ = "(not attached)";  // for messages; behaviours learn their object late

  bool bound_ = false;
  std::vector<std::string> boneNames_;
  std::vector<Handle<Transform>> bones_;
  Pose bind_;
  std::unordered_map<const AnimationClip*, std::vector<int>> trackBindings_;  // track -> binding or -1
  Pose final_, layerPose_, scratchA_, scratchB_, scratchC_;

  std::map<std::string, Event<>, std::less<>> handlers_;
  std::vector<std::string> pendingEvents_;
  mutable std::set<std::string, std::less<>> warned_;
};

}  // namespace engine
