/*
 * Turns parsed JSON documents into animation clips, animator controllers and single curves,
 * refusing bad input with an error that points at the offending value. Control enters through the
 * two Parse functions or ParseCurve, which run a reader inside Checked; the readers are plain
 * nested code that throws at the first problem, and Checked turns the exception into a Result.
 * Small helpers check the type and presence of a value and carry its JSON pointer along for the
 * message. Controller parsing depends on order: names are resolved to indices as they are met, so
 * parameters come before layers, and a layer's states before its transitions.
 */
#include "engine/anim/AnimFormats.hpp"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

using nlohmann::json;

// Thrown inside this file only; every entry point turns it into the store's error shape.
struct Bad {
  // JSON pointer to the offending value, such as "/layers/0/name"; empty means the document as a
  // whole.
  std::string pointer;
  std::string what;
};
// A complete message from a nested load ("file: /pointer: ...").
struct Refused {
  // Already names its own file and pointer, so Checked passes it on as it is instead of adding
  // this document's location.
  std::string message;
};

// Both overloads extend a pointer by one step, so "/tracks" and 2 give "/tracks/2". A literal 0,
// as in Ptr(p, 0), picks the index overload, because an integer conversion ranks above building a
// string_view.
std::string Ptr(const std::string& base, std::string_view key) { return PointerAppend(base, key); }
std::string Ptr(const std::string& base, std::size_t index) { return PointerAppend(base, index); }

// Refuses misspelt or unsupported fields instead of silently ignoring them. Notes are let through:
// a key "comment", or one that starts with "//". A field newly read by a reader must also be added
// to the list at its CheckKeys call, or documents that use it are refused. Call Object first,
// since keys exist only on objects.
void CheckKeys(const json& obj, const std::string& ptr, std::initializer_list<std::string_view> allowed) {
  for (auto it = obj.begin(); it != obj.end(); ++it) {
    const std::string& k = it.key();
    if (k == "comment" || k.rfind("//", 0) == 0) continue;
    if (std::find(allowed.begin(), allowed.end(), k) == allowed.end())
      throw Bad{Ptr(ptr, k), "unknown field"};
  }
}

// Hands back the same reference it was given, so a check can wrap an expression in place; the
// result lives only as long as the document.
const json& Object(const json& j, const std::string& ptr) {
  if (!j.is_object()) throw Bad{ptr, "must be an object"};
  return j;
}
const json& Array(const json& j, const std::string& ptr) {
  if (!j.is_array()) throw Bad{ptr, "must be an array"};
  return j;
}
// Null means the key is absent. A key written with an explicit JSON null is present, so it yields
// a pointer and then fails the caller's type check instead of taking the fallback.
const json* Optional(const json& obj, std::string_view key) {
  auto it = obj.find(key);
  return it == obj.end() ? nullptr : &*it;
}
const json& Required(const json& obj, const std::string& ptr, std::string_view key) {
  const json* j = Optional(obj, key);
  if (!j) throw Bad{Ptr(ptr, key), "missing"};
  return *j;
}
// The bound of 1e9 keeps the narrowing to float finite, and also lets whole numbers be cast to int
// later without overflow.
float Number(const json& j, const std::string& ptr) {
  if (!j.is_number()) throw Bad{ptr, "must be a number"};
  const double d = j.get<double>();
  if (!std::isfinite(d) || std::fabs(d) > 1e9) throw Bad{ptr, "must be a finite number"};
  return static_cast<float>(d);
}
// Only an absent key gives the fallback; a present value of the wrong type or size is still an
// error.
float Number(const json& obj, const std::string& ptr, std::string_view key, float fallback) {
  const json* j = Optional(obj, key);
  return j ? Number(*j, Ptr(ptr, key)) : fallback;
}
// Empty strings are refused here, so names, references and mode words need no check of their own.
std::string String(const json& j, const std::string& ptr) {
  if (!j.is_string()) throw Bad{ptr, "must be a string"};
  std::string s = j.get<std::string>();
  if (s.empty()) throw Bad{ptr, "must not be empty"};
  return s;
}
bool Bool(const json& obj, const std::string& ptr, std::string_view key, bool fallback) {
  const json* j = Optional(obj, key);
  if (!j) return fallback;
  if (!j->is_boolean()) throw Bad{Ptr(ptr, key), "must be true or false"};
  return j->get<bool>();
}

// ---- curves and clips -------------------------------------------------------------------------

enum class Interp { Smooth, Linear, Step };

// The fallback lets settings nest: a track without the field inherits the clip's mode, and a clip
// without it is smooth.
Interp ReadInterp(const json& obj, const std::string& ptr, Interp fallback) {
  const json* j = Optional(obj, "interpolation");
  if (!j) return fallback;
  const std::string s = String(*j, Ptr(ptr, "interpolation"));
  if (s == "smooth") return Interp::Smooth;
  if (s == "linear") return Interp::Linear;
  if (s == "step") return Interp::Step;
  throw Bad{Ptr(ptr, "interpolation"), "must be \"smooth\", \"linear\" or \"step\""};
}

// Sets tangents on keys that are already in the curve. Step has no helper, so the keys are copied,
// marked on both sides and put into a new curve that replaces the old one whole; wrap modes
// therefore have to be set after this call, as ReadCurve does. The loop flag matters to smooth
// tangents only.
void ApplyInterp(AnimationCurve& c, Interp interp, bool loop) {
  switch (interp) {
    case Interp::Smooth: c.SmoothTangents(loop); break;
    case Interp::Linear: c.LinearTangents(); break;
    case Interp::Step: {
      std::vector<Keyframe> keys = c.Keys();
      for (auto& k : keys) k.inTangent = k.outTangent = AnimationCurve::kStep;
      c = AnimationCurve(std::move(keys));
      break;
    }
  }
}

WrapMode ReadWrap(const json& obj, const std::string& ptr, std::string_view key) {
  const json* j = Optional(obj, key);
  if (!j) return WrapMode::Clamp;
  const std::string s = String(*j, Ptr(ptr, key));
  if (s == "clamp") return WrapMode::Clamp;
  if (s == "loop") return WrapMode::Loop;
  if (s == "pingPong") return WrapMode::PingPong;
  throw Bad{Ptr(ptr, key), "must be \"clamp\", \"loop\" or \"pingPong\""};
}

// Reads a curve object; the pointer is where it sits in the enclosing document, so errors name the
// full path.
AnimationCurve ReadCurve(const json& j, const std::string& ptr) {
  Object(j, ptr);
  CheckKeys(j, ptr, {"keys", "interpolation", "preWrap", "postWrap"});
  const std::string kp = Ptr(ptr, "keys");
  const json& keys = Array(Required(j, ptr, "keys"), kp);
  if (keys.empty()) throw Bad{kp, "needs at least one key"};
  std::vector<Keyframe> out;
  bool explicitTangents = false;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const std::string p = Ptr(kp, i);
    const json& k = Array(keys[i], p);
    // Two numbers leave the tangents to the interpolation mode, four give them by hand.
    if (k.size() != 2 && k.size() != 4) throw Bad{p, "a key is [time, value] or [time, value, in, out]"};
    Keyframe key{Number(k[0], Ptr(p, 0)), Number(k[1], Ptr(p, 1)), 0, 0};
    if (k.size() == 4) {
      key.inTangent = Number(k[2], Ptr(p, 2));
      key.outTangent = Number(k[3], Ptr(p, 3));
      explicitTangents = true;
    }
    // Times must rise strictly, so two keys at one time are refused: with times 0, 0.5, 0.5 the
    // error points at ".../keys/2/0".
    if (!out.empty() && !(key.time > out.back().time)) throw Bad{Ptr(p, 0), "key times must rise"};
    out.push_back(key);
  }
  AnimationCurve curve(std::move(out));
  // A single four-number key turns interpolation off for the whole curve, as applying it would
  // overwrite the tangents given by hand. Two-number keys in such a curve keep tangents of 0.
  if (!explicitTangents) ApplyInterp(curve, ReadInterp(j, ptr, Interp::Smooth), false);
  curve.SetPreWrap(ReadWrap(j, ptr, "preWrap"));
  curve.SetPostWrap(ReadWrap(j, ptr, "postWrap"));
  return curve;
}

// Keys [[time, [v0, v1, ...]], ...] with `width` values each.
std::vector<std::pair<float, std::vector<float>>> ReadVectorKeys(const json& j, const std::string& ptr,
                                                                 std::size_t width, float length) {
  // Each key must hold exactly the asked number of components, and errors point at the component
  // itself, such as "/tracks/0/position/1/1/2" for the third number of the second key.
  Array(j, ptr);
  if (j.empty()) throw Bad{ptr, "needs at least one key"};
  std::vector<std::pair<float, std::vector<float>>> out;
  for (std::size_t i = 0; i < j.size(); ++i) {
    const std::string p = Ptr(ptr, i);
    const json& k = Array(j[i], p);
    if (k.size() != 2) throw Bad{p, fmt::format("a key is [time, [{} numbers]]", width)};
    const float t = Number(k[0], Ptr(p, 0));
    // The small slack accepts a last key that rounding has put just past the end: with length 1, a
    // time of 1.00005 passes and 1.001 does not.
    if (t < 0 || t > length + 1e-4f) throw Bad{Ptr(p, 0), fmt::format("time must lie within 0..{}", length)};
    if (!out.empty() && !(t > out.back().first)) throw Bad{Ptr(p, 0), "key times must rise"};
    const json& v = Array(k[1], Ptr(p, 1));
    if (v.size() != width) throw Bad{Ptr(p, 1), fmt::format("needs {} numbers", width)};
    std::vector<float> values;
    for (std::size_t c = 0; c < width; ++c) values.push_back(Number(v[c], Ptr(Ptr(p, 1), c)));
    out.emplace_back(t, std::move(values));
  }
  return out;
}

// Turns keys holding whole vectors into one curve per component: keys (0, [1, 2, 3]) and (1, [4,
// 5, 6]) give curves[0] the points (0, 1) and (1, 4). The caller's array must have room for width
// curves. Tangents start at 0 and are set once all keys of a component are in.
void FillCurves(const std::vector<std::pair<float, std::vector<float>>>& keys, AnimationCurve* curves,
                std::size_t width, Interp interp, bool loop) {
  for (std::size_t c = 0; c < width; ++c) {
    std::vector<Keyframe> k;
    for (const auto& [t, v] : keys) k.push_back(Keyframe{t, v[c], 0, 0});
    curves[c] = AnimationCurve(std::move(k));
    ApplyInterp(curves[c], interp, loop);
  }
}

// Reads length, loop and the clip-wide interpolation before the tracks, because key times are
// checked against the length and smooth tangents depend on the loop flag.
std::shared_ptr<AnimationClip> ReadClip(const json& root, const std::string& file) {
  const std::string ptr;
  Object(root, "");
  CheckKeys(root, ptr, {"name", "length", "loop", "interpolation", "tracks", "events"});
  auto clip = std::make_shared<AnimationClip>();
  if (const json* n = Optional(root, "name")) {
    clip->SetName(String(*n, "/name"));
  } else {
    // Without a name the clip takes the file's, minus directories and the last extension:
    // "Anim/Walk.json" gives "Walk".
    std::string stem(file);
    if (auto s = stem.find_last_of('/'); s != std::string::npos) stem = stem.substr(s + 1);
    if (auto d = stem.rfind('.'); d != std::string::npos) stem = stem.substr(0, d);
    clip->SetName(stem);
  }
  const float length = Number(Required(root, ptr, "length"), "/length");
  // Written as a negated comparison, so zero is refused along with negative lengths.
  if (!(length > 0)) throw Bad{"/length", "must be above 0"};
  clip->SetLength(length);
  clip->SetLoop(Bool(root, ptr, "loop", false));
  const Interp clipInterp = ReadInterp(root, ptr, Interp::Smooth);

  const json& tracks = Array(Required(root, ptr, "tracks"), "/tracks");
  for (std::size_t i = 0; i < tracks.size(); ++i) {
    const std::string tp = Ptr("/tracks", i);
    const json& t = Object(tracks[i], tp);
    CheckKeys(t, tp, {"bone", "position", "rotation", "quaternion", "interpolation"});
    const std::string bone = String(Required(t, tp, "bone"), Ptr(tp, "bone"));
    // Has to come before AddTrack, which would otherwise give one bone two tracks.
    if (clip->FindTrack(bone)) throw Bad{Ptr(tp, "bone"), fmt::format("\"{}\" already has a track", bone)};
    const Interp interp = ReadInterp(t, tp, clipInterp);
    const json* pos = Optional(t, "position");
    const json* rot = Optional(t, "rotation");
    const json* quat = Optional(t, "quaternion");
    // Position may go with either kind of rotation, but a track with none of the three would
    // animate nothing and is refused.
    if (!pos && !rot && !quat) throw Bad{tp, "needs \"position\", \"rotation\" or \"quaternion\""};
    if (rot && quat) throw Bad{Ptr(tp, "quaternion"), "a track has \"rotation\" or \"quaternion\", not both"};
    BoneTrack& track = clip->AddTrack(bone);
    if (pos) {
      track.hasPosition = true;
      FillCurves(ReadVectorKeys(*pos, Ptr(tp, "position"), 3, length), track.position, 3, interp, clip->Loop());
    }
    if (rot) {
      track.rotation = BoneTrack::RotationKind::Euler;
      FillCurves(ReadVectorKeys(*rot, Ptr(tp, "rotation"), 3, length), track.euler, 3, interp, clip->Loop());
    }
    // Quaternions are stored as whole keys, not as four separate curves, so the track's
    // interpolation mode is not applied to them.
    if (quat) {
      track.rotation = BoneTrack::RotationKind::Quaternion;
      const std::string qp = Ptr(tp, "quaternion");
      const auto keys = ReadVectorKeys(*quat, qp, 4, length);
      for (std::size_t k = 0; k < keys.size(); ++k) {
        const auto& v = keys[k].second;
        const Quat q(v[0], v[1], v[2], v[3]);
        // Normalising needs a length clearly above zero. Other lengths are accepted and scaled, so
        // [2, 0, 0, 0] is stored as [1, 0, 0, 0].
        if (glm::length(q) < 1e-3f) throw Bad{Ptr(Ptr(qp, k), 1), "a rotation cannot be all zeros"};
        track.quats.push_back(QuatKey{keys[k].first, glm::normalize(q)});
      }
    }
  }
  if (const json* events = Optional(root, "events")) {
    Array(*events, "/events");
    for (std::size_t i = 0; i < events->size(); ++i) {
      const std::string ep = Ptr("/events", i);
      const json& e = Object((*events)[i], ep);
      CheckKeys(e, ep, {"time", "function"});
      const float t = Number(Required(e, ep, "time"), Ptr(ep, "time"));
      // Both ends are allowed, but unlike key times there is no slack past the end.
      if (t < 0 || t > length) throw Bad{Ptr(ep, "time"), fmt::format("must lie within 0..{}", length)};
      clip->AddEvent(t, String(Required(e, ep, "function"), Ptr(ep, "function")));
    }
  }
  return clip;
}

// Builds the controller from the top down, turning each name into an index into what has been read
// so far. A parameter must therefore be declared before any layer is read, while a transition may
// name any state of its own layer, whatever their order in the file.
std::shared_ptr<AnimatorController> ReadController(const json& root, LoadContext& ctx) {
  Object(root, "");
  CheckKeys(root, "", {"name", "parameters", "layers"});
  auto c = std::make_shared<AnimatorController>();
  // The fallback is the file as the context gives it, not shortened as a clip's name is. Indexing
  // the const document is valid only because Optional has just found the key.
  c->name = Optional(root, "name") ? String(root["name"], "/name") : ctx.File();

  if (const json* params = Optional(root, "parameters")) {
    Array(*params, "/parameters");
    for (std::size_t i = 0; i < params->size(); ++i) {
      const std::string pp = Ptr("/parameters", i);
      const json& p = Object((*params)[i], pp);
      CheckKeys(p, pp, {"name", "type", "default"});
      AnimatorParameter def;
      def.name = String(Required(p, pp, "name"), Ptr(pp, "name"));
      // FindParameter gives a negative result for an unknown name, so 0 or above means the name is
      // taken.
      if (c->FindParameter(def.name) >= 0) throw Bad{Ptr(pp, "name"), fmt::format("\"{}\" is declared twice", def.name)};
      const std::string type = String(Required(p, pp, "type"), Ptr(pp, "type"));
      if (type == "float") def.type = ParameterType::Float;
      else if (type == "int") def.type = ParameterType::Int;
      else if (type == "bool") def.type = ParameterType::Bool;
      else if (type == "trigger") def.type = ParameterType::Trigger;
      else throw Bad{Ptr(pp, "type"), "must be \"float\", \"int\", \"bool\" or \"trigger\""};
      // The default is read according to the type settled just above, so a trigger's is refused
      // outright and the other types check their own kind of value.
      if (const json* d = Optional(p, "default")) {
        const std::string dp = Ptr(pp, "default");
        if (def.type == ParameterType::Float) def.defaultFloat = Number(*d, dp);
        else if (def.type == ParameterType::Int) {
          const float v = Number(*d, dp);
          // Judged by value, not by spelling: 2.0 is accepted for an int parameter and 2.5 is not.
          if (v != std::floor(v)) throw Bad{dp, "must be a whole number"};
          def.defaultInt = static_cast<int>(v);
        } else if (def.type == ParameterType::Bool) def.defaultBool = Bool(p, pp, "default", false);
        else throw Bad{dp, "a trigger has no default"};
      }
      c->parameters.push_back(def);
    }
  }

  const json& layers = Array(Required(root, "", "layers"), "/layers");
  if (layers.empty()) throw Bad{"/layers", "needs at least one layer"};
  for (std::size_t li = 0; li < layers.size(); ++li) {
    const std::string lp = Ptr("/layers", li);
    const json& l = Object(layers[li], lp);
    CheckKeys(l, lp, {"name", "weight", "blending", "mask", "defaultState", "states", "transitions"});
    AnimatorLayer layer;
    layer.name = String(Required(l, lp, "name"), Ptr(lp, "name"));
    if (c->FindLayer(layer.name) >= 0) throw Bad{Ptr(lp, "name"), fmt::format("\"{}\" is declared twice", layer.name)};
    layer.defaultWeight = Number(l, lp, "weight", 1);
    if (layer.defaultWeight < 0 || layer.defaultWeight > 1) throw Bad{Ptr(lp, "weight"), "must lie within 0..1"};
    // Nothing is stored: the field may be written out, but "override" is its only accepted value.
    if (const json* b = Optional(l, "blending"); b && String(*b, Ptr(lp, "blending")) != "override")
      throw Bad{Ptr(lp, "blending"), "only \"override\" is supported"};
    if (const json* mask = Optional(l, "mask")) {
      Array(*mask, Ptr(lp, "mask"));
      for (std::size_t m = 0; m < mask->size(); ++m) layer.mask.push_back(String((*mask)[m], Ptr(Ptr(lp, "mask"), m)));
    }

    const std::string sp = Ptr(lp, "states");
    const json& states = Array(Required(l, lp, "states"), sp);
    // Loads a clip through the context's store. A failure there already carries a complete
    // message, hence Refused and not Bad.
    auto clipRef = [&](const json& j, const std::string& p) {
      const std::string ref = String(j, p);
      auto loaded = ctx.LoadShared<AnimationClip>(ref, p, "clip");
      if (!loaded) throw Refused{loaded.Error()};
      return *loaded;
    };
    // Gives the index of a declared float parameter; blends and speed parameters share it, so both
    // refuse an int parameter even though it is numeric.
    auto floatParam = [&](const json& j, const std::string& p) {
      const std::string name = String(j, p);
      const int i = c->FindParameter(name);
      if (i < 0) throw Bad{p, fmt::format("no parameter \"{}\"", name)};
      if (c->parameters[static_cast<std::size_t>(i)].type != ParameterType::Float)
        throw Bad{p, fmt::format("\"{}\" is not a float parameter", name)};
      return i;
    };
    for (std::size_t si = 0; si < states.size(); ++si) {
      const std::string stp = Ptr(sp, si);
      const json& s = Object(states[si], stp);
      CheckKeys(s, stp, {"name", "clip", "blend", "speed", "speedParameter"});
      AnimatorState state;
      state.name = String(Required(s, stp, "name"), Ptr(stp, "name"));
      // stateIndex maps this name to the any-state marker, so a real state called that could never
      // be reached by name.
      if (state.name == "AnyState") throw Bad{Ptr(stp, "name"), "\"AnyState\" is reserved"};
      for (const auto& other : layer.states)
        if (other.name == state.name) throw Bad{Ptr(stp, "name"), fmt::format("\"{}\" is declared twice", state.name)};
      const json* clip = Optional(s, "clip");
      const json* blend = Optional(s, "blend");
      // Only the combination is refused here; a state with neither passes this check.
      if (clip && blend) throw Bad{Ptr(stp, "blend"), "a state has a \"clip\" or a \"blend\", not both"};
      if (clip) state.clip = clipRef(*clip, Ptr(stp, "clip"));
      if (blend) {
        const std::string bp = Ptr(stp, "blend");
        Object(*blend, bp);
        CheckKeys(*blend, bp, {"parameter", "children"});
        state.blendParameter = floatParam(Required(*blend, bp, "parameter"), Ptr(bp, "parameter"));
        const std::string cp = Ptr(bp, "children");
        const json& children = Array(Required(*blend, bp, "children"), cp);
        if (children.empty()) throw Bad{cp, "needs at least one child"};
        for (std::size_t ci = 0; ci < children.size(); ++ci) {
          const std::string chp = Ptr(cp, ci);
          const json& ch = Object(children[ci], chp);
          CheckKeys(ch, chp, {"threshold", "clip"});
          BlendChild child{Number(Required(ch, chp, "threshold"), Ptr(chp, "threshold")),
                           clipRef(Required(ch, chp, "clip"), Ptr(chp, "clip"))};
          // Children must be listed by strictly rising threshold: 0, 0.5, 1 passes, while 0, 0.5,
          // 0.5 fails at the third child.
          if (!state.blend.empty() && !(child.threshold > state.blend.back().threshold))
            throw Bad{Ptr(chp, "threshold"), "thresholds must rise"};
          state.blend.push_back(std::move(child));
        }
      }
      state.speed = Number(s, stp, "speed", 1);
      if (state.speed < 0) throw Bad{Ptr(stp, "speed"), "must not be negative"};
      // Kept beside the fixed speed, not in place of it; the state holds both.
      if (const json* spd = Optional(s, "speedParameter")) state.speedParameter = floatParam(*spd, Ptr(stp, "speedParameter"));
      layer.states.push_back(std::move(state));
    }
    if (layer.states.empty()) throw Bad{sp, "needs at least one state"};
    // Defined after the loop over the states so that it searches the complete list, and the
    // indices it gives stay valid because no state is added later. The return type is deduced, so
    // both return statements must yield int. Only a transition's "from" may be "AnyState"; "to"
    // and the default state need a real one.
    auto stateIndex = [&](const json& j, const std::string& p, bool allowAny) {
      const std::string name = String(j, p);
      if (name == "AnyState") {
        if (!allowAny) throw Bad{p, "a transition cannot lead to \"AnyState\""};
        return AnimatorTransition::kAnyState;
      }
      for (std::size_t i = 0; i < layer.states.size(); ++i)
        if (layer.states[i].name == name) return static_cast<int>(i);
      throw Bad{p, fmt::format("no state \"{}\" in this layer", name)};
    };
    if (const json* d = Optional(l, "defaultState")) layer.defaultState = stateIndex(*d, Ptr(lp, "defaultState"), false);

    if (const json* transitions = Optional(l, "transitions")) {
      const std::string tp = Ptr(lp, "transitions");
      Array(*transitions, tp);
      for (std::size_t ti = 0; ti < transitions->size(); ++ti) {
        const std::string trp = Ptr(tp, ti);
        const json& t = Object((*transitions)[ti], trp);
        CheckKeys(t, trp, {"from", "to", "duration", "exitTime", "offset", "canTransitionToSelf", "conditions"});
        AnimatorTransition tr;
        tr.from = stateIndex(Required(t, trp, "from"), Ptr(trp, "from"), true);
        tr.to = stateIndex(Required(t, trp, "to"), Ptr(trp, "to"), false);
        tr.duration = Number(t, trp, "duration", 0);
        if (tr.duration < 0) throw Bad{Ptr(trp, "duration"), "must not be negative"};
        // The flag is needed because an exit time of 0 is valid and must differ from having none.
        if (const json* e = Optional(t, "exitTime")) {
          tr.hasExitTime = true;
          tr.exitTime = Number(*e, Ptr(trp, "exitTime"));
          if (tr.exitTime < 0) throw Bad{Ptr(trp, "exitTime"), "must not be negative"};
        }
        tr.offset = Number(t, trp, "offset", 0);
        tr.canTransitionToSelf = Bool(t, trp, "canTransitionToSelf", false);
        if (const json* conds = Optional(t, "conditions")) {
          const std::string cp = Ptr(trp, "conditions");
          Array(*conds, cp);
          for (std::size_t ci = 0; ci < conds->size(); ++ci) {
            const std::string cdp = Ptr(cp, ci);
            const json& cd = Object((*conds)[ci], cdp);
            CheckKeys(cd, cdp, {"parameter", "mode", "threshold"});
            const std::string pname = String(Required(cd, cdp, "parameter"), Ptr(cdp, "parameter"));
            TransitionCondition cond;
            cond.parameter = c->FindParameter(pname);
            if (cond.parameter < 0) throw Bad{Ptr(cdp, "parameter"), fmt::format("no parameter \"{}\"", pname)};
            const ParameterType type = c->parameters[static_cast<std::size_t>(cond.parameter)].type;
            const std::string mode = String(Required(cd, cdp, "mode"), Ptr(cdp, "mode"));
            // Each branch sets the mode and whether it suits the parameter's type, joined by a
            // comma so that both belong to the one if. A trigger takes "if" only, a float takes
            // "greater" and "less", and an int also takes the two equality modes, which floats are
            // denied.
            bool fits = false;
            if (mode == "if") cond.mode = ConditionMode::If, fits = type == ParameterType::Bool || type == ParameterType::Trigger;
            else if (mode == "ifNot") cond.mode = ConditionMode::IfNot, fits = type == ParameterType::Bool;
            else if (mode == "greater") cond.mode = ConditionMode::Greater, fits = type == ParameterType::Float || type == ParameterType::Int;
            else if (mode == "less") cond.mode = ConditionMode::Less, fits = type == ParameterType::Float || type == ParameterType::Int;
            else if (mode == "equals") cond.mode = ConditionMode::Equals, fits = type == ParameterType::Int;
            else if (mode == "notEquals") cond.mode = ConditionMode::NotEquals, fits = type == ParameterType::Int;
            else throw Bad{Ptr(cdp, "mode"), "must be \"if\", \"ifNot\", \"greater\", \"less\", \"equals\" or \"notEquals\""};
            if (!fits) throw Bad{Ptr(cdp, "mode"), fmt::format("\"{}\" does not apply to the parameter \"{}\"", mode, pname)};
            // The four comparing modes need a threshold. On "if" and "ifNot" one is refused
            // instead of ignored, so a mistaken mode shows up at load.
            const bool numeric = cond.mode != ConditionMode::If && cond.mode != ConditionMode::IfNot;
            if (numeric) cond.threshold = Number(Required(cd, cdp, "threshold"), Ptr(cdp, "threshold"));
            else if (Optional(cd, "threshold")) throw Bad{Ptr(cdp, "threshold"), fmt::format("\"{}\" takes no threshold", mode)};
            tr.conditions.push_back(cond);
          }
        }
        // An exit time alone is enough, as are conditions alone; with neither, nothing would hold
        // the transition back.
        if (tr.conditions.empty() && !tr.hasExitTime)
          throw Bad{trp, "would fire at once and forever: give it conditions or an exit time"};
        layer.transitions.push_back(std::move(tr));
      }
    }
    c->layers.push_back(std::move(layer));
  }
  // Runs last, on the finished controller. Its problems are not tied to one value, so the pointer
  // is empty; an empty string from it means there is nothing to report.
  if (std::string problem = c->Validate(); !problem.empty()) throw Bad{"", problem};
  return c;
}

// Runs a reader, turning what it throws into the store's error shape.
template <class T, class Read> Result<T> Checked(LoadContext& ctx, const std::string& at, Read read) {
  // The first two types do not derive from std::exception, so each needs its own handler. The last
  // one catches what libraries throw, such as the JSON parser's type errors; these carry no
  // pointer of ours, so the caller's location stands in.
  try {
    return read();
  } catch (const Bad& b) {
    return ctx.Error(b.pointer, b.what);
  } catch (const Refused& r) {
    return Failure{r.message};
  } catch (const std::exception& e) {
    return ctx.Error(at, e.what());
  }
}

}  // namespace

// The lambda's stated return type turns the clip into a pointer to const, so it cannot be modified
// through the shared result.
Result<std::shared_ptr<const AnimationClip>> ResourceFormat<AnimationClip>::Parse(const json& doc, LoadContext& ctx) {
  return Checked<std::shared_ptr<const AnimationClip>>(
      ctx, "", [&]() -> std::shared_ptr<const AnimationClip> { return ReadClip(doc, ctx.File()); });
}

// Passes the whole context on, not just the file name, because the controller's states load their
// clips through it.
Result<std::shared_ptr<const AnimatorController>> ResourceFormat<AnimatorController>::Parse(const json& doc,
                                                                                           LoadContext& ctx) {
  return Checked<std::shared_ptr<const AnimatorController>>(
      ctx, "", [&]() -> std::shared_ptr<const AnimatorController> { return ReadController(doc, ctx); });
}

// For a curve embedded in another document: the given location serves both as the base of every
// pointer and as the place reported for library exceptions.
Result<AnimationCurve> ParseCurve(const json& j, LoadContext& ctx, const std::string& where) {
  return Checked<AnimationCurve>(ctx, where, [&] { return ReadCurve(j, where); });
}

}  // namespace engine
