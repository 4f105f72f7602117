/*
 * Loads small fixture scenes through a SceneManager and follows them in gEvents, a shared log that
 * the test behaviours append to as they are bound, injected and woken. SceneTestInstaller supplies
 * the bindings, SceneTestManager receives them through its Installer, and it keeps the pointers so
 * that tests can compare them with what the containers resolve. What is bound in the project
 * container outlasts a scene, while the scene container belongs to one load. The fixture resets
 * the log and the counter before each test because both are globals.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/assets/Assets.hpp"
#include "engine/assets/Reflect.hpp"
#include "engine/core/Log.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/di/CompositionRoot.hpp"
#include "engine/runtime/SceneManager.hpp"

namespace {

std::vector<std::string> gEvents;
// Counts constructions, which shows whether a reload reuses the project container's instance or
// builds a second one.
int gUserDataCreated = 0;

struct SceneTestEvents {};
struct SceneTestUserData {
  SceneTestUserData() { ++gUserDataCreated; }
};

class SceneTestCamera : public engine::Behaviour {};
ENGINE_REGISTER_BEHAVIOUR(SceneTestCamera);

class SceneTestManager : public engine::Behaviour {
 public:
  // The parameters are resolved from the containers by type. They hide the members of the same
  // name, hence the this-> in the body.
  void Installer(SceneTestEvents& events, SceneTestUserData& user, SceneTestCamera& camera) {
    this->events = &events;
    this->user = &user;
    this->camera = &camera;
    gEvents.push_back("installer " + Name());
  }
  void Awake() override { gEvents.push_back("awake " + Name()); }
  void OnEnable() override { gEvents.push_back("enable " + Name()); }
  void Start() override { gEvents.push_back("start " + Name()); }
  SceneTestEvents* events = nullptr;
  SceneTestUserData* user = nullptr;
  SceneTestCamera* camera = nullptr;
};
ENGINE_REGISTER_BEHAVIOUR(SceneTestManager);

class SceneTestInstaller : public engine::CompositionRoot {
 public:
  // Ties the name "_mainCamera" to the member so that the reference authored in the scene is in
  // place by the time InstallBindings reads it.
  static void Describe(engine::TypeBuilder<SceneTestInstaller>& t) {
    t.Field("_mainCamera", &SceneTestInstaller::_mainCamera);
  }
  void InstallBindings(engine::Container& scene, engine::Container& project) override {
    gEvents.push_back("bind");
    scene.BindFromScene<SceneTestManager>();
    scene.BindEager<SceneTestEvents>();
    // The handle can be empty, so it is tested before it is dereferenced. Binding the instance
    // makes Installer receive this very camera.
    if (_mainCamera) scene.BindInstance<SceneTestCamera>(*_mainCamera);
    // This runs again on every load of the scene, but the project container stays. The check keeps
    // a reload from binding the type a second time, so the first instance is handed out again.
    if (!project.CanResolve<SceneTestUserData>()) project.Bind<SceneTestUserData>();
  }
  void Awake() override { gEvents.push_back("awake installer"); }
  engine::Handle<SceneTestCamera> _mainCamera;
};
ENGINE_REGISTER_BEHAVIOUR(SceneTestInstaller);

class SceneManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gEvents.clear();
    gUserDataCreated = 0;
  }
  void Frame() { rt.Frame(1.0f / 60.0f); }
  engine::Runtime rt;
  engine::Assets assets{COLDSNAP_SOURCE_DIR "/tests/fixtures"};
  // A scene's build index is its position in this list: Splash 0, Game 1, Broken 2, Nowhere 3. The
  // initialiser uses rt and assets, so this member has to be declared after both.
  engine::SceneManager& scenes = rt.Emplace<engine::SceneManager>(rt, assets,
                                                                   std::vector<std::string>{"Splash", "Game", "Broken", "Nowhere"});
};

TEST_F(SceneManagerTest, AsyncLoadWaitsAtNinetyPercentUntilAllowedThenInjectsBeforeAnythingWakes) {
  ASSERT_TRUE(scenes.LoadScene("Splash"));
  EXPECT_EQ(rt.ActiveScene().Name(), "Splash");
  EXPECT_EQ(rt.ActiveScene().BuildIndex(), 0);

  // Passing false holds activation back: the load may prepare the scene but not switch to it until
  // AllowActivation is called.
  auto op = scenes.LoadSceneAsync(1, false);
  std::vector<float> progress;
  for (int i = 0; i < 5; ++i) {
    Frame();
    progress.push_back(op->Progress());
  }
  EXPECT_LT(progress[0], 0.9f);
  // Loading is complete after the second frame, and the remaining frames must not move progress
  // past 0.9.
  EXPECT_FLOAT_EQ(progress[1], 0.9f);
  EXPECT_FLOAT_EQ(progress[4], 0.9f) << "held back";
  EXPECT_FALSE(op->IsDone());
  EXPECT_EQ(rt.ActiveScene().Name(), "Splash");
  EXPECT_TRUE(gEvents.empty()) << "nothing of the loading scene has run";

  op->AllowActivation();
  Frame();
  EXPECT_TRUE(op->IsDone());
  EXPECT_FALSE(op->Failed());
  EXPECT_FLOAT_EQ(op->Progress(), 1.0f);
  EXPECT_EQ(rt.ActiveScene().Name(), "Game");
  EXPECT_EQ(rt.ActiveScene().BuildIndex(), 1);
  EXPECT_EQ(gEvents, (std::vector<std::string>{"bind", "installer Game", "installer Overlay", "awake installer",
                                                "awake Game", "enable Game"}))
      << "bindings, then every Installer (inactive objects too), then Awake; the inactive Overlay stays asleep";
  // Start is not part of activation. It comes with the next frame, so the log is emptied first to
  // see it alone.
  gEvents.clear();
  Frame();
  EXPECT_EQ(gEvents, (std::vector<std::string>{"start Game"}));

  auto* manager = rt.ActiveScene().FindFirstExact<SceneTestManager>();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->camera, rt.ActiveScene().FindFirstExact<SceneTestCamera>()) << "the authored camera reference";
  engine::Container* c = scenes.ActiveSceneContainer();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->Parent(), &scenes.ProjectContainer());
  EXPECT_EQ(c->Resolve<SceneTestManager>(), manager);
  EXPECT_EQ(c->Resolve<engine::SceneManager>(), &scenes) << "engine services come from the project container";
}

TEST_F(SceneManagerTest, ReloadReplacesTheSceneKeepsProjectBindingsAndPersistentObjects) {
  ASSERT_TRUE(scenes.LoadScene(1));
  Frame();
  // Created in the scene about to be replaced, so only DontDestroyOnLoad can keep it alive through
  // the reload.
  engine::GameObject& keeper = rt.ActiveScene().CreateObject("Keeper");
  scenes.DontDestroyOnLoad(keeper);
  engine::Handle<engine::GameObject> keep(keeper);
  // A handle turns empty when its target is destroyed, so it can be tested after the reload, where
  // a raw pointer would dangle.
  engine::Handle<SceneTestManager> oldManager(rt.ActiveScene().FindFirstExact<SceneTestManager>());
  SceneTestUserData* user = scenes.ProjectContainer().Resolve<SceneTestUserData>();
  ASSERT_TRUE(oldManager);

  auto op = scenes.LoadSceneAsync("Game");
  // Activation is allowed by default here, so the load finishes by itself. The bound of three
  // frames turns a hang into a failed assertion.
  for (int i = 0; i < 3 && !op->IsDone(); ++i) Frame();
  ASSERT_TRUE(op->IsDone());
  EXPECT_FALSE(oldManager) << "the old scene's objects are gone";
  EXPECT_TRUE(keep) << "a persistent object survives";
  EXPECT_EQ(gUserDataCreated, 1) << "the project container's instance is handed out again";
  auto* manager = rt.ActiveScene().FindFirstExact<SceneTestManager>();
  EXPECT_EQ(manager->user, user);
  EXPECT_NE(scenes.ActiveSceneContainer()->Resolve<SceneTestEvents>(), nullptr);
}

TEST_F(SceneManagerTest, LoadInsideAFrameTakesEffectAtTheEndOfThatFrame) {
  ASSERT_TRUE(scenes.LoadScene(0));
  bool sawSplashAfterLoad = false;
  int hook = rt.AddHook(engine::Phase::Routines, [&] {
    if (rt.GetTime().FrameCount() != 1) return;
    ASSERT_TRUE(scenes.LoadScene(1));
    sawSplashAfterLoad = rt.ActiveScene().Name() == "Splash";
  });
  Frame();
  // The hook's closure refers to locals of this test, while rt belongs to the fixture and lives
  // longer.
  rt.RemoveHook(hook);
  EXPECT_TRUE(sawSplashAfterLoad) << "the running frame finishes on the old scene";
  EXPECT_EQ(rt.ActiveScene().Name(), "Game");
  // Splash logs no "bind", so a count of one means Game was activated exactly once.
  EXPECT_EQ(std::count(gEvents.begin(), gEvents.end(), "bind"), 1);
  ASSERT_NE(scenes.ActiveSceneContainer(), nullptr);
  EXPECT_EQ(scenes.ActiveSceneContainer()->GetScene(), &rt.ActiveScene());
}

TEST_F(SceneManagerTest, FailedLoadsSayWhyAndLeaveTheActiveSceneAlone) {
  ASSERT_TRUE(scenes.LoadScene(0));
  engine::LogCapture log;
  auto unknown = scenes.LoadSceneAsync(9);
  // An index outside the list fails at once, without a frame. The two loads below have valid
  // entries and fail only when a frame processes them.
  EXPECT_TRUE(unknown->IsDone());
  EXPECT_EQ(unknown->Error(), "SceneManager: no scene at build index 9 (the build list has 4)");

  auto broken = scenes.LoadSceneAsync("Broken");
  auto missing = scenes.LoadSceneAsync("Nowhere");
  Frame();
  EXPECT_TRUE(broken->IsDone());
  EXPECT_EQ(broken->Error(), "assets/resources/Scenes/Broken.json: /objects/0/behaviours/0/type: unknown behaviour type 'NoSuchType'");
  EXPECT_TRUE(missing->Failed());
  EXPECT_TRUE(log.Contains("assets/resources/Scenes/Nowhere.json: /: no resource"));
  EXPECT_FALSE(scenes.LoadScene("Nope"));
  Frame();
  EXPECT_EQ(rt.ActiveScene().Name(), "Splash");
}

}  // namespace
