/*
 * Records every lifecycle callback as a line of text and compares whole sequences, so a missing,
 * extra or misplaced call fails a test. Logger writes the lines into the fixture's log, Take hands
 * them over and empties it, and each comparison therefore covers only what happened since the last
 * one. Activation calls back at once, whereas Start, the updates and destruction wait for
 * rt.Frame. Other tests follow objects through handles, which turn empty when their target dies,
 * or look behaviours up by class.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/Runtime.hpp"

using namespace engine;

namespace {

// It matches the runtime's fixed step, so each frame gives exactly one FixedUpdate line and the
// expected lists stay simple.
constexpr float kDt = 0.02f;  // one physics step per frame

// Writes "name:Event" for each lifecycle call.
struct Logger : Behaviour {
  std::vector<std::string>* log = nullptr;
  std::string id;
  // Runs inside Update, after the line is logged, so a test can create or destroy objects in the
  // middle of a frame.
  std::function<void(Logger&)> onUpdate;
  Logger(std::vector<std::string>* l, std::string name) : log(l), id(std::move(name)) {}
  void Note(const char* what) { log->push_back(id + ":" + what); }
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override {
    Note("Update");
    if (onUpdate) onUpdate(*this);
  }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
};
// Adds nothing to Logger. It exists so that searches by base class and by exact class give
// different answers.
struct Special : Logger {
  using Logger::Logger;
};
// An interface that is not a behaviour, second in line: finding it is a cross cast with an offset.
struct Tagged {
  virtual ~Tagged() = default;
  int tag = 7;
};
// Tagged is the second base, so its part does not start at the object's own address and a lookup
// has to adjust the pointer.
struct TaggedLogger : Logger, Tagged {
  using Logger::Logger;
};

struct LifecycleTest : ::testing::Test {
  std::vector<std::string> log;  // before the runtime: behaviours write to it while torn down
  Runtime rt;
  Scene& scene = rt.ActiveScene();
  Logger& Add(GameObject& g, const std::string& id) { return g.AddComponent<Logger>(&log, id); }
  // Leaves the log empty, so calling it without using the result discards the lines so far.
  std::vector<std::string> Take() { return std::exchange(log, {}); }
};

using Lines = std::vector<std::string>;

}  // namespace

TEST_F(LifecycleTest, FullOrderFromCreationToDestruction) {
  GameObject& g = scene.CreateObject("A");
  Add(g, "a");
  EXPECT_EQ(Take(), (Lines{"a:Awake", "a:OnEnable"}));
  rt.Frame(kDt);
  EXPECT_EQ(Take(), (Lines{"a:Start", "a:FixedUpdate", "a:Update", "a:LateUpdate"}));
  // Only marks the object. OnDisable and OnDestroy follow after LateUpdate of the next frame, so g
  // may still be read on the line below.
  scene.Destroy(g);
  EXPECT_TRUE(g.IsDestroying());
  rt.Frame(kDt);  // still runs this frame, dies at its end
  EXPECT_EQ(Take(), (Lines{"a:FixedUpdate", "a:Update", "a:LateUpdate", "a:OnDisable", "a:OnDestroy"}));
  rt.Frame(kDt);
  EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTest, ActivatingAParentWakesItThenItsChildren) {
  GameObject& parent = scene.CreateObject("P");
  parent.SetActive(false);
  GameObject& child = scene.CreateObject("C", &parent.GetTransform());
  GameObject& hidden = scene.CreateObject("H", &child.GetTransform());
  hidden.SetActive(false);
  Add(parent, "p");
  Add(child, "c");
  Add(hidden, "h");
  EXPECT_TRUE(Take().empty());  // nothing wakes inside an inactive tree
  // The child's own flag stays on while its parent is off; being active in the hierarchy needs
  // both.
  EXPECT_FALSE(child.ActiveInHierarchy());
  EXPECT_TRUE(child.ActiveSelf());

  parent.SetActive(true);
  // "h" is missing because its object was switched off itself, and turning on an ancestor does not
  // change that.
  EXPECT_EQ(Take(), (Lines{"p:Awake", "p:OnEnable", "c:Awake", "c:OnEnable"}));
  EXPECT_FALSE(hidden.ActiveInHierarchy());
  rt.Frame(kDt);
  EXPECT_EQ(Take(), (Lines{"p:Start", "c:Start", "p:FixedUpdate", "c:FixedUpdate", "p:Update", "c:Update",
                           "p:LateUpdate", "c:LateUpdate"}));
  parent.SetActive(false);
  EXPECT_EQ(Take(), (Lines{"p:OnDisable", "c:OnDisable"}));
  rt.Frame(kDt);
  EXPECT_TRUE(Take().empty());
  parent.SetActive(true);  // awake only once; start only once
  rt.Frame(kDt);
  EXPECT_EQ(Take(), (Lines{"p:OnEnable", "c:OnEnable", "p:FixedUpdate", "c:FixedUpdate", "p:Update", "c:Update",
                           "p:LateUpdate", "c:LateUpdate"}));
}

TEST_F(LifecycleTest, BehaviourDisabledBeforeStartStartsWhenEnabled) {
  GameObject& g = scene.CreateObject("A");
  Logger& a = Add(g, "a");
  // Awake and OnEnable have already run inside Add. Switching it off before the first frame leaves
  // Start pending, and the two frames below call nothing.
  a.SetEnabled(false);
  rt.Frame(kDt);
  rt.Frame(kDt);
  EXPECT_EQ(Take(), (Lines{"a:Awake", "a:OnEnable", "a:OnDisable"}));
  EXPECT_FALSE(a.HasStarted());
  a.SetEnabled(true);
  rt.Frame(kDt);
  EXPECT_EQ(Take(), (Lines{"a:OnEnable", "a:Start", "a:FixedUpdate", "a:Update", "a:LateUpdate"}));
}

TEST_F(LifecycleTest, ObjectsCreatedAndDestroyedMidFrame) {
  GameObject& spawner = scene.CreateObject("Spawner");
  Handle<GameObject> spawned, fleeting;
  Add(spawner, "s").onUpdate = [&](Logger&) {
    // The first frame lets the spawner start, and its lines are thrown away. Spawning only in the
    // second keeps the expected list free of Start calls and keeps the third frame from spawning
    // again.
    if (rt.GetTime().FrameCount() != 2) return;
    GameObject& n = scene.CreateObject("New");
    spawned = n;
    Add(n, "n");
    GameObject& f = scene.CreateObject("Fleeting");
    fleeting = f;
    Add(f, "f");
    scene.Destroy(f);
  };
  rt.Frame(kDt);
  Take();
  rt.Frame(kDt);
  // Spawned ones wake at once but neither update nor start in the frame that made them; the one
  // destroyed in the same frame never starts.
  EXPECT_EQ(Take(), (Lines{"s:FixedUpdate", "s:Update", "n:Awake", "n:OnEnable", "f:Awake", "f:OnEnable",
                           "s:LateUpdate", "f:OnDisable", "f:OnDestroy"}));
  EXPECT_TRUE(spawned);
  EXPECT_FALSE(fleeting);
  rt.Frame(kDt);
  EXPECT_EQ(Take(), (Lines{"n:Start", "s:FixedUpdate", "n:FixedUpdate", "s:Update", "n:Update", "s:LateUpdate",
                           "n:LateUpdate"}));
}

TEST_F(LifecycleTest, DelayedDestroyLandsOnTheExpectedFrameAndHandlesTurnEmpty) {
  struct Case {
    float delay;
    long frame;  // frame at whose end it is gone
  };
  // The object goes at the end of the first frame in which the elapsed time reaches the delay. At
  // 0.02 s a frame, 0.05 s takes 2.5 frames and so lands on frame 3, and a delay of 0 still lasts
  // until the end of frame 1. The exact multiples 0.06 and 0.2 must not slip a frame through float
  // rounding.
  for (const Case c : {Case{0, 1}, Case{0.02f, 1}, Case{0.06f, 3}, Case{0.05f, 3}, Case{0.2f, 10}}) {
    // A new runtime for each case makes FrameCount start over, so it can be compared directly with
    // the expected frame.
    Runtime local;
    GameObject& g = local.ActiveScene().CreateObject("Doomed");
    GameObject& child = local.ActiveScene().CreateObject("Child", &g.GetTransform());
    Handle<GameObject> hg(g), hc(child);
    Handle<Behaviour> hb(child.AddComponent<Behaviour>());
    Handle<Transform> ht(child.GetTransform());
    local.ActiveScene().Destroy(g, c.delay);
    // Stays at -1 if the object outlives all 20 frames, which no case expects.
    long goneAt = -1;
    for (int i = 0; i < 20 && goneAt < 0; ++i) {
      local.Frame(kDt);
      if (!hg) goneAt = local.GetTime().FrameCount();
    }
    EXPECT_EQ(goneAt, c.frame) << c.delay;
    // Destroying the parent empties the handles to the child, its behaviour and its transform as
    // well.
    EXPECT_FALSE(hc || hb || ht);
    // IsSet tells a handle whose target died from one that was never given a target, although both
    // test as false.
    EXPECT_TRUE(hg.IsSet());
    EXPECT_EQ(hb.Get(), nullptr);
  }
}

TEST_F(LifecycleTest, ReparentingOutOfADyingTreeSavesTheChildOnly) {
  GameObject& parent = scene.CreateObject("Parent");
  GameObject& saved = scene.CreateObject("Saved", &parent.GetTransform());
  GameObject& doomed = scene.CreateObject("Doomed", &parent.GetTransform());
  GameObject& joiner = scene.CreateObject("Joiner");
  Handle<GameObject> hs(saved), hd(doomed), hj(joiner);
  scene.Destroy(parent);
  scene.Destroy(doomed);
  // Marked only through its parent. Leaving the tree lifts such an inherited mark, whereas
  // "doomed" also has a request of its own that moving cannot undo.
  EXPECT_TRUE(saved.IsDestroying());
  saved.GetTransform().SetParent(nullptr);
  doomed.GetTransform().SetParent(nullptr);     // asked for itself: still dies
  joiner.GetTransform().SetParent(&parent.GetTransform());  // joins a dying tree: dies with it
  EXPECT_FALSE(saved.IsDestroying());
  EXPECT_TRUE(joiner.IsDestroying());
  rt.Frame(kDt);
  EXPECT_TRUE(hs);
  EXPECT_FALSE(hd);
  EXPECT_FALSE(hj);
  // The earlier rescue must leave no trace that would make this request be ignored.
  scene.Destroy(*hs);  // and it can still be destroyed later
  rt.Frame(kDt);
  EXPECT_FALSE(hs);
  EXPECT_EQ(scene.ObjectCount(), 0u);
}

TEST_F(LifecycleTest, FindingBehavioursByExactOrBaseClass) {
  GameObject& root = scene.CreateObject("Root");
  GameObject& a = scene.CreateObject("A", &root.GetTransform());
  GameObject& a1 = scene.CreateObject("A1", &a.GetTransform());
  GameObject& b = scene.CreateObject("B", &root.GetTransform());
  Logger& inA1 = Add(a1, "a1");
  Special& inB = b.AddComponent<Special>(&log, "b");
  Logger& inRoot = Add(root, "root");
  EXPECT_EQ(root.GetComponentInChildren<Logger>(), &inRoot);  // itself first
  EXPECT_EQ(a.GetComponentInChildren<Logger>(), &inA1);       // depth first
  EXPECT_EQ(root.GetComponentInChildren<Special>(), &inB);
  EXPECT_EQ(b.GetComponentExact<Logger>(), nullptr);           // a Special is not exactly a Logger
  EXPECT_EQ(scene.FindFirstExact<Logger>(), &inRoot);
  // From here "a" holds a Special and its child a Logger. A search by base class stops at the
  // Special, while the exact one passes it by and goes down to a1.
  Special& inA = a.AddComponent<Special>(&log, "a");
  EXPECT_EQ(a.GetComponentInChildren<Logger>(), &inA);
  EXPECT_EQ(a.GetComponentInChildrenExact<Logger>(), &inA1);
  EXPECT_EQ(a1.GetComponentInParent<Special>(), &inA);
  EXPECT_EQ(a1.GetComponentInParentExact<Logger>(), &inA1);
  // b carries only a Special, so the exact search climbs on to the root.
  EXPECT_EQ(b.GetComponentInParentExact<Logger>(), &inRoot);
  scene.Destroy(inA);
  rt.Frame(kDt);
  EXPECT_EQ(root.GetComponentsInChildren<Logger>(), (std::vector<Logger*>{&inRoot, &inA1, &inB}));
  EXPECT_EQ(a1.GetComponentInParent<Special>(), nullptr);
  EXPECT_EQ(a1.GetComponentInParent<Logger>(), &inA1);
  a.SetActive(false);
  // Switching "a" off hides a1 beneath it too, leaving inRoot and inB. Passing true counts
  // inactive objects again.
  EXPECT_EQ(root.GetComponentsInChildren<Logger>().size(), 2u);
  EXPECT_EQ(root.GetComponentsInChildren<Logger>(true).size(), 3u);
  EXPECT_EQ(a1.GetComponentInParent<Logger>(), &inRoot);  // skips the inactive ones
  EXPECT_EQ(a1.GetComponentInParent<Logger>(true), &inA1);
  scene.Destroy(inRoot);
  EXPECT_EQ(root.GetComponent<Logger>(), &inRoot);  // a behaviour goes at the end of the frame
  rt.Frame(kDt);
  EXPECT_EQ(root.GetComponent<Logger>(), nullptr);
  // Answers are remembered per type: asking again, and asking after other types, gives the same.
  GameObject& c = scene.CreateObject("C");
  Add(c, "c");
  // Asked before anything fits, so an empty answer may be remembered. Adding the TaggedLogger
  // below has to replace it.
  EXPECT_EQ(c.GetComponent<Tagged>(), nullptr);
  TaggedLogger& tagged = c.AddComponent<TaggedLogger>(&log, "tagged");
  // The second pass repeats the same questions, so it meets answers that may already be
  // remembered.
  for (int pass = 0; pass < 2; ++pass) {
    Tagged* t = c.GetComponent<Tagged>();
    ASSERT_EQ(t, static_cast<Tagged*>(&tagged)) << pass;
    // Reading the member shows that the pointer leads to the Tagged part and not to the start of
    // the object.
    EXPECT_EQ(t->tag, 7);
    EXPECT_EQ(c.GetComponent<Special>(), nullptr) << pass;
    EXPECT_EQ(c.GetComponentExact<TaggedLogger>(), &tagged) << pass;
    EXPECT_EQ(c.GetComponents<Logger>().size(), 2u) << pass;
  }
}

// A parent's OnEnable sees its children already active (and its OnDisable sees them inactive),
// so a behaviour can look its children up with "active only" queries while it wakes.
TEST_F(LifecycleTest, ActivationFlagsTheWholeSubtreeBeforeAnyCallback) {
  struct Probe : Behaviour {
    std::vector<bool>* seen;
    explicit Probe(std::vector<bool>* s) : seen(s) {}
    // Uses child 0 without a null check, so the parent needs a child before this behaviour is
    // enabled.
    void OnEnable() override { seen->push_back(GetTransform().GetChild(0)->GetGameObject().ActiveInHierarchy()); }
    void OnDisable() override { seen->push_back(GetTransform().GetChild(0)->GetGameObject().ActiveInHierarchy()); }
  };
  std::vector<bool> seen;
  GameObject& parent = scene.CreateObject("P");
  // Switched off while the tree is built, so that no callback runs until both the child and the
  // probe are in place.
  parent.SetActive(false);
  GameObject& child = scene.CreateObject("C", &parent.GetTransform());
  Add(child, "c");
  parent.AddComponent<Probe>(&seen);
  parent.SetActive(true);
  parent.SetActive(false);
  // True on the way up and false on the way down: the child's flag had already changed when the
  // parent's callback ran.
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
  // No Start line appears, because no frame has run.
  EXPECT_EQ(Take(), (Lines{"c:Awake", "c:OnEnable", "c:OnDisable"}));
}
