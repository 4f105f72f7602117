#pragma once
// How each kind of authored field is read from JSON and written into a fresh object.
//   bool, int, float, std::string            JSON true/false, integer, number, string
//   unsigned                                  a non-negative integer below 2^32 (e.g. a bit mask)
//   enums                                     an integer
//   Vec2, Vec3                                [x, y] / [x, y, z]
//   Color                                     [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA"
//   std::vector<E>                            an array of E
//   Handle<GameObject>, Handle<Transform>     "Body/Head" inside the template (null: empty)
//   Handle<B> for a behaviour B               "Body/Head" (first B there) or "Body/Head#TypeName"
//   const Template*                           a resource path ("Enemies/Grunt"; null: none)
//   const D* for a described struct D         a resource path of a data asset
//   a described struct S (has Describe)      an object of S's fields
// Parse checks everything at load time, so Apply (at spawn) cannot fail.
#include <cmath>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/LoadContext.hpp"
#include "engine/assets/TypeInfo.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Math.hpp"
#include "engine/scene/GameObject.hpp"

namespace engine {

template <class T> class TypeBuilder;
class Template;

// A class with `static void Describe(engine::TypeBuilder<T>&)` listing its authored fields.
template <class T> concept Described = requires(TypeBuilder<T>& b) { T::Describe(b); };

// The field list of a described type, built once.
template <class T> const TypeInfo& DescribedType();

template <class M, class = void> struct FieldCodec;

// The registered name of a class when it has one, else its C++ name.
std::string TypeNameForMessages(const std::type_info& type);  // no codec: the field type is not supported

// Scalars, strings and small maths types are parsed in FieldCodec.cpp.
Result<bool> ParseBool(const nlohmann::json& v, LoadContext& ctx, const std::string& where);
Result<int> ParseInt(const nlohmann::json& v, LoadContext& ctx, const std::string& where);
Result<unsigned> ParseUnsigned(const nlohmann::json& v, LoadContext& ctx, const std::string& where);
Result<float> ParseFloat(const nlohmann::json& v, LoadContext& ctx, const std::string& where);
Result<std::string> ParseString(const nlohmann::json& v, LoadContext& ctx, const std::string& where);
Result<Vec2> ParseVec2(const nlohmann::json& v, LoadContext& ctx, const std::string& where);
Result<Vec3> ParseVec3(const nlohmann::json& v, LoadContext& ctx, const std::string& where);
Result<Color> ParseColor(const nlohmann::json& v, LoadContext& ctx, const std::string& where);
// An object reference inside a template; `component` is the registered type name after '#'.
Result<LoadContext::ParsedRef> ParseObjectRef(const nlohmann::json& v, LoadContext& ctx, const std::string& where);
// Fields of a described type from a JSON object; unknown keys are refused.
Result<std::vector<Applier>> ParseFields(const nlohmann::json& v, const TypeInfo& type, LoadContext& ctx,
                                         const std::string& where);
bool IsValidResourcePath(std::string_view path);
Result<std::string> ParseResourcePath(const nlohmann::json& v, LoadContext& ctx, const std::string& where);

template <class T, Result<T> (*P)(const nlohmann::json&, LoadContext&, const std::string&)>
struct ValueCodec {
  using Stored = T;
  static Result<T> Parse(const nlohmann::json& v, LoadContext& ctx, const std::string& where) { return P(v, ctx, where); }
  static void Apply(const T& s, T& out, const SpawnContext&) { out = s; }
};
template <> struct FieldCodec<bool> : ValueCodec<bool, &ParseBool> {};
template <> struct FieldCodec<int> : ValueCodec<int, &ParseInt> {};
template <> struct FieldCodec<unsigned> : ValueCodec<unsigned, &ParseUnsigned> {};
template <> struct FieldCodec<float> : ValueCodec<float, &ParseFloat> {};
template <> struct FieldCodec<std::string> : ValueCodec<std::string, &ParseString> {};
template <> struct FieldCodec<Vec2> : ValueCodec<Vec2, &ParseVec2> {};
template <> struct FieldCodec<Vec3> : ValueCodec<Vec3, &ParseVec3> {};
template <> struct FieldCodec<Color> : ValueCodec<Color, &ParseColor> {};

template <class E> struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  using Stored = E;
  static Result<E> Parse(const nlohmann::json& v, LoadContext& ctx, const std::string& where) {
    Result<int> i = ParseInt(v, ctx, where);
    if (!i) return Failure{i.Error()};
    return static_cast<E>(*i);
  }
  static void Apply(const E& s, E& out, const SpawnContext&) { out = s; }
};

template <class E> struct FieldCodec<std::vector<E>> {
  using Stored = std::vector<typename FieldCodec<E>::Stored>;
  static Result<Stored> Parse(const nlohmann::json& v, LoadContext& ctx, const std::string& where) {
    if (!v.is_array()) return ctx.Error(where, std::string("expected an array, got ") + JsonKindName(v));
    Stored out;
    out.reserve(v.size());
    for (std::size_t i = 0; i < v.size(); ++i) {
      auto e = FieldCodec<E>::Parse(v[i], ctx, PointerAppend(where, i));
      if (!e) return Failure{e.Error()};
      out.push_back(std::move(*e));
    }
    return out;
  }
  static void Apply(const Stored& s, std::vector<E>& out, const SpawnContext& sc) {
    out.clear();
    out.reserve(s.size());
    for (const auto& e : s) {
      E value{};
      FieldCodec<E>::Apply(e, value, sc);
      out.push_back(std::move(value));
    }
  }
};

// Object and component references inside a template.
template <class T> struct FieldCodec<Handle<T>> {
  using Stored = RefTarget;
  static Result<RefTarget> Parse(const nlohmann::json& v, LoadContext& ctx, const std::string& where) {
    auto ref = ParseObjectRef(v, ctx, where);
    if (!ref) return Failure{ref.Error()};
    RefTarget t{ref->node, -1};
    if (t.node < 0) return t;
    const auto& types = ctx.Nodes()[static_cast<std::size_t>(t.node)].behaviours;
    if constexpr (std::is_same_v<T, GameObject> || std::is_same_v<T, Transform>) {
      if (!ref->component.empty())
        return ctx.Error(where, "a component is named, but the field holds an object or transform");
      return t;
    } else {
      static_assert(std::is_base_of_v<Behaviour, T>, "Handle fields name objects, transforms or behaviours");
      auto test = [](Behaviour& b) {
        if constexpr (std::is_same_v<T, Behaviour>) return true;
        else return dynamic_cast<T*>(&b) != nullptr;
      };
      for (std::size_t i = 0; i < types.size(); ++i) {
        if (!ref->component.empty() && types[i]->name != ref->component) continue;
        if (types[i]->ConvertsTo(typeid(T), test)) {
          t.behaviour = static_cast<int>(i);
          return t;
        }
        if (!ref->component.empty())
          return ctx.Error(where, "component " + ref->component + " is not a " + TypeNameForMessages(typeid(T)));
      }
      const std::string what = ref->component.empty() ? TypeNameForMessages(typeid(T)) : ref->component;
      return ctx.Error(where, "object '" + v.template get<std::string>() + "' has no " + what + " component");
    }
  }
  static void Apply(const RefTarget& s, Handle<T>& out, const SpawnContext& sc) {
    if (s.node < 0) {
      out = Handle<T>();
      return;
    }
    GameObject* g = sc.objects[static_cast<std::size_t>(s.node)];
    if constexpr (std::is_same_v<T, GameObject>) {
      out = Handle<T>(g);
    } else if constexpr (std::is_same_v<T, Transform>) {
      out = Handle<T>(&g->GetTransform());
    } else {
      out = Handle<T>(dynamic_cast<T*>(g->Behaviours()[static_cast<std::size_t>(s.behaviour)].get()));
    }
  }
};

// References to other resources.
template <> struct FieldCodec<const Template*> {
  using Stored = const Template*;
  static Result<const Template*> Parse(const nlohmann::json& v, LoadContext& ctx, const std::string& where) {
    if (v.is_null()) return static_cast<const Template*>(nullptr);
    auto path = ParseResourcePath(v, ctx, where);
    if (!path) return Failure{path.Error()};
    return ctx.LoadTemplate(*path, where);
  }
  static void Apply(const Template* s, const Template*& out, const SpawnContext&) { out = s; }
};
template <class D> struct FieldCodec<const D*, std::enable_if_t<Described<D>>> {
  using Stored = const D*;
  static Result<const D*> Parse(const nlohmann::json& v, LoadContext& ctx, const std::string& where) {
    if (v.is_null()) return static_cast<const D*>(nullptr);
    auto path = ParseResourcePath(v, ctx, where);
    if (!path) return Failure{path.Error()};
    auto make = []() -> std::shared_ptr<void> { return std::make_shared<D>(); };
    auto r = ctx.LoadData(*path, DescribedType<D>(), make, where);
    if (!r) return Failure{r.Error()};
    return static_cast<const D*>(*r);
  }
  static void Apply(const D* s, const D*& out, const SpawnContext&) { out = s; }
};

// Nested plain structs.
template <class S> struct FieldCodec<S, std::enable_if_t<Described<S> && !std::is_base_of_v<Behaviour, S>>> {
  using Stored = std::vector<Applier>;
  static Result<Stored> Parse(const nlohmann::json& v, LoadContext& ctx, const std::string& where) {
    // A struct that holds a vector of itself nests as deep as the file does: bound it (the stack).
    if (ctx.nesting >= LoadContext::kMaxNesting) return ctx.Error(where, "values nest too deeply");
    ++ctx.nesting;
    auto r = ParseFields(v, DescribedType<S>(), ctx, where);
    --ctx.nesting;
    return r;
  }
  static void Apply(const Stored& s, S& out, const SpawnContext& sc) {
    for (const Applier& a : s) a(&out, sc);
  }
};

}  // namespace engine
