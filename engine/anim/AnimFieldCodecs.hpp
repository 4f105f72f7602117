#pragma once
// Template fields of animation types, checked when the template loads:
//   AnimationCurve                               a curve object (see AnimFormats.hpp:
//                                                {"keys": [[t, v], ...], "postWrap": "loop"})
//   std::shared_ptr<const AnimatorController>    a controller's resource path ("Anim/Enemy"),
//                                                loaded through the template's own asset store;
//                                                null: none
// Include this header where a behaviour's Describe lists such a field.
#include <memory>

#include "engine/anim/AnimFormats.hpp"
#include "engine/assets/FieldCodec.hpp"

namespace engine {

template <> struct FieldCodec<AnimationCurve> {
  using Stored = AnimationCurve;
  static Result<AnimationCurve> Parse(const nlohmann::json& v, LoadContext& ctx, const std::string& where) {
    return ParseCurve(v, ctx, where);
  }
  static void Apply(const AnimationCurve& s, AnimationCurve& out, const SpawnContext&) { out = s; }
};

template <> struct FieldCodec<std::shared_ptr<const AnimatorController>> {
  using Stored = std::shared_ptr<const AnimatorController>;
  static Result<Stored> Parse(const nlohmann::json& v, LoadContext& ctx, const std::string& where) {
    if (v.is_null()) return Stored{};
    auto path = ParseResourcePath(v, ctx, where);
    if (!path) return Failure{path.Error()};
    return ctx.LoadShared<AnimatorController>(*path, where, "controller");
  }
  static void Apply(const Stored& s, Stored& out, const SpawnContext&) { out = s; }
};

}  // namespace engine
