/*
 * Tests the dependency container: binding, lazy and eager building, lookup through a parent, and
 * injection into behaviours. The small structs at the top log their construction and destruction
 * in gLog, so tests can compare the order. A class lists its collaborators in Inject, while a
 * behaviour receives them through the parameters of its Installer method. Finish builds the eager
 * classes and calls the Installers; after it, spawned templates that ask for injection are served
 * too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Assets.hpp"
#include "engine/assets/Reflect.hpp"
#include "engine/core/Log.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/di/Container.hpp"

namespace {

std::vector<std::string> gLog;  // construction and destruction order

struct Clock {
  Clock() { gLog.push_back("Clock"); }
  ~Clock() { gLog.push_back("~Clock"); }
};
struct Events {
  Events() { gLog.push_back("Events"); }
  ~Events() { gLog.push_back("~Events"); }
};
// The Deps list follows the constructor's parameters, and its order is the build order: Events
// comes before Clock.
struct Gold {
  using Inject = engine::Deps<Events, Clock>;
  Gold(Events& e, Clock& c) : events(&e), clock(&c) { gLog.push_back("Gold"); }
  ~Gold() { gLog.push_back("~Gold"); }
  Events* events;
  Clock* clock;
};
struct Lazy {
  Lazy() { gLog.push_back("Lazy"); }
};
struct Unbound {};
struct NeedsUnbound {
  using Inject = engine::Deps<Unbound>;
  explicit NeedsUnbound(Unbound&) {}
};
// Declared ahead so that CycleA can name it; the two need each other and neither can be built
// first.
struct CycleB;
struct CycleA {
  using Inject = engine::Deps<CycleB>;
  explicit CycleA(CycleB&) {}
};
struct CycleB {
  using Inject = engine::Deps<CycleA>;
  explicit CycleB(CycleA&) {}
};

class Manager : public engine::Behaviour {};
// Exists to show that a binding of Manager does not accept a subclass.
class SpecialManager : public Manager {};

// Takes two required collaborators by reference and an optional one by pointer. sawOptional starts
// as true, so finding it false proves that Installer ran and received nullptr.
class Consumer : public engine::Behaviour {
 public:
  void Installer(Manager& manager, Gold& gold, Unbound* optional) {
    this->manager = &manager;
    this->gold = &gold;
    sawOptional = optional != nullptr;
    ++calls;
  }
  void Awake() override { awakeAfterInstaller = calls > 0; }
  Manager* manager = nullptr;
  Gold* gold = nullptr;
  bool sawOptional = true;
  bool awakeAfterInstaller = false;
  int calls = 0;
};
ENGINE_REGISTER_BEHAVIOUR(Consumer);

// Its only collaborator is a reference to a class no test binds, so called has to stay false.
class Strict : public engine::Behaviour {
 public:
  void Installer(Unbound&) { called = true; }
  bool called = false;
};
ENGINE_REGISTER_BEHAVIOUR(Strict);

class ContainerTest : public ::testing::Test {
 protected:
  // gLog is shared by the whole test program, so entries of an earlier test must go first.
  void SetUp() override { gLog.clear(); }
  engine::Runtime rt;
  engine::Scene& scene = rt.ActiveScene();
};

TEST_F(ContainerTest, ChildResolvesThroughItsParentButNotTheReverse) {
  engine::Container project;
  ASSERT_TRUE(project.Bind<Clock>());
  engine::Container child(&project, &scene);
  ASSERT_TRUE(child.Bind<Events>());
  ASSERT_TRUE(child.Bind<Gold>());

  Gold* gold = child.Resolve<Gold>();
  ASSERT_NE(gold, nullptr);
  // Gold is bound in the child and Clock only in the parent: building Gold has to climb up for it
  // and share the parent's instance.
  EXPECT_EQ(gold->clock, project.Resolve<Clock>()) << "collaborator taken from the parent";
  EXPECT_EQ(gold, child.Resolve<Gold>()) << "one instance per container";
  EXPECT_EQ(project.Resolve<Gold>(), nullptr) << "a parent does not see its child's bindings";
  EXPECT_TRUE(child.CanResolve<Clock>());
  EXPECT_FALSE(child.IsBoundHere<Clock>());
}

TEST_F(ContainerTest, EagerClassesAreBuiltByFinishCollaboratorsFirstAndDestroyedNewestFirst) {
  {
    // The inner scope destroys the container before the last check, which reads the destructors'
    // entries.
    engine::Container c;
    ASSERT_TRUE(c.BindEager<Gold>());  // bound before its collaborators
    ASSERT_TRUE(c.Bind<Lazy>());
    ASSERT_TRUE(c.Bind<Clock>());
    ASSERT_TRUE(c.BindEager<Events>());
    EXPECT_TRUE(gLog.empty()) << "nothing is built while the container is being filled";
    c.Finish();
    // Gold is the first eager class, and building it pulls in Events and then Clock, although
    // Clock is not eager. When the turn of Events comes it already exists and is not built twice.
    EXPECT_EQ(gLog, (std::vector<std::string>{"Events", "Clock", "Gold"})) << "Lazy stays unbuilt";
    gLog.clear();
  }
  EXPECT_EQ(gLog, (std::vector<std::string>{"~Gold", "~Clock", "~Events"}));
}

TEST_F(ContainerTest, UnboundLookupsYieldNoneAndSayWhy) {
  engine::LogCapture log;
  engine::Container project;
  engine::Container c(&project);
  EXPECT_EQ(c.Resolve<Unbound>(), nullptr);

  // Binding succeeds although a collaborator is missing; the failure shows only when an instance
  // is asked for.
  ASSERT_TRUE(c.Bind<NeedsUnbound>());
  EXPECT_EQ(c.Resolve<NeedsUnbound>(), nullptr);
  EXPECT_TRUE(log.Contains("cannot create (anonymous namespace)::NeedsUnbound: it needs (anonymous namespace)::Unbound"));

  ASSERT_TRUE(c.Bind<CycleA>());
  ASSERT_TRUE(c.Bind<CycleB>());
  // CycleA needs CycleB, which needs CycleA again: the lookup has to notice this and give nullptr
  // instead of recursing without end.
  EXPECT_EQ(c.Resolve<CycleA>(), nullptr);
  EXPECT_TRUE(log.Contains("dependency cycle"));

  EXPECT_FALSE(c.Bind<CycleA>()) << "a second binding of one class is refused";
  EXPECT_TRUE(log.Contains("already bound"));
}

TEST_F(ContainerTest, FindsTheFirstBehaviourOfExactlyTheClassInactiveObjectsIncluded) {
  engine::GameObject& special = scene.CreateObject("Special");
  // Placed first in the scene, so a search that accepted subclasses would stop here.
  special.AddComponent<SpecialManager>();
  engine::GameObject& holder = scene.CreateObject("Holder");
  // Makes Inner inactive through its parent, so the wanted Manager is found only if inactive
  // objects are searched.
  holder.SetActive(false);
  engine::GameObject& inner = scene.CreateObject("Inner", &holder.GetTransform());
  Manager& wanted = inner.AddComponent<Manager>();

  scene.CreateObject("Second").AddComponent<Manager>();

  engine::LogCapture log;
  engine::Container c(nullptr, &scene);
  ASSERT_TRUE(c.BindFromScene<Manager>());
  EXPECT_EQ(c.Resolve<Manager>(), &wanted) << "the subclass on the first object is not a Manager binding";
  // The count is 2, Inner and Second; the SpecialManager is not among them.
  EXPECT_TRUE(log.Contains("2 behaviours of class (anonymous namespace)::Manager in scene 'Empty'; the first, on 'Inner'"));

  EXPECT_FALSE(c.BindFromScene<Consumer>());
  EXPECT_TRUE(log.Contains("no (anonymous namespace)::Consumer in scene 'Empty'")) << log.Lines().back();
  EXPECT_EQ(c.Resolve<Consumer>(), nullptr);

  scene.Destroy(inner);
  // Destruction is completed at the end of the frame, and the binding must then give nullptr
  // rather than a dangling pointer.
  scene.EndOfFrame();
  EXPECT_EQ(c.Resolve<Manager>(), nullptr) << "a destroyed scene binding reads as none";
}

TEST_F(ContainerTest, FinishCallsInstallerOfEveryRegisteredBehaviourWithItsCollaborators) {
  engine::GameObject& managers = scene.CreateObject("Managers");
  Manager& manager = managers.AddComponent<Manager>();
  engine::GameObject& off = scene.CreateObject("Off");
  off.SetActive(false);
  Consumer& onInactive = off.AddComponent<Consumer>();
  Strict& strict = managers.AddComponent<Strict>();

  engine::Container project;
  project.Bind<Clock>();
  project.Bind<Events>();
  engine::Container c(&project, &scene);
  c.BindFromScene<Manager>();
  c.Bind<Gold>();
  engine::LogCapture log;
  // Reaches both behaviours: Consumer on an inactive object gets its call, while Strict is passed
  // over with a log message.
  c.Finish();

  EXPECT_EQ(onInactive.calls, 1);
  EXPECT_EQ(onInactive.manager, &manager);
  EXPECT_EQ(onInactive.gold, c.Resolve<Gold>());
  EXPECT_FALSE(onInactive.sawOptional) << "an unbound pointer parameter receives nullptr";
  EXPECT_FALSE(strict.called) << "an unbound reference parameter stops the call";
  EXPECT_TRUE(log.Contains("Installer of (anonymous namespace)::Strict on 'Managers' not called")) << log.Lines().back();
}

TEST_F(ContainerTest, BoundInstanceIsHandedOutAndForgottenWhenDestroyed) {
  engine::GameObject& cam = scene.CreateObject("Camera");
  Manager& m = cam.AddComponent<Manager>();
  // Declared before the container, so it outlives the binding that refers to it.
  Clock plain;
  engine::Container c;
  ASSERT_TRUE(c.BindInstance<Manager>(m));
  ASSERT_TRUE(c.BindInstance<Clock>(plain));
  EXPECT_EQ(c.Resolve<Manager>(), &m);
  EXPECT_EQ(c.Resolve<Clock>(), &plain);
  scene.Destroy(cam);
  scene.EndOfFrame();
  EXPECT_EQ(c.Resolve<Manager>(), nullptr);
}

TEST_F(ContainerTest, SpawnedCopiesAreInjectedOnlyWhenTheirTemplateCarriesTheMarker) {
  scene.CreateObject("Managers").AddComponent<Manager>();
  engine::Container project;
  project.Bind<Clock>();
  project.Bind<Events>();
  engine::Container c(&project, &scene);
  c.BindFromScene<Manager>();
  c.Bind<Gold>();
  // Must come before the spawns below, so that the container is complete when a copy asks for its
  // collaborators.
  c.Finish();

  engine::Assets assets;
  // Both templates share this text and differ only in the inject marker, so a different outcome
  // can come only from that.
  const std::string body = R"("name": "Shooter", "children": [ { "name": "Gun", "active": false,
      "behaviours": [ { "type": "Consumer" } ] } ] })";
  auto marked = assets.ParseTemplate("marked.json", R"({ "inject": true, )" + body);
  auto plain = assets.ParseTemplate("plain.json", "{ " + body);
  ASSERT_TRUE(marked) << marked.Error();
  ASSERT_TRUE(plain) << plain.Error();

  engine::GameObject& a = (*marked)->Spawn(scene);
  // The argument true includes inactive objects; Gun is inactive and would otherwise be missed.
  auto* injected = a.GetComponentInChildren<Consumer>(true);
  ASSERT_NE(injected, nullptr);
  EXPECT_EQ(injected->calls, 1);
  EXPECT_EQ(injected->manager, c.Resolve<Manager>());

  engine::GameObject& b = (*plain)->Spawn(scene);
  EXPECT_EQ(b.GetComponentInChildren<Consumer>(true)->calls, 0);
}

}  // namespace
