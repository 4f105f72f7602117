#pragma once
// Loads animation data from JSON: controllers and clips by resource path ("Anim/Enemy" is
// <root>/assets/resources/Anim/Enemy.json, named "assets/resources/Anim/Enemy.json" in messages),
// cached, shared by every animator that plays them. Curves authored in other data files parse
// through ParseCurve. Templates reach both through the field codecs in AnimFieldCodecs.hpp (an
// Animator's "controller" field, AnimationCurve fields of game behaviours).
//
// A malformed file is refused, never half-loaded: the result carries no value and an error of the
// form `file: /json/pointer: what is wrong`, which is also logged. Unknown fields are refused too
// (a misspelt "tranistions" would otherwise silently do nothing); "comment" and keys starting with
// "//" are free text.
//
// Clip file:
//   { "name": "Run", "length": 0.7, "loop": true, "interpolation": "smooth" | "linear" | "step",
//     "tracks": [ { "bone": "mixamorig:Hips",
//                   "position": [[time, [x, y, z]], ...],            (local, units)
//                   "rotation": [[time, [x, y, z]], ...],            (local Euler degrees)
//                or "quaternion": [[time, [w, x, y, z]], ...],
//                   "interpolation": ... } ],                        (per track, else the clip's)
//     "events": [ { "time": 0.45, "function": "AnimAttackEvent" } ] }
//   Key times rise within [0, length]. "smooth" tangents follow the neighbouring keys (and wrap
//   round a looping clip); a looping track should end on its first key.
// Controller file: see assets/resources/Anim/Enemy.json for a commented example —
//   "parameters": [ { "name", "type": "float" | "int" | "bool" | "trigger", "default" } ],
//   "layers": [ { "name", "weight", "blending": "override", "mask": [bone, ...], "defaultState",
//                 "states": [ { "name", "clip": resource path | "blend": { "parameter",
//                               "children": [ { "threshold", "clip" } ] }, "speed",
//                               "speedParameter" } ],
//                 "transitions": [ { "from": state | "AnyState", "to", "duration" (seconds),
//                                    "exitTime" (normalised; present = has exit time), "offset",
//                                    "canTransitionToSelf",
//                                    "conditions": [ { "parameter", "mode": "if" | "ifNot" |
//                                                      "greater" | "less" | "equals" |
//                                                      "notEquals", "threshold" } ] } ] } ]
// Curve: { "keys": [[time, value], [time, value, inTangent, outTangent], ...],
//          "interpolation": ..., "preWrap" / "postWrap": "clamp" | "loop" | "pingPong" }
//   (keys without tangents get them from "interpolation", default "smooth").
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/anim/AnimatorController.hpp"

namespace engine {

template <class T>
struct AnimLoadResult {
  std::shared_ptr<const T> value;
  std::string error;  // empty on success
  explicit operator bool() const { return value != nullptr; }
};

class AnimLibrary {
 public:
  // The source tree, like the asset store's.
  static std::string DefaultRoot();
  // The library templates load controllers through (root: the source tree).
  static AnimLibrary& Shared();

  explicit AnimLibrary(std::string root = DefaultRoot());

  AnimLoadResult<AnimatorController> LoadController(std::string_view resourcePath);
  AnimLoadResult<AnimationClip> LoadClip(std::string_view resourcePath);

  // From text; `file` names the source in messages. Clips a controller names load by resource path.
  AnimLoadResult<AnimatorController> ParseController(std::string_view text, std::string_view file);
  static AnimLoadResult<AnimationClip> ParseClip(std::string_view text, std::string_view file);
  // Empty on success, else the message; `out` is only written on success.
  static std::string ParseCurve(const nlohmann::json& j, std::string_view file, const std::string& pointer,
                                AnimationCurve& out);

  const std::string& Root() const { return root_; }
  void ClearCache();

 private:
  std::string FilePath(std::string_view resourcePath) const;
  static std::string FileLabel(std::string_view resourcePath);
  template <class T>
  using Cache = std::map<std::string, std::shared_ptr<const T>, std::less<>>;
  // Cache hit, else path check, read and parse, caching what parsed.
  template <class T, class Parse>
  AnimLoadResult<T> LoadCached(Cache<T>& cache, std::string_view resourcePath, Parse parse);

  std::string root_;
  Cache<AnimatorController> controllers_;
  Cache<AnimationClip> clips_;
};

}  // namespace engine
