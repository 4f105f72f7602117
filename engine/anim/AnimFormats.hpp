#pragma once
// The animation formats, read through the asset store like every other resource (same root, same
// cache, errors of the form `file: /json/pointer: what is wrong`):
//   assets.LoadShared<AnimatorController>("Anim/Enemy")   // assets/resources/Anim/Enemy.json
//   assets.LoadShared<AnimationClip>("Anim/Run")
// A controller's clips load through the same store. Curves authored in other data files parse
// through ParseCurve; templates reach both through the field codecs in AnimFieldCodecs.hpp (an
// Animator's "controller" field, AnimationCurve fields of game behaviours).
//
// A malformed file is refused, never half-loaded. Unknown fields are refused too (a misspelt
// "tranistions" would otherwise silently do nothing); "comment" and keys starting with "//" are free
// text.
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
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/anim/AnimatorController.hpp"
#include "engine/assets/LoadContext.hpp"
#include "engine/core/Result.hpp"

namespace engine {

template <> struct ResourceFormat<AnimationClip> {
  static Result<std::shared_ptr<const AnimationClip>> Parse(const nlohmann::json& doc, LoadContext& ctx);
};

template <> struct ResourceFormat<AnimatorController> {
  static Result<std::shared_ptr<const AnimatorController>> Parse(const nlohmann::json& doc, LoadContext& ctx);
};

// A curve authored inside another file, found at JSON pointer `where`.
Result<AnimationCurve> ParseCurve(const nlohmann::json& j, LoadContext& ctx, const std::string& where);

}  // namespace engine
