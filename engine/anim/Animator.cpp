/*
 * Plays a controller's state machine on a hierarchy of bones. Evaluate drives everything: it binds
 * bones on first use, advances each layer, picks transitions, mixes the layers into one pose,
 * writes that to the transforms and finally fires the events passed. Playback position is kept in
 * normalised time, where 1 is one full length of the state's motion. Poses carry a weight per bone
 * and channel, so a bone without a track stays distinguishable from an animated one. The scratch
 * poses are shared between the sampling functions, which makes their nesting order matter.
 */
#include "engine/anim/Animator.hpp"

#include <cmath>
#include <limits>

#include "engine/anim/AnimFieldCodecs.hpp"
#include "engine/anim/AnimationSystem.hpp"
#include "engine/assets/Reflect.hpp"
#include "engine/core/Log.hpp"
#include "engine/scene/GameObject.hpp"

namespace engine {
namespace {

constexpr float kMinLength = 1e-4f;  // a zero-length motion still has a defined normalised time

// Depth-first search that includes the root itself; with duplicate names the first one met wins.
Transform* FindBone(Transform& root, std::string_view name) {
  if (root.GetGameObject().Name() == name) return &root;
  for (Transform* c : root.Children())
    if (Transform* t = FindBone(*c, name)) return t;
  return nullptr;
}

const char* TypeName(ParameterType t) {
  switch (t) {
    case ParameterType::Float: return "float";
    case ParameterType::Int: return "int";
    case ParameterType::Bool: return "bool";
    case ParameterType::Trigger: return "trigger";
  }
  return "?";
}

}  // namespace

ENGINE_REGISTER_BEHAVIOUR(Animator);

void Animator::Describe(TypeBuilder<Animator>& type) {
  type.Field("controller", &Animator::authoredController_)
      .Field("speed", &Animator::speed_)
      .Field("updateMode", &Animator::updateMode_)
      .Field("mirror", &Animator::mirror_)
      .Field("cycleOffset", &Animator::cycleOffset_)
      .Field("cosmetic", &Animator::cosmetic_);
}

Animator::Animator(std::shared_ptr<const AnimatorController> controller) { SetController(std::move(controller)); }

void Animator::Awake() {
  if (speed_ < 0) speed_ = 0;
  // Setting a controller resets parameters and states, so this is skipped when the authored one is
  // already in use.
  if (authoredController_ && authoredController_ != controller_) SetController(authoredController_);
}

// Rebuilds all playback state: params_ and layers_ run parallel to the controller's own lists and
// share their indices. Clearing bound_ makes the next Evaluate bind again, since bone names and
// track maps belong to the old controller. Much of the later code indexes by the controller's
// stored numbers without checks, so one that fails Validate is dropped and the animator stays
// idle.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  params_.clear();
  layers_.clear();
  bound_ = false;
  if (!controller_) return;
  if (std::string problem = controller_->Validate(); !problem.empty()) {
    Log::Errorf("Animator: controller '{}' refused: {}", controller_->name, problem);
    controller_.reset();
    return;
  }
  for (const auto& p : controller_->parameters) params_.push_back(ParamValue{p.defaultFloat, p.defaultInt, p.defaultBool});
  for (const auto& l : controller_->layers) {
    LayerRuntime lr;
    lr.weight = Clamp01(l.defaultWeight);
    lr.current.state = l.states.empty() ? -1 : l.defaultState;
    layers_.push_back(std::move(lr));
  }
}

void Animator::OnEnable() {
  // The name is copied here for use in warnings, so a later rename shows only after the next
  // enable.
  ownerName_ = Name();
  if (registered_) return;
  AnimationSystem::Ensure(GetRuntime()).Register(*this);
  registered_ = true;
}

// ---- parameters ---------------------------------------------------------------------------

void Animator::Warn(const std::string& key, const std::string& message) const {
  // Each key is logged once per animator, which keeps a mistake repeated every frame from flooding
  // the log.
  if (!warned_.insert(key).second) return;
  Log::Warning(message);
}

// Resolves a name to an index into params_, or -1 with a warning when there is no controller, no
// such parameter or a different type. Setters then do nothing and getters return zero or false, so
// a misspelt name never stops the caller.
int Animator::Param(std::string_view name, ParameterType type) const {
  const std::string& owner = ownerName_;
  if (!controller_) {
    Warn("nocontroller", fmt::format("Animator on '{}' has no controller; parameter \"{}\" ignored", owner, name));
    return -1;
  }
  const int i = controller_->FindParameter(name);
  if (i < 0) {
    Warn(fmt::format("param:{}", name), fmt::format("Animator on '{}': no parameter \"{}\"", owner, name));
    return -1;
  }
  const ParameterType actual = controller_->parameters[static_cast<std::size_t>(i)].type;
  if (actual != type) {
    Warn(fmt::format("type:{}:{}", name, TypeName(type)),
         fmt::format("Animator on '{}': parameter \"{}\" is a {}, not a {}", owner, name, TypeName(actual), TypeName(type)));
    return -1;
  }
  return i;
}

bool Animator::HasParameter(std::string_view name) const { return controller_ && controller_->FindParameter(name) >= 0; }

void Animator::SetFloat(std::string_view name, float value) {
  if (int i = Param(name, ParameterType::Float); i >= 0) params_[static_cast<std::size_t>(i)].f = value;
}
float Animator::GetFloat(std::string_view name) const {
  const int i = Param(name, ParameterType::Float);
  return i >= 0 ? params_[static_cast<std::size_t>(i)].f : 0.0f;
}
void Animator::SetInteger(std::string_view name, int value) {
  if (int i = Param(name, ParameterType::Int); i >= 0) params_[static_cast<std::size_t>(i)].i = value;
}
int Animator::GetInteger(std::string_view name) const {
  const int i = Param(name, ParameterType::Int);
  return i >= 0 ? params_[static_cast<std::size_t>(i)].i : 0;
}
void Animator::SetBool(std::string_view name, bool value) {
  if (int i = Param(name, ParameterType::Bool); i >= 0) params_[static_cast<std::size_t>(i)].b = value;
}
bool Animator::GetBool(std::string_view name) const {
  const int i = Param(name, ParameterType::Bool);
  return i >= 0 && params_[static_cast<std::size_t>(i)].b;
}
void Animator::SetTrigger(std::string_view name) {
  // The flag stays raised until a transition that tests it starts or ResetTrigger lowers it, so a
  // trigger set early waits for its transition.
  if (int i = Param(name, ParameterType::Trigger); i >= 0) params_[static_cast<std::size_t>(i)].b = true;
}
void Animator::ResetTrigger(std::string_view name) {
  if (int i = Param(name, ParameterType::Trigger); i >= 0) params_[static_cast<std::size_t>(i)].b = false;
}
bool Animator::GetTrigger(std::string_view name) const {
  const int i = Param(name, ParameterType::Trigger);
  return i >= 0 && params_[static_cast<std::size_t>(i)].b;
}

// ---- layers and playback ------------------------------------------------------------------

int Animator::GetLayerIndex(std::string_view name) const { return controller_ ? controller_->FindLayer(name) : -1; }

void Animator::SetLayerWeight(int layer, float weight) {
  if (layer < 0 || layer >= LayerCount()) {
    Warn(fmt::format("layer:{}", layer), fmt::format("Animator on '{}': no layer {}", ownerName_, layer));
    return;
  }
  layers_[static_cast<std::size_t>(layer)].weight = Clamp01(weight);
}

float Animator::GetLayerWeight(int layer) const {
  if (layer < 0 || layer >= LayerCount()) return 0;
  return layers_[static_cast<std::size_t>(layer)].weight;
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
  const int s = controller_ ? controller_->FindState(layer, state) : -1;
  if (s < 0) {
    Warn(fmt::format("play:{}:{}", layer, state),
         fmt::format("Animator on '{}': no state \"{}\" in layer {}", ownerName_, state, layer));
    return;
  }
  // Cuts straight to the state and abandons a running fade. Both times start at normalizedTime and
  // the state is marked fresh, so an event lying exactly on the start time still fires in the next
  // step.
  LayerRuntime& lr = layers_[static_cast<std::size_t>(layer)];
  lr.fading = false;
  lr.current = StateTime{s, normalizedTime, normalizedTime, true};
}

std::string_view Animator::CurrentStateName(int layer) const {
  if (layer < 0 || layer >= LayerCount()) return {};
  // During a fade this is already the destination, because StartTransition makes the new state
  // current at once.
  const int s = layers_[static_cast<std::size_t>(layer)].current.state;
  if (s < 0) return {};
  return StateOf(layer, s).name;
}

bool Animator::IsInTransition(int layer) const {
  return layer >= 0 && layer < LayerCount() && layers_[static_cast<std::size_t>(layer)].fading;
}

float Animator::NormalizedTime(int layer) const {
  if (layer < 0 || layer >= LayerCount()) return 0;
  return layers_[static_cast<std::size_t>(layer)].current.norm;
}

const AnimatorState& Animator::StateOf(int layer, int state) const {
  return controller_->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(state)];
}

// ---- events -------------------------------------------------------------------------------

SubscriptionId Animator::OnEvent(const std::string& function, std::function<void()> handler) {
  return handlers_[function].Subscribe(std::move(handler));
}

SubscriptionId Animator::OnEvent(const std::string& function, const Object& owner, std::function<void()> handler) {
  return handlers_[function].Subscribe(owner, std::move(handler));
}

void Animator::RemoveEventHandler(const std::string& function, SubscriptionId id) {
  if (auto it = handlers_.find(function); it != handlers_.end()) it->second.Unsubscribe(id);
}

void Animator::FireEvents() {
  if (pendingEvents_.empty()) return;
  // The queue is swapped out first, so a handler that causes further events fills a new queue and
  // does not disturb this loop.
  std::vector<std::string> events;
  events.swap(pendingEvents_);
  for (const std::string& name : events) {
    auto it = handlers_.find(name);
    if (it == handlers_.end() || it->second.HandlerCount() == 0) {
      Warn("event:" + name, fmt::format("Animator on '{}': nothing handles the event \"{}\"", ownerName_, name));
      continue;
    }
    it->second.Invoke();
  }
}

// ---- binding and poses ----------------------------------------------------------------------

void Animator::Bind() {
  // Resolves the controller's bone names to transforms and prepares the lookup tables sampling
  // needs. Flagging this first is enough: only SetController clears it, so a bone added to the
  // hierarchy later is not picked up.
  bound_ = true;
  boneNames_ = controller_ ? controller_->BoneNames() : std::vector<std::string>{};
  const std::size_t n = boneNames_.size();
  bones_.assign(n, Handle<Transform>{});
  bind_ = Pose{std::vector<Vec3>(n, Vec3(0)), std::vector<Quat>(n, kIdentity), std::vector<float>(n, 0.0f),
               std::vector<float>(n, 0.0f)};
  Transform& root = GetTransform();
  for (std::size_t b = 0; b < n; ++b) {
    Transform* t = FindBone(root, boneNames_[b]);
    if (!t) {
      Warn("bone:" + boneNames_[b], fmt::format("Animator on '{}': no bone \"{}\" under it; its tracks are skipped",
                                                ownerName_, boneNames_[b]));
      continue;
    }
    bones_[b] = Handle<Transform>(t);
    // The local transform at binding time becomes the rest pose, which shows wherever no track
    // animates the bone.
    bind_.pos[b] = t->LocalPosition();
    bind_.rot[b] = t->LocalRotation();
  }
  auto index = [&](const std::string& bone) {
    for (std::size_t b = 0; b < n; ++b)
      if (boneNames_[b] == bone) return static_cast<int>(b);
    return -1;
  };
  // For each clip, track index maps to bone index, or to -1 when the bone was not found. The keys
  // are plain pointers; the controller's shared pointers keep those clips alive. A clip used by
  // several states is mapped once.
  trackBindings_.clear();
  auto mapClip = [&](const std::shared_ptr<const AnimationClip>& clip) {
    if (!clip || trackBindings_.count(clip.get())) return;
    std::vector<int> map;
    for (const auto& t : clip->Tracks()) {
      const int b = index(t.bone);
      map.push_back(b >= 0 && bones_[static_cast<std::size_t>(b)].IsSet() ? b : -1);
    }
    trackBindings_[clip.get()] = std::move(map);
  };
  for (std::size_t l = 0; l < layers_.size(); ++l) {
    const AnimatorLayer& layer = controller_->layers[l];
    for (const auto& s : layer.states) {
      mapClip(s.clip);
      for (const auto& c : s.blend) mapClip(c.clip);
    }
    auto& mask = layers_[l].inMask;
    // An empty mask lets the layer drive every bone; otherwise only the listed bones are switched
    // on.
    mask.assign(n, layer.mask.empty() ? 1 : 0);
    for (const auto& bone : layer.mask)
      if (int b = index(bone); b >= 0) mask[static_cast<std::size_t>(b)] = 1;
  }
  // Gives every working pose the same size and the rest values, so blending can index two poses by
  // the same bone.
  for (Pose* p : {&final_, &layerPose_, &scratchA_, &scratchB_, &scratchC_}) *p = bind_;
}

// Weight 0 means that no track has written the channel; the rest values are there only as a
// starting point. The copies rely on p already having its weight arrays sized by Bind.
void Animator::ResetPose(Pose& p) const {
  p.pos = bind_.pos;
  p.rot = bind_.rot;
  std::fill(p.wPos.begin(), p.wPos.end(), 0.0f);
  std::fill(p.wRot.begin(), p.wRot.end(), 0.0f);
}

void Animator::SampleClip(const AnimationClip& clip, float time, Pose& out) const {
  auto it = trackBindings_.find(&clip);
  // A clip that was not mapped at binding leaves the pose as it was.
  if (it == trackBindings_.end()) return;
  const float t = clip.WrapTime(time);
  const auto& tracks = clip.Tracks();
  // The sample is indexed by track, not by bone, and its entries mean something only for channels
  // the track has, hence the checks below.
  const AnimationClip::Sample& sample = clip.SampleAll(t);
  for (std::size_t i = 0; i < tracks.size(); ++i) {
    const int b = it->second[i];
    if (b < 0) continue;
    const auto bi = static_cast<std::size_t>(b);
    const BoneTrack& track = tracks[i];
    if (track.hasPosition) {
      Vec3 p = sample.pos[i];
      if (mirror_) p.x = -p.x;
      out.pos[bi] = p;
      out.wPos[bi] = 1;
    }
    if (track.rotation != BoneTrack::RotationKind::None) {
      Quat q = sample.rot[i];
      // Mirroring across the plane x = 0 negates x in a position, but in a rotation it negates the
      // y and z parts and keeps x. Bones are not swapped between left and right.
      if (mirror_) q = Quat(q.w, q.x, -q.y, -q.z);
      out.rot[bi] = q;
      out.wRot[bi] = 1;
    }
  }
}

// Mixes b into a by t, channel by channel, counting only what was animated. With both weights 1
// and t = 0.25 the value moves a quarter of the way and the weight stays 1. If only b has the
// channel, its value is taken whole with weight 0.25; if only a has it, the value stays and the
// weight drops to 0.75. Evaluate later uses that weight to lean towards the pose below, so nothing
// is pulled towards a stand-still value twice.
void Animator::BlendInto(Pose& a, const Pose& b, float t) {
  for (std::size_t i = 0; i < a.pos.size(); ++i) {
    const float pa = a.wPos[i] * (1 - t), pb = b.wPos[i] * t;
    if (pb > 0) a.pos[i] = Lerp(a.pos[i], b.pos[i], pb / (pa + pb));
    a.wPos[i] = pa + pb;
    const float ra = a.wRot[i] * (1 - t), rb = b.wRot[i] * t;
    if (rb > 0) a.rot[i] = Slerp(a.rot[i], b.rot[i], rb / (ra + rb));
    a.wRot[i] = ra + rb;
  }
}

// Finds the one or two children around the parameter, assuming a non-empty list sorted by
// threshold. With thresholds 0, 2 and 6 and a value of 3, children 1 and 2 get weights 0.75 and
// 0.25. Values outside the range use the end child alone, and i1 is then -1. The negated
// comparison also sends NaN to the first child.
void Animator::BlendWeights(const AnimatorState& s, float& w0, int& i0, int& i1, float& w1) const {
  const auto& c = s.blend;
  const float p = s.blendParameter >= 0 ? params_[static_cast<std::size_t>(s.blendParameter)].f : 0.0f;
  i0 = 0;
  i1 = -1;
  w0 = 1;
  w1 = 0;
  if (c.size() == 1 || !(p > c.front().threshold)) return;
  if (p >= c.back().threshold) {
    i0 = static_cast<int>(c.size()) - 1;
    return;
  }
  for (std::size_t k = 0; k + 1 < c.size(); ++k) {
    // Equal neighbouring thresholds can't satisfy both tests, so the division below never has a
    // zero divisor.
    if (p >= c[k].threshold && p < c[k + 1].threshold) {
      i0 = static_cast<int>(k);
      i1 = static_cast<int>(k + 1);
      w1 = (p - c[k].threshold) / (c[k + 1].threshold - c[k].threshold);
      w0 = 1 - w1;
      return;
    }
  }
}

// Seconds that one unit of normalised time lasts. A blend tree mixes its children's lengths by
// weight: 1.0 s and 0.6 s at 0.75 and 0.25 give 0.9 s, so the pace changes smoothly with the
// parameter. The lower bound keeps Advance from dividing by zero.
float Animator::MotionLength(const AnimatorState& s) const {
  if (s.clip) return std::max(s.clip->Length(), kMinLength);
  if (!s.IsBlendTree()) return 1;
  float w0, w1;
  int i0, i1;
  BlendWeights(s, w0, i0, i1, w1);
  float len = w0 * s.blend[static_cast<std::size_t>(i0)].clip->Length();
  if (i1 >= 0) len += w1 * s.blend[static_cast<std::size_t>(i1)].clip->Length();
  return std::max(len, kMinLength);
}

const AnimationClip* Animator::DominantClip(const AnimatorState& s) const {
  if (s.clip) return s.clip.get();
  if (!s.IsBlendTree()) return nullptr;
  float w0, w1;
  int i0, i1;
  BlendWeights(s, w0, i0, i1, w1);
  // Only the heavier child supplies events, so a blend of two runs does not fire each footstep
  // twice; at equal weights the lower child is used.
  return s.blend[static_cast<std::size_t>(i1 >= 0 && w1 > w0 ? i1 : i0)].clip.get();
}

float Animator::StateSpeed(const AnimatorState& s) const {
  float speed = s.speed;
  if (s.speedParameter >= 0) speed *= params_[static_cast<std::size_t>(s.speedParameter)].f;
  // Negative and NaN speeds become zero, so normalised time never runs backwards during playback.
  return speed > 0 ? speed : 0;
}

void Animator::SampleState(const StateTime& st, int layer, Pose& out) {
  ResetPose(out);
  if (st.state < 0) return;
  const AnimatorState& s = StateOf(layer, st.state);
  // Every child of a blend tree is read at the same normalised time, so clips of different lengths
  // stay in phase. The cycle offset applies to looping clips only: norm 1.25, offset 0.5 and
  // length 2 give 3.5 s, which SampleClip then wraps. Events do not see the offset.
  auto at = [&](const AnimationClip& c) { return (st.norm + (c.Loop() ? cycleOffset_ : 0.0f)) * c.Length(); };
  if (s.clip) {
    SampleClip(*s.clip, at(*s.clip), out);
    return;
  }
  if (!s.IsBlendTree()) return;
  float w0, w1;
  int i0, i1;
  BlendWeights(s, w0, i0, i1, w1);
  const AnimationClip& c0 = *s.blend[static_cast<std::size_t>(i0)].clip;
  SampleClip(c0, at(c0), out);
  if (i1 >= 0 && w1 > 0) {
    const AnimationClip& c1 = *s.blend[static_cast<std::size_t>(i1)].clip;
    // The second child goes through scratchC_, so callers must not pass that pose as out.
    ResetPose(scratchC_);
    SampleClip(c1, at(c1), scratchC_);
    BlendInto(out, scratchC_, w1);
  }
}

void Animator::SampleLayer(LayerRuntime& lr, int layer, Pose& out) {
  if (!lr.fading) {
    SampleState(lr.current, layer, out);
    return;
  }
  // Elapsed share of the fade, 0 being all source and 1 all current state.
  const float t = lr.fadeDuration > 0 ? Clamp01(lr.fadeElapsed / lr.fadeDuration) : 1.0f;
  if (lr.sourceIsSnapshot) {
    out = lr.snapshot;
  } else {
    SampleState(lr.source, layer, out);
  }
  // The source sits in out while the current state is sampled into scratchB_, so out must be
  // neither scratchB_ nor scratchC_; both callers pass layerPose_.
  SampleState(lr.current, layer, scratchB_);
  BlendInto(out, scratchB_, t);
}

// ---- state machine --------------------------------------------------------------------------

void Animator::Advance(StateTime& st, int layer, float dt) {
  // The old time is kept because events and exit times are found by what lies between prevNorm and
  // norm.
  st.prevNorm = st.norm;
  if (st.state < 0) return;
  const AnimatorState& s = StateOf(layer, st.state);
  st.norm += dt * StateSpeed(s) / MotionLength(s);
}

void Animator::CollectEvents(const StateTime& st, int layer) {
  if (st.state < 0) return;
  const AnimationClip* clip = DominantClip(StateOf(layer, st.state));
  if (!clip || clip->Events().empty()) return;
  const float len = clip->Length();
  // The step covers the times after lo up to and including hi, so an event on a boundary fires in
  // one step and not in the next. A fresh state also includes lo, which no earlier step could have
  // covered.
  const float lo = st.prevNorm * len, hi = st.norm * len;
  if (!(hi > lo) && !st.fresh) return;
  auto passed = [&](float t) { return (st.fresh ? t >= lo : t > lo) && t <= hi; };
  if (!clip->Loop() || len <= kMinLength) {
    for (const auto& e : clip->Events())
      if (passed(e.time)) pendingEvents_.push_back(e.function);
    return;
  }
  // Every pass over an event time counts, however many loops one step covers (bounded).
  const int first = static_cast<int>(std::floor(lo / len));
  // For a 1 s loop going from 0.9 to 1.1, passes 0 and 1 are tried, and an event at 0.05 fires as
  // 1.05. The cap limits a huge step to 65 passes; events beyond it are dropped.
  const int last = std::min(static_cast<int>(std::floor(hi / len)), first + 64);
  for (int k = first; k <= last; ++k)
    for (const auto& e : clip->Events())
      if (passed(e.time + static_cast<float>(k) * len)) pendingEvents_.push_back(e.function);
}

// All conditions must hold, and an empty list holds at once. Equality on an int parameter cuts the
// threshold to a whole number, so 2.7 matches 2, while greater and less compare against the full
// threshold.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
  for (const auto& c : t.conditions) {
    const ParamValue& v = params_[static_cast<std::size_t>(c.parameter)];
    const ParameterType type = controller_->parameters[static_cast<std::size_t>(c.parameter)].type;
    const float num = type == ParameterType::Int ? static_cast<float>(v.i) : v.f;
    bool ok = false;
    switch (c.mode) {
      case ConditionMode::If: ok = v.b; break;
      case ConditionMode::IfNot: ok = !v.b; break;
      case ConditionMode::Greater: ok = num > c.threshold; break;
      case ConditionMode::Less: ok = num < c.threshold; break;
      case ConditionMode::Equals: ok = type == ParameterType::Int ? v.i == static_cast<int>(c.threshold) : num == c.threshold; break;
      case ConditionMode::NotEquals: ok = type == ParameterType::Int ? v.i != static_cast<int>(c.threshold) : num != c.threshold; break;
    }
    if (!ok) return false;
  }
  return true;
}

bool Animator::ExitReached(const StateTime& st, float exitTime) {
  // From 1 upwards the test stays true once reached, so a transition can wait there for its
  // conditions.
  if (exitTime >= 1) return st.norm >= exitTime;
  // Below 1 the exit time recurs on every loop of the state.
  const float k = std::floor(st.norm - exitTime);
  if (k < 0) return false;
  const float at = exitTime + k;
  // With exit time 0.75 and a step from 1.6 to 1.8, k is 1 and the crossing at 1.75 lies inside
  // the step. The next step starts beyond it and fails, so conditions not met at the crossing wait
  // for the following loop.
  return st.fresh ? at >= st.prevNorm : at > st.prevNorm;
}

void Animator::StartTransition(int layer, const AnimatorTransition& t) {
  // Only the triggers this transition tests are lowered; others stay raised for later transitions.
  for (const auto& c : t.conditions) {
    if (controller_->parameters[static_cast<std::size_t>(c.parameter)].type == ParameterType::Trigger)
      params_[static_cast<std::size_t>(c.parameter)].b = false;
  }
  LayerRuntime& lr = layers_[static_cast<std::size_t>(layer)];
  const StateTime next{t.to, t.offset, t.offset, true};
  if (t.duration <= 0) {
    lr.fading = false;
    lr.current = next;
    return;
  }
  if (lr.fading) {
    // Interrupted mid-fade: carry on from the pose reached so far.
    SampleLayer(lr, layer, layerPose_);
    // Freezes the blended pose before the current state is replaced below. The new fade then
    // starts from what was showing, and the states of the old fade stop advancing.
    lr.snapshot = layerPose_;
    lr.sourceIsSnapshot = true;
  } else {
    lr.source = lr.current;
    lr.sourceIsSnapshot = false;
  }
  lr.fading = true;
  lr.fadeElapsed = 0;
  lr.fadeDuration = t.duration;
  lr.current = next;
}

// One step of a layer: advance, queue events, move the fade on, then choose at most one
// transition. Events come before the choice, so those passed in a state's last step still fire.
// During a fade both the old and the new state advance and queue events, unless the old side is a
// frozen snapshot.
void Animator::UpdateLayer(int layer, float dt) {
  LayerRuntime& lr = layers_[static_cast<std::size_t>(layer)];
  const AnimatorLayer& def = controller_->layers[static_cast<std::size_t>(layer)];
  Advance(lr.current, layer, dt);
  CollectEvents(lr.current, layer);
  if (lr.fading) {
    if (!lr.sourceIsSnapshot) {
      Advance(lr.source, layer, dt);
      CollectEvents(lr.source, layer);
      lr.source.fresh = false;
    }
    lr.fadeElapsed += dt;
    // Ending the fade before transitions are examined lets the state's own transitions start in
    // this same step.
    if (lr.fadeElapsed >= lr.fadeDuration) lr.fading = false;
  }
  const AnimatorTransition* fire = nullptr;
  // AnyState transitions are tried first and may interrupt a fade, while a state's own wait until
  // no fade runs. Within each group the first match in list order wins.
  for (const auto& t : def.transitions) {
    if (t.from != AnimatorTransition::kAnyState) continue;
    if (t.to == lr.current.state && !t.canTransitionToSelf) continue;
    if ((!t.hasExitTime || ExitReached(lr.current, t.exitTime)) && ConditionsHold(t)) {
      fire = &t;
      break;
    }
  }
  if (!fire && !lr.fading) {
    for (const auto& t : def.transitions) {
      if (t.from != lr.current.state) continue;
      if ((!t.hasExitTime || ExitReached(lr.current, t.exitTime)) && ConditionsHold(t)) {
        fire = &t;
        break;
      }
    }
  }
  // Cleared after ExitReached has used it and before StartTransition, which copies this state as
  // the fade source and marks the new one fresh.
  lr.current.fresh = false;
  if (fire) StartTransition(layer, *fire);
}

void Animator::Evaluate(float deltaSeconds) {
  if (!controller_ || controller_->layers.empty()) return;
  if (!bound_) Bind();
  // A negative, infinite or NaN step counts as zero. The state machine then stands still, but the
  // pose is still sampled and written.
  const float dt = std::isfinite(deltaSeconds) && deltaSeconds > 0 ? deltaSeconds * speed_ : 0.0f;
  if (dt > 0)
    for (int l = 0; l < LayerCount(); ++l) UpdateLayer(l, dt);
  // A cosmetic animator in a run that is not drawn keeps its states and events going and skips
  // only the sampling and the writes to transforms.
  if (cosmetic_ && !GetRuntime().Drawn()) {
    FireEvents();
    return;
  }

  ResetPose(final_);
  for (int l = 0; l < LayerCount(); ++l) {
    LayerRuntime& lr = layers_[static_cast<std::size_t>(l)];
    // The first layer plays at full strength whatever its weight says.
    const float w = l == 0 ? 1.0f : lr.weight;
    if (w <= 0) continue;
    SampleLayer(lr, l, layerPose_);
    for (std::size_t b = 0; b < bones_.size(); ++b) {
      if (!lr.inMask[b]) continue;
      // Each layer moves the result so far towards its own pose. A layer weight of 0.5 and a bone
      // weight of 0.5 move it a quarter of the way, and bones without a track keep what lies
      // beneath.
      if (layerPose_.wPos[b] > 0) final_.pos[b] = Lerp(final_.pos[b], layerPose_.pos[b], w * layerPose_.wPos[b]);
      if (layerPose_.wRot[b] > 0) final_.rot[b] = Slerp(final_.rot[b], layerPose_.rot[b], w * layerPose_.wRot[b]);
    }
  }
  for (std::size_t b = 0; b < bones_.size(); ++b) {
    // A bone destroyed since binding gives a null handle and is skipped.
    if (Transform* t = bones_[b].Get()) t->SetLocalPositionAndRotation(final_.pos[b], final_.rot[b]);
  }
  // Handlers run last, so they find the bones already in this frame's pose and can't disturb the
  // layer loops above.
  FireEvents();
}

}  // namespace engine
