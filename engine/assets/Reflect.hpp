#pragma once
// Registering authored types: behaviours by name (so templates can create them), their fields, and
// plain structs for data assets and nested values.
//
//   // Health.hpp
//   class Health : public engine::Behaviour {
//    public:
//     static void Describe(engine::TypeBuilder<Health>& type);
//     void Installer(GameEvents& events);     // optional; the scene container calls it
//    private:
//     float _maxHealth = 100;                 // construction default; a template may override it
//     engine::Handle<engine::Transform> _head;
//   };
//   // Health.cpp
//   ENGINE_REGISTER_BEHAVIOUR(Health);         // registered as "Health" (namespaces dropped)
//   void Health::Describe(engine::TypeBuilder<Health>& type) {
//     type.Field("_maxHealth", &Health::_maxHealth).Field("_head", &Health::_head);
//   }
//
//   // A data asset or nested struct: a plain struct with a Describe; no registration needed.
//   struct SkillData {
//     std::string id;
//     int cost = 0;
//     static void Describe(engine::TypeBuilder<SkillData>& t) { t.Field("id", &SkillData::id).Field("cost", &SkillData::cost); }
//   };
//
// A behaviour without Describe has no authored fields. A subclass lists its base's fields with
// `type.Inherit<Base>()` in its own Describe (a base Describe is not picked up by itself).
// Hazard: registration happens in static initialisers, so the libraries holding registered types are
// linked whole (see CMakeLists.txt); otherwise the linker drops files nothing else refers to.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

#include "engine/assets/FieldCodec.hpp"
#include "engine/assets/TypeInfo.hpp"
#include "engine/assets/TypeRegistry.hpp"
#include "engine/di/Container.hpp"
#include "engine/core/TypeName.hpp"

namespace engine {

void ReportDuplicateField(const TypeInfo& type, const std::string& field);

template <class T> class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(&info) {}

  // An authored field: `name` is its key in the files.
  template <class M, class C> TypeBuilder& Field(std::string name, M C::*member) {
    static_assert(std::is_base_of_v<C, T>, "the member belongs to another class");
    if (info_->FindField(name)) {
      ReportDuplicateField(*info_, name);
      return *this;
    }
    info_->fields.push_back(FieldInfo{
        std::move(name), [member](const nlohmann::json& v, LoadContext& ctx, const std::string& where) -> Result<Applier> {
          auto stored = FieldCodec<M>::Parse(v, ctx, where);
          if (!stored) return Failure{stored.Error()};
          return Applier([member, s = std::move(*stored)](void* owner, const SpawnContext& sc) {
            FieldCodec<M>::Apply(s, static_cast<T*>(owner)->*member, sc);
          });
        }});
    return *this;
  }

  // The fields of a described base class.
  template <class B> TypeBuilder& Inherit() {
    static_assert(std::is_base_of_v<B, T> && Described<B>, "Inherit names a described base class");
    for (const FieldInfo& f : DescribedType<B>().fields) {
      if (info_->FindField(f.name)) {
        ReportDuplicateField(*info_, f.name);
        continue;
      }
      auto parse = f.parse;
      info_->fields.push_back(FieldInfo{
          f.name, [parse](const nlohmann::json& v, LoadContext& ctx, const std::string& where) -> Result<Applier> {
            auto a = parse(v, ctx, where);
            if (!a) return a;
            return Applier([base = std::move(*a)](void* owner, const SpawnContext& sc) {
              base(static_cast<B*>(static_cast<T*>(owner)), sc);
            });
          }});
    }
    return *this;
  }

 private:
  TypeInfo* info_;
};

template <class T> const TypeInfo& DescribedType() {
  static const TypeInfo info = [] {
    TypeInfo i(TypeNameOf<T>(), typeid(T));
    TypeBuilder<T> b(i);
    T::Describe(b);
    return i;
  }();
  return info;
}

std::string_view WithoutNamespace(std::string_view name);

template <class T> struct BehaviourRegistrar {
  explicit BehaviourRegistrar(std::string_view name) {
    static_assert(std::is_base_of_v<Behaviour, T> && std::is_default_constructible_v<T>,
                  "registered behaviours are default-constructible behaviours");
    static_assert(Described<T> || !requires { &T::Describe; },
                  "this class only inherits Describe: give it its own that calls type.Inherit<Base>()");
    auto info = std::make_unique<TypeInfo>(std::string(WithoutNamespace(name)), typeid(T));
    if constexpr (Described<T>) {
      TypeBuilder<T> b(*info);
      T::Describe(b);
    }
    info->create = []() -> std::unique_ptr<Behaviour> { return std::make_unique<T>(); };
    info->owner = [](Behaviour& b) -> void* { return static_cast<T*>(&b); };
    // Only a type the registry accepts (the first of its name) gets its Installer called.
    if (TypeRegistry::Instance().Add(std::move(info)).type != std::type_index(typeid(T))) return;
    if constexpr (HasInstaller<T>)
      Container::RegisterInstaller(typeid(T), [](Behaviour& b, Container& c) { c.Inject(static_cast<T&>(b)); });
  }
};

}  // namespace engine

#define ENGINE_REFLECT_CONCAT2(a, b) a##b
#define ENGINE_REFLECT_CONCAT(a, b) ENGINE_REFLECT_CONCAT2(a, b)
// In the behaviour's .cpp, at namespace scope.
#define ENGINE_REGISTER_BEHAVIOUR(Type) \
  static const ::engine::BehaviourRegistrar<Type> ENGINE_REFLECT_CONCAT(engineBehaviourRegistrar_, __COUNTER__){#Type}
