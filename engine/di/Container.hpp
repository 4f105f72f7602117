#pragma once
// Container: single-instance bindings keyed by type, with an optional parent that is asked for any
// type not bound here. Everything is typed at compile time; nothing is looked up by string.
//
//   class ShopManager {                           // a created class names its collaborators
//    public:
//     using Inject = engine::Deps<UserDataManager, GameEvents>;
//     ShopManager(UserDataManager& user, GameEvents& events);
//   };
//   class GameManager : public engine::Behaviour { // a behaviour receives them in its one Installer
//    public:
//     void Installer(LevelManager& levels, UiManager& ui, CrossPromo* promo);  // pointer: may be unbound
//   };
//   ENGINE_REGISTER_BEHAVIOUR(GameManager);        // in GameManager.cpp: lets the container find Installer
//
//   engine::Container project;                     // lives for the whole run
//   engine::Container scene(&project, &gameScene); // one per scene load
//   scene.BindFromScene<GameManager>();            // first behaviour of exactly that class, inactive included
//   scene.Bind<ShopManager>();                     // created on first Resolve
//   scene.BindEager<GameEvents>();                 // created by Finish(), collaborators first
//   scene.BindInstance<Camera>(mainCamera);        // an existing object, not owned
//   scene.Finish();                                // eager classes, then Installer of every behaviour
//   ShopManager* shop = scene.Resolve<ShopManager>();  // nullptr when bound nowhere up the chain
//
// A reference parameter of Installer (or a type in Deps) must resolve: when it does not, the error
// names both classes and the method is not called (the class is not created). A pointer parameter of
// Installer receives nullptr for an unbound class. Found behaviours and bound scene objects are held by
// handle, so Resolve yields nullptr once they are destroyed. Created instances are destroyed with the
// container, newest first. Main thread only.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Handle.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/scene/Scene.hpp"

namespace engine {

// Constructor collaborators of a created class, in constructor order: `using Inject = Deps<A, B>;`
// makes the container call `T(A&, B&)`. A class without `Inject` is default-constructed.
template <class... T> struct Deps {};

namespace di_detail {
template <class T, class = void> struct DepsOf { using type = Deps<>; };
template <class T> struct DepsOf<T, std::void_t<typename T::Inject>> { using type = typename T::Inject; };

template <class... A> struct Args {};
template <class M> struct MethodArgs;
template <class C, class R, class... A> struct MethodArgs<R (C::*)(A...)> { using type = Args<A...>; };
template <class C, class R, class... A> struct MethodArgs<R (C::*)(A...) noexcept> { using type = Args<A...>; };

template <class A> using Bare = std::remove_cv_t<std::remove_pointer_t<std::remove_reference_t<A>>>;
template <class A, class P> decltype(auto) Pass(P* p) {
  if constexpr (std::is_reference_v<A>) return static_cast<A>(*p);
  else return p;
}
}  // namespace di_detail

template <class T> concept HasInstaller = requires { &T::Installer; };

class Container {
 public:
  // `scene`: the scene searched by BindFromScene and injected by Finish; spawned copies in that scene
  // find this container through ForScene.
  explicit Container(Container* parent = nullptr, Scene* scene = nullptr);
  ~Container();
  Container(const Container&) = delete;
  Container& operator=(const Container&) = delete;

  // The container set up for `scene`, or nullptr.
  static Container* ForScene(const Scene& scene);

  // How to call Installer on a behaviour of class `type`, registered with the class
  // (ENGINE_REGISTER_BEHAVIOUR) during static initialisation; Finish and InjectTree use it.
  using InstallerCall = void (*)(Behaviour&, Container&);
  static void RegisterInstaller(const std::type_info& type, InstallerCall call);

  Container* Parent() const { return parent_; }
  Scene* GetScene() const { return scene_; }
  bool Finished() const { return finished_; }

  // ---- bindings (each returns false, after logging why, when it was refused) ---------------------
  // A scene should hold exactly one: none is an error (false), several a warning (the first is bound).
  template <class T> bool BindFromScene() {
    static_assert(std::is_base_of_v<Behaviour, T>, "BindFromScene needs a behaviour class");
    T* found = scene_ ? scene_->FindFirstExact<T>(true) : nullptr;
    if (!found) {
      ReportNotInScene(typeid(T));
      return false;
    }
    int count = 0;
    scene_->Visit(true, [&count](GameObject& g) {
      for (const auto& b : g.Behaviours()) {
        const Behaviour& ref = *b;
        if (typeid(ref) == typeid(T)) ++count;
      }
      return true;
    });
    if (count > 1) ReportSeveralInScene(typeid(T), count, found->Name());
    return BindObject<T>(*found, Kind::Found);
  }
  template <class T> bool BindInstance(T& instance) {
    if constexpr (std::is_base_of_v<Object, T>) {
      return BindObject<T>(instance, Kind::Instance);
    } else {
      Entry* e = Add(typeid(T), Kind::Instance);
      if (e) e->ptr = &instance;
      return e != nullptr;
    }
  }
  template <class T> bool Bind() { return BindCreated<T>(false); }
  template <class T> bool BindEager() { return BindCreated<T>(true); }

  // ---- lookups ------------------------------------------------------------------------------
  // Bound here or in a parent; creates a lazy class on first use. nullptr when unbound.
  template <class T> T* Resolve() {
    for (Container* c = this; c; c = c->parent_)
      if (Entry* e = c->Find(typeid(T))) return static_cast<T*>(c->Get(*e));
    return nullptr;
  }
  // Bound here or in a parent (creates nothing).
  template <class T> bool CanResolve() const {
    for (const Container* c = this; c; c = c->parent_)
      if (c->entries_.count(std::type_index(typeid(T)))) return true;
    return false;
  }
  template <class T> bool IsBoundHere() const { return entries_.count(std::type_index(typeid(T))) != 0; }

  // ---- injection ------------------------------------------------------------------------------
  // The container is filled: creates the eager classes (in binding order, collaborators first), then
  // calls Installer on every registered behaviour of the scene, inactive objects included. Only the
  // first call does anything; an eager binding made afterwards is created at once.
  void Finish();
  // Installer of every registered behaviour under `root` (inactive included), e.g. a spawned copy.
  void InjectTree(GameObject& root);
  // Installer of one registered behaviour, through the call its class registered (so the caller
  // needs none of its collaborators' headers); false when the class registered none.
  bool InjectRegistered(Behaviour& target);
  // Calls T::Installer with its collaborators; true when there is none or it was called.
  template <class T> bool Inject(T& target) {
    if constexpr (HasInstaller<T>) {
      using A = typename di_detail::MethodArgs<decltype(&T::Installer)>::type;
      return CallInstaller(target, &T::Installer, A{});
    } else {
      return true;
    }
  }

 private:
  enum class Kind { Found, Instance, Created };
  struct HolderBase {
    virtual ~HolderBase() = default;
  };
  template <class T> struct Holder final : HolderBase {
    template <class... A> explicit Holder(A&... a) : value(a...) {}
    T value;
  };
  using CreateFn = std::unique_ptr<HolderBase> (*)(Container&, void*& out);
  struct Entry {
    std::type_index type;
    const std::type_info* info;
    Kind kind;
    Handle<Object> handle;                // scene objects (found, or bound instances)
    void* (*fromObject)(Object*) = nullptr;
    void* ptr = nullptr;                  // plain instances and created ones
    CreateFn create = nullptr;
    bool eager = false;
    bool constructing = false;            // guards against dependency cycles
  };

  template <class T> bool BindObject(T& object, Kind kind) {
    Entry* e = Add(typeid(T), kind);
    if (!e) return false;
    e->handle = Handle<Object>(static_cast<Object*>(&object));
    e->fromObject = [](Object* o) -> void* { return static_cast<T*>(o); };
    return true;
  }
  template <class T> bool BindCreated(bool eager) {
    static_assert(!std::is_base_of_v<Behaviour, T>, "behaviours are found in the scene, not created");
    Entry* e = Add(typeid(T), Kind::Created);
    if (!e) return false;
    e->create = &Construct<T>;
    e->eager = eager;
    if (eager && finished_) Get(*e);
    return true;
  }
  template <class T> static std::unique_ptr<HolderBase> Construct(Container& c, void*& out) {
    return ConstructWith<T>(c, out, typename di_detail::DepsOf<T>::type{});
  }
  template <class T, class... D> static std::unique_ptr<HolderBase> ConstructWith(Container& c, void*& out, Deps<D...>) {
    std::tuple<D*...> deps{c.Resolve<D>()...};
    bool ok = true;
    std::apply([&](D*... p) { ((p ? void() : (c.ReportCannotCreate(typeid(T), typeid(D)), ok = false, void())), ...); },
               deps);
    if (!ok) return nullptr;
    auto holder = std::apply([](D*... p) { return std::make_unique<Holder<T>>(*p...); }, deps);
    out = &holder->value;
    return holder;
  }
  template <class T, class M, class... A> bool CallInstaller(T& target, M method, di_detail::Args<A...>) {
    static_assert(((std::is_reference_v<A> || std::is_pointer_v<A>) && ...),
                  "Installer parameters are references (required) or pointers (optional) to bound classes");
    return CallInstallerWith(target, method, di_detail::Args<A...>{}, std::index_sequence_for<A...>{});
  }
  template <class T, class M, class... A, std::size_t... I>
  bool CallInstallerWith(T& target, M method, di_detail::Args<A...>, std::index_sequence<I...>) {
    std::tuple<di_detail::Bare<A>*...> p{Resolve<di_detail::Bare<A>>()...};
    bool ok = true;
    (((std::is_reference_v<A> && std::get<I>(p) == nullptr)
          ? (ReportCannotInject(TargetName(target), typeid(T), typeid(di_detail::Bare<A>)), ok = false)
          : false),
     ...);
    if (!ok) return false;
    (target.*method)(di_detail::Pass<A>(std::get<I>(p))...);
    return true;
  }
  template <class T> static std::string TargetName(const T& target) {
    if constexpr (std::is_base_of_v<Behaviour, T>) return target.Name();
    else return {};
  }

  Entry* Add(const std::type_info& type, Kind kind);
  Entry* Find(const std::type_info& type);
  void* Get(Entry& e);
  void ReportNotInScene(const std::type_info& type) const;
  void ReportSeveralInScene(const std::type_info& type, int count, const std::string& boundOn) const;
  void ReportCannotCreate(const std::type_info& type, const std::type_info& missing) const;
  void ReportCannotInject(const std::string& objectName, const std::type_info& type, const std::type_info& missing) const;

  Container* parent_;
  Scene* scene_;
  bool finished_ = false;
  std::unordered_map<std::type_index, Entry> entries_;
  struct Recent {
    const std::type_info* type = nullptr;
    Entry* entry = nullptr;
  };
  std::array<Recent, 16> recent_{};  // Find's last answers, by type_info address
  std::vector<std::type_index> order_;                 // binding order, for eager creation
  std::vector<std::unique_ptr<HolderBase>> created_;   // creation order; destroyed newest first
};

}  // namespace engine
