#pragma once
// Template fields of animation types, checked when the template loads:
//   AnimationCurve                               a curve object (see AnimLibrary.hpp:
//                                                {"keys": [[t, v], ...], "postWrap": "loop"})
//   std::shared_ptr<const AnimatorController>    a controller's resource path ("Anim/Enemy"),
//                                                loaded through AnimLibrary::Shared(); null: none
// Include this header where a behaviour's Describe lists such a field.
#include <memory>

#include "engine/anim/AnimLibrary.hpp"
#include "engine/assets/FieldCodec.hpp"

namespace engine {

template <> struct FieldCodec<AnimationCurve> {
  using Stored = AnimationCurve;
  static Result<AnimationCurve> Parse(const nlohmann::json& v, LoadContext& ctx, const std::string& where) {
    AnimationCurve c;
    std::string error = AnimLibrary::ParseCurve(v, ctx.File(), where, c);
    if (!error.empty()) return Failure{std::move(error)};
    return c;
  }
  static void Apply(const AnimationCurve& s, AnimationCurve& out, const SpawnContext&) { out = s; }
};

template <> struct FieldCodec<std::shared_ptr<const AnimatorController>> {
  using Stored = std::shared_ptr<const AnimatorController>;
  static Result<Stored> Parse(const nlohmann::json& v, LoadContext& ctx, const std::string& where) {
    if (v.is_null()) return Stored{};
    auto path = ParseResourcePath(v, ctx, where);
    if (!path) return Failure{path.Error()};
    auto loaded = AnimLibrary::Shared().LoadController(*path);
    if (!loaded) return ctx.Error(where, "cannot load the controller \"" + *path + "\" (" + loaded.error + ")");
    return loaded.value;
  }
  static void Apply(const Stored& s, Stored& out, const SpawnContext&) { out = s; }
};

}  // namespace engine
