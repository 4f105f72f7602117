/*
 * Loads JSON templates and data records through Assets, spawns copies into a scene and checks the
 * fields, references, caching and error texts that result. The record and behaviour types at the
 * top list their fields in Describe, which ties JSON keys to members. Files come from the fixtures
 * folder, while the refusal tests mostly parse strings written in place. Templates and records are
 * shared and compared by address, whereas references between objects must point into the copy that
 * was spawned. A refusal returns an error with file, JSON pointer and reason, and the tests also
 * look for that text in the log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Assets.hpp"
#include "engine/assets/Reflect.hpp"
#include "engine/core/Log.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/render/Camera.hpp"

namespace {

using engine::Color;
using engine::Handle;
using engine::Vec3;

enum class Kind { Walker, Runner, Flyer };

// A plain record nested inside others by value. Its initial values matter: a key absent from the
// JSON leaves the member as constructed, so colour stays white.
struct Drop {
  int gold = 0;
  Color colour = Color::White();
  static void Describe(engine::TypeBuilder<Drop>& t) { t.Field("gold", &Drop::gold).Field("colour", &Drop::colour); }
};

// A data asset with a nested list and two links to other assets. The links are plain pointers that
// this struct does not free; they point at what Assets has cached, so two records may refer to
// each other.
struct Weapon {
  std::string id;
  float damage = 0;
  std::vector<Drop> drops;
  const Weapon* upgrade = nullptr;
  const engine::Template* projectile = nullptr;
  static void Describe(engine::TypeBuilder<Weapon>& t) {
    t.Field("id", &Weapon::id)
        .Field("damage", &Weapon::damage)
        .Field("drops", &Weapon::drops)
        .Field("upgrade", &Weapon::upgrade)
        .Field("projectile", &Weapon::projectile);
  }
};

// Stands on a child object. Its range defaults to 5 and the enemy fixture sets 12, so TestEnemy
// can tell on waking whether a child's fields have been filled in.
class TestEye : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<TestEye>& t) { t.Field("_range", &TestEye::_range); }
  float _range = 5;
};
ENGINE_REGISTER_BEHAVIOUR(TestEye);

// Has one field of each kind the loader must handle: scalars, text, vector, colour, enum, lists, a
// nested record, references within the copy, and links to assets.
class TestEnemy : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<TestEnemy>& t) {
    t.Field("_alive", &TestEnemy::_alive)
        .Field("_health", &TestEnemy::_health)
        .Field("_speed", &TestEnemy::_speed)
        .Field("_label", &TestEnemy::_label)
        .Field("_aim", &TestEnemy::_aim)
        .Field("_tint", &TestEnemy::_tint)
        .Field("_kind", &TestEnemy::_kind)
        .Field("_waypoints", &TestEnemy::_waypoints)
        .Field("_flags", &TestEnemy::_flags)
        .Field("_head", &TestEnemy::_head)
        .Field("_headTransform", &TestEnemy::_headTransform)
        .Field("_self", &TestEnemy::_self)
        .Field("_eye", &TestEnemy::_eye)
        .Field("_anyEye", &TestEnemy::_anyEye)
        .Field("_eyes", &TestEnemy::_eyes)
        .Field("_bullet", &TestEnemy::_bullet)
        .Field("_weapon", &TestEnemy::_weapon)
        .Field("_drop", &TestEnemy::_drop);
  }
  void Awake() override {
    awoken = true;
    // Everything is in place when the copy wakes, children's fields included.
    completeAtAwake = _head && _eye && _eye->_range == 12 && _self.Get() == &GetGameObject();
  }

  // The defaults differ from what the fixture sets, for example 100 against 40 for _health, so a
  // field the loader skipped would show up as a failed check.
  bool _alive = true;
  int _health = 100;
  float _speed = 1;
  std::string _label = "default";
  Vec3 _aim{0};
  Color _tint;
  Kind _kind = Kind::Walker;
  std::vector<Vec3> _waypoints;
  // std::vector<bool> packs its elements and hands out proxies instead of bool references, so a
  // list of flags cannot be filled through element references as other lists can.
  std::vector<bool> _flags;
  // Handles refer to objects and components inside the same spawned copy. The two plain pointers
  // further down refer to shared assets and are equal in all copies.
  Handle<engine::GameObject> _head;
  Handle<engine::Transform> _headTransform;
  Handle<engine::GameObject> _self;
  Handle<TestEye> _eye;
  // Typed as the base class, so any behaviour on the named object is acceptable.
  Handle<engine::Behaviour> _anyEye;
  std::vector<Handle<TestEye>> _eyes;
  const engine::Template* _bullet = nullptr;
  const Weapon* _weapon = nullptr;
  Drop _drop;
  // Neither of these two flags is listed in Describe; only Awake sets them.
  bool awoken = false;
  bool completeAtAwake = false;
};
ENGINE_REGISTER_BEHAVIOUR(TestEnemy);

class TemplateTest : public ::testing::Test {
 protected:
  engine::Runtime rt;
  // A reference into rt, which therefore has to be declared first.
  engine::Scene& scene = rt.ActiveScene();
  engine::Assets assets{COLDSNAP_SOURCE_DIR "/tests/fixtures"};
};

void ExpectVec(const Vec3& a, const Vec3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// Spawns two copies of one template and checks every field of the first. The second is there to
// show that references do not leak from one copy to another.
TEST_F(TemplateTest, RoundTripSetsEveryKindOfFieldAndReferenceBeforeTheCopyWakes) {
  auto loaded = assets.LoadTemplate("Test/Enemy");
  ASSERT_TRUE(loaded) << loaded.Error();
  const engine::Template& t = **loaded;
  // The root, Body, Head and Visor, each of which is looked up by path further down.
  EXPECT_EQ(t.ObjectCount(), 4u);
  EXPECT_EQ(*assets.LoadTemplate("Test/Enemy"), &t) << "cached";

  // Passing position and rotation replaces the root's own pose, but its scale of 2 still comes
  // from the template, as checked below.
  engine::GameObject& a = t.Spawn(scene, Vec3(10, 0, 0), engine::Euler(0, 45, 0));
  engine::GameObject& b = t.Spawn(scene, Vec3(-10, 0, 0), engine::kIdentity);
  ASSERT_NE(&a, &b);

  EXPECT_EQ(a.Name(), "Enemy");
  EXPECT_EQ(a.Tag(), "Enemy");
  EXPECT_EQ(a.Layer(), 8);
  ExpectVec(a.GetTransform().Position(), Vec3(10, 0, 0));
  ExpectVec(a.GetTransform().EulerAngles(), Vec3(0, 45, 0));
  ExpectVec(a.GetTransform().LocalScale(), Vec3(2, 2, 2));

  auto* e = a.GetComponent<TestEnemy>();
  ASSERT_NE(e, nullptr);
  EXPECT_TRUE(e->awoken);
  EXPECT_TRUE(e->completeAtAwake);
  EXPECT_FALSE(e->_alive);
  EXPECT_EQ(e->_health, 40);
  EXPECT_FLOAT_EQ(e->_speed, 2.5f);
  EXPECT_EQ(e->_label, "grunt");
  ExpectVec(e->_aim, Vec3(0, 1, 0.5f));
  // Colour text has two hex digits per channel, so a middle value is a fraction of 255: 128 / 255
  // is about 0.502, not exactly a half.
  EXPECT_EQ(e->_tint, Color(1, 128.0f / 255.0f, 0, 1));
  EXPECT_EQ(e->_kind, Kind::Flyer);
  ASSERT_EQ(e->_waypoints.size(), 2u);
  ExpectVec(e->_waypoints[1], Vec3(1, 0, 0));
  EXPECT_EQ(e->_flags, (std::vector<bool>{true, false, true}));
  EXPECT_EQ(e->_drop.gold, 7);
  EXPECT_EQ(e->_drop.colour, Color(0, 0, 1, 0.5f));

  engine::Transform* head = a.GetTransform().Find("Body/Head");
  ASSERT_NE(head, nullptr);
  EXPECT_EQ(e->_head.Get(), &head->GetGameObject()) << "references point into their own copy";
  EXPECT_EQ(e->_headTransform.Get(), head);
  EXPECT_EQ(e->_self.Get(), &a);
  EXPECT_EQ(e->_eye.Get(), head->GetGameObject().GetComponent<TestEye>());
  EXPECT_EQ(e->_anyEye.Get(), e->_eye.Get()) << "without #, the first behaviour of the field's class";
  ASSERT_EQ(e->_eyes.size(), 2u);
  // The Visor object is inactive, yet the reference to its component is still filled in.
  EXPECT_EQ(e->_eyes[1].Get(), a.GetTransform().Find("Body/Head/Visor")->GetGameObject().GetComponent<TestEye>());
  ExpectVec(head->LocalPosition(), Vec3(0, 1.5f, 0));
  EXPECT_FALSE(a.GetTransform().Find("Body/Head/Visor")->GetGameObject().ActiveSelf());

  auto* eb = b.GetComponent<TestEnemy>();
  // Same path, other copy: the second enemy's head must be found below b, not below a.
  EXPECT_EQ(eb->_head.Get(), &b.GetTransform().Find("Body/Head")->GetGameObject());

  ASSERT_NE(e->_weapon, nullptr);
  EXPECT_EQ(e->_weapon->id, "rifle");
  // Asset links are not copied on spawning. The field holds the very template that the cache
  // returns for that path.
  EXPECT_EQ(e->_bullet, *assets.LoadTemplate("Test/Bullet"));
}

// Without an explicit pose the template's own (1, 2, 3) is kept as the local position, so below a
// parent at height 10 the world position is (1, 12, 3).
TEST_F(TemplateTest, SpawnUnderAParentKeepsTheTemplatePoseLocally) {
  auto t = assets.LoadTemplate("Test/Enemy");
  ASSERT_TRUE(t);
  engine::GameObject& holder = scene.CreateObject("Holder");
  holder.GetTransform().SetPosition(Vec3(0, 10, 0));
  holder.SetActive(false);
  engine::GameObject& g = (*t)->Spawn(scene, &holder.GetTransform());
  EXPECT_EQ(g.GetTransform().Parent(), &holder.GetTransform());
  ExpectVec(g.GetTransform().LocalPosition(), Vec3(1, 2, 3));
  ExpectVec(g.GetTransform().Position(), Vec3(1, 12, 3));
  EXPECT_FALSE(g.GetComponent<TestEnemy>()->awoken) << "under an inactive parent nothing wakes";
  // Activating the parent is what wakes the copy; until then its fields are set but Awake has not
  // run.
  holder.SetActive(true);
  EXPECT_TRUE(g.GetComponent<TestEnemy>()->awoken);
}

// A child may be given as another template plus changes to its root. The copied objects then
// behave like ordinary children: outer paths can reach into them, while their own references stay
// inside.
TEST_F(TemplateTest, AnObjectMayBeACopyOfAnotherTemplateWithItsRootOverridden) {
  auto squad = assets.LoadTemplate("Test/Squad");
  ASSERT_TRUE(squad) << squad.Error();
  // The squad's root, the four objects of the leader's copy, the added Flag, and the four of the
  // second enemy make ten.
  EXPECT_EQ((*squad)->ObjectCount(), 1u + 4u + 1u + 4u);
  engine::GameObject& g = (*squad)->Spawn(scene);

  engine::Transform* leader = g.GetTransform().Find("Leader");
  // Found under "Enemy", the name of the copied template's own root.
  engine::Transform* second = g.GetTransform().Find("Enemy");
  ASSERT_NE(leader, nullptr);
  ASSERT_NE(second, nullptr);
  ExpectVec(leader->LocalPosition(), Vec3(5, 0, 0));
  ExpectVec(leader->LocalScale(), Vec3(2, 2, 2));  // keys not given keep the copied root's values
  EXPECT_EQ(leader->GetGameObject().Tag(), "Enemy");
  EXPECT_NE(leader->Find("Flag"), nullptr) << "extra children are added";
  EXPECT_FALSE(second->GetGameObject().ActiveSelf());

  // This enemy sits on the squad's root and its head is the leader's, so its path crosses into a
  // copied template. The inner enemies were written with paths relative to their own root.
  auto* outer = g.GetComponent<TestEnemy>();
  EXPECT_EQ(outer->_head.Get(), &leader->Find("Body/Head")->GetGameObject()) << "paths reach into the copy";
  EXPECT_EQ(outer->_eye.Get(), leader->Find("Body/Head")->GetGameObject().GetComponent<TestEye>());
  auto* inner = leader->GetGameObject().GetComponent<TestEnemy>();
  EXPECT_EQ(inner->_head.Get(), &leader->Find("Body/Head")->GetGameObject()) << "the copy's references stay in it";
  EXPECT_TRUE(inner->completeAtAwake);
  auto* inner2 = second->GetGameObject().GetComponent<TestEnemy>();
  EXPECT_EQ(inner2->_self.Get(), &second->GetGameObject());
  EXPECT_EQ(inner2->_eyes[1].Get(), second->Find("Body/Head/Visor")->GetGameObject().GetComponent<TestEye>());

  // Including itself as a child would expand without end, so it is refused at the key that closes
  // the circle.
  auto loop = assets.LoadTemplate("Test/Loop");
  ASSERT_FALSE(loop);
  EXPECT_EQ(loop.Error(), "assets/resources/Test/Loop.json: /children/0/template: template 'Test/Loop' contains itself");
}

TEST_F(TemplateTest, DataAssetsAreTypedRecordsThatMayReferToEachOther) {
  auto w = assets.Load<Weapon>("Test/Weapon");
  ASSERT_TRUE(w) << w.Error();
  const Weapon& weapon = **w;
  EXPECT_EQ(weapon.id, "rifle");
  EXPECT_FLOAT_EQ(weapon.damage, 12.5f);
  ASSERT_EQ(weapon.drops.size(), 2u);
  EXPECT_EQ(weapon.drops[1].gold, 2);
  EXPECT_EQ(weapon.drops[1].colour, Color(0, 1, 0, 1));
  EXPECT_EQ(weapon.drops[0].colour, Color::White()) << "an absent field keeps its construction default";
  ASSERT_NE(weapon.upgrade, nullptr);
  EXPECT_EQ(weapon.upgrade->id, "rifle+");
  // Compared by address: rifle leads to rifle+, which leads back to the same rifle record and not
  // to a second one with equal values.
  EXPECT_EQ(weapon.upgrade->upgrade, &weapon) << "a cycle of references resolves to the cached records";

  ASSERT_NE(weapon.projectile, nullptr);
  engine::GameObject& bullet = weapon.projectile->Spawn(scene);
  // Allowed, unlike a template that contains itself: the field is only a pointer to the template,
  // so spawning a bullet does not spawn another.
  EXPECT_EQ(bullet.GetComponent<TestEnemy>()->_bullet, weapon.projectile) << "a template may refer to itself";
}

// A load either succeeds as a whole or leaves the cache as it was. Otherwise records could stay
// behind that were read on the way to a failure.
TEST_F(TemplateTest, AFileRefusedDuringALoadLeavesNothingOfThatLoadCached) {
  engine::LogCapture log;
  auto broken = assets.LoadTemplate("Test/BrokenReference");
  ASSERT_FALSE(broken);
  // The error is nested: first the place that made the reference, then the reason the referenced
  // file gave, so both files can be found from one line.
  EXPECT_EQ(broken.Error(),
            "assets/resources/Test/BrokenReference.json: /behaviours/0/fields/_bullet: cannot load template "
            "'Test/Missing': assets/resources/Test/Missing.json: /: no resource 'Test/Missing' (cannot open the file)");
  EXPECT_TRUE(log.Contains(broken.Error())) << "refusals are logged";
  EXPECT_EQ(assets.CachedCount(), 0u) << "the weapon loaded on the way was dropped too";
  // The same weapon loads by itself, so it was dropped because of the failed load and not for a
  // mistake of its own. It also puts the path into the cache for the next check.
  EXPECT_TRUE(assets.Load<Weapon>("Test/Weapon"));

  // A path is bound to the kind it was first loaded as, so a cached record cannot be asked for as
  // a template.
  auto asTemplate = assets.LoadTemplate("Test/Weapon");
  ASSERT_FALSE(asTemplate);
  EXPECT_NE(asTemplate.Error().find("already loaded as a data asset"), std::string::npos) << asTemplate.Error();
  EXPECT_FALSE(assets.LoadTemplate("../Test/Enemy"));
}

// A template read afresh (a level) belongs to the caller and is not kept; what it refers to is cached
// as by any load, and a copy built from it outlives it. Refusals read as LoadTemplate's.
TEST_F(TemplateTest, ATemplateReadAfreshIsTheCallersAndOnlyItsReferencesAreCached) {
  // Declared outside the block so that it outlives both templates, which are released at the
  // closing brace.
  engine::GameObject* copy = nullptr;
  {
    auto squad = assets.ReadTemplate("Test/Squad");
    ASSERT_TRUE(squad) << squad.Error();
    EXPECT_EQ((*squad)->ObjectCount(), 1u + 4u + 1u + 4u);
    copy = &(*squad)->Spawn(scene);
    auto again = assets.ReadTemplate("Test/Squad");
    ASSERT_TRUE(again);
    EXPECT_NE(again->get(), squad->get()) << "read afresh each time";
  }
  // Counted after the templates are gone, so the number covers only what they referred to.
  const std::size_t cached = assets.CachedCount();
  EXPECT_GE(cached, 1u) << "the copied enemy template is cached";
  ASSERT_TRUE(assets.LoadTemplate("Test/Squad"));
  // Exactly one more entry: loading the squad adds itself and finds the enemy template already
  // there.
  EXPECT_EQ(assets.CachedCount(), cached + 1) << "the squad itself was not kept";
  // The copy built from the dropped template is whole: references resolved into it.
  engine::Transform* head = copy->GetTransform().Find("Leader/Body/Head");
  ASSERT_NE(head, nullptr);
  EXPECT_EQ(copy->GetComponent<TestEnemy>()->_head.Get(), &head->GetGameObject());

  engine::LogCapture log;
  for (const char* path : {"Test/Missing", "../Test/Enemy", "Test/BrokenReference"}) {
    SCOPED_TRACE(path);
    // Taken anew for each path, so that both the refused read and the refused load must leave the
    // cache at the same size.
    const std::size_t before = assets.CachedCount();
    auto read = assets.ReadTemplate(path);
    ASSERT_FALSE(read);
    auto loaded = assets.LoadTemplate(path);
    ASSERT_FALSE(loaded);
    EXPECT_EQ(read.Error(), loaded.Error());
    EXPECT_TRUE(log.Contains(read.Error()));
    EXPECT_EQ(assets.CachedCount(), before) << "nothing of a refused read stays cached";
  }
  auto loop = assets.ReadTemplate("Test/Loop");
  ASSERT_FALSE(loop);
  EXPECT_NE(loop.Error().find("template 'Test/Loop' contains itself"), std::string::npos) << loop.Error();
}

// A template read to be kept (a level) is the same one while it is among the last few read so;
// older ones are pushed out and read afresh, refusals are never kept, and Clear drops them all.
TEST_F(TemplateTest, TemplatesReadToBeKeptAreOnlyTheLastFew) {
  static_assert(engine::Assets::kKeptReads == 2, "the sequence below pushes out at the third");
  // Uses EXPECT and returns null on failure because the ASSERT macros return void and so cannot be
  // used in a lambda that returns a value.
  auto read = [&](const char* path) {
    auto t = assets.ReadTemplateKept(path);
    EXPECT_TRUE(t) << path << ": " << t.Error();
    return t ? *t : nullptr;
  };
  // Each successful read makes its template the most recent. After squad, enemy, squad, enemy and
  // then bullet, the kept pair is enemy and bullet, so the enemy is found again and the squad is
  // not.
  const auto squad = read("Test/Squad");
  const auto enemy = read("Test/Enemy");
  EXPECT_EQ(read("Test/Squad"), squad) << "kept";
  EXPECT_EQ(read("Test/Enemy"), enemy) << "kept";
  (void)read("Test/Bullet");  // pushes out the squad, the least recently read
  EXPECT_EQ(read("Test/Enemy"), enemy);
  // This read keeps the squad again and pushes out the bullet, leaving enemy and squad. That is
  // why the enemy is still the same one after the refusal below.
  EXPECT_NE(read("Test/Squad"), squad) << "pushed out, read afresh";
  {
    engine::LogCapture log;
    auto missing = assets.ReadTemplateKept("Test/Missing");
    ASSERT_FALSE(missing);
    EXPECT_TRUE(log.Contains(missing.Error()));
  }
  EXPECT_EQ(read("Test/Enemy"), enemy) << "a refusal pushes nothing out";
  assets.Clear();
  EXPECT_NE(read("Test/Enemy"), enemy) << "Clear drops the kept ones with the cache";
}

// Each kind of mistake in a file, and the message that names where it is.
TEST_F(TemplateTest, RefusesBrokenFilesWithFilePointerAndReason) {
  struct Case {
    const char* text;
    const char* message;
  };
  // The pointer leads to the offending value itself, or to the key if the key is unknown. A
  // missing key has no place of its own, so the error points at the object that lacks it. An
  // integer of 3000000000 does not fit the int field, and 1e300 does not fit a float.
  const Case cases[] = {
      {R"({"name": "A", "behaviours": [{"type": "Nonexistent"}]})",
       "t.json: /behaviours/0/type: unknown behaviour type 'Nonexistent'"},
      {R"({"name": "A", "behaviours": [{"type": "TestEnemy", "fields": {"_speed": "fast"}}]})",
       "t.json: /behaviours/0/fields/_speed: expected a number, got a string"},
      {R"({"name": "A", "behaviours": [{"type": "TestEnemy", "fields": {"_health": 1.5}}]})",
       "t.json: /behaviours/0/fields/_health: expected an integer, got a fractional number"},
      {R"({"name": "A", "behaviours": [{"type": "TestEnemy", "fields": {"_health": 3000000000}}]})",
       "t.json: /behaviours/0/fields/_health: integer out of range"},
      {R"({"name": "A", "behaviours": [{"type": "TestEnemy", "fields": {"_aim": [1, 2]}}]})",
       "t.json: /behaviours/0/fields/_aim: expected [x, y, z], got an array of 2"},
      {R"({"name": "A", "behaviours": [{"type": "TestEnemy", "fields": {"_waypoints": [[0,0,0], [0,"x",0]]}}]})",
       "t.json: /behaviours/0/fields/_waypoints/1/1: expected a number, got a string"},
      {R"({"name": "A", "behaviours": [{"type": "TestEnemy", "fields": {"_tint": "#12345"}}]})",
       "t.json: /behaviours/0/fields/_tint: expected a colour \"#RRGGBB\" or \"#RRGGBBAA\""},
      {R"({"name": "A", "behaviours": [{"type": "TestEnemy", "fields": {"_drop": {"gold": true}}}]})",
       "t.json: /behaviours/0/fields/_drop/gold: expected an integer, got a boolean"},
      {R"({"name": "A", "behaviours": [{"type": "TestEnemy", "fields": {"_spede": 1}}]})",
       "t.json: /behaviours/0/fields/_spede: TestEnemy has no field '_spede'"},
      {R"({"name": "A", "children": [{"name": "Body"}], "behaviours": [{"type": "TestEnemy", "fields": {"_head": "Body/Head"}}]})",
       "t.json: /behaviours/0/fields/_head: no object at path 'Body/Head'"},
      {R"({"name": "A", "children": [{"name": "B"}], "behaviours": [{"type": "TestEnemy", "fields": {"_eye": "B"}}]})",
       "t.json: /behaviours/0/fields/_eye: object 'B' has no TestEye component"},
      {R"({"name": "A", "children": [{"name": "B", "behaviours": [{"type": "TestEnemy"}]}],
           "behaviours": [{"type": "TestEnemy", "fields": {"_eye": "B#TestEnemy"}}]})",
       "t.json: /behaviours/0/fields/_eye: component TestEnemy is not a TestEye"},
      {R"({"name": "A", "children": [{"name": "B"}], "behaviours": [{"type": "TestEnemy", "fields": {"_head": "B#TestEye"}}]})",
       "t.json: /behaviours/0/fields/_head: a component is named, but the field holds an object or transform"},
      {R"({"name": "A", "behaviours": [{"type": "TestEnemy", "fields": {"_weapon": "Test/Nope"}}]})",
       "t.json: /behaviours/0/fields/_weapon: cannot load data asset 'Test/Nope': assets/resources/Test/Nope.json: /: no "
       "resource 'Test/Nope' (cannot open the file)"},
      {R"({"name": "A", "behaviours": [{"type": "TestEnemy", "fields": {"_bullet": "../../secret"}}]})",
       "t.json: /behaviours/0/fields/_bullet: invalid resource path '../../secret'"},
      {R"({"name": "A", "children": [{"name": "B", "lyaer": 2}]})", "t.json: /children/0/lyaer: unknown key 'lyaer'"},
      {R"({"name": "A", "children": [{"tag": "x"}]})", "t.json: /children/0: missing \"name\""},
      {R"({"name": "A", "layer": 40})", "t.json: /layer: layer must be 0..31"},
      {R"({"name": "A", "transform": {"rotation": [0, 1e300, 0]}})", "t.json: /transform/rotation/1: number out of range"},
      {R"([1, 2])", "t.json: /: expected an object, got an array"},
      {R"({"name": "A", )", "t.json: /: malformed JSON: parse error at line 1, column 15"},
  };
  for (const Case& c : cases) {
    engine::LogCapture log;
    auto r = assets.ParseTemplate("t.json", c.text);
    ASSERT_FALSE(r) << c.text;
    // Only the start is compared, because the JSON parser adds its own wording after the position.
    // In the last case the text ends after 14 characters, hence column 15.
    EXPECT_EQ(r.Error().substr(0, std::string(c.message).size()), c.message) << c.text;
    EXPECT_TRUE(log.Contains(r.Error()));
  }
}

TEST_F(TemplateTest, ACameraCullingMaskIsReadAsItsBitsUpToLayer31) {
  // The mask is pasted in as raw JSON, so a caller can pass a number or, with its own quotes, a
  // string.
  const auto camera = [&](const std::string& mask) {
    return assets.ParseTemplate("cam.json", R"({"name": "Eye", "behaviours": [{"type": "Camera", "fields": {"cullingMask": )" +
                                                mask + "}}]}");
  };
  // 3221225471 is 0xBFFFFFFF, which is every bit except bit 30. The first two values exceed a
  // signed 32-bit integer, so the mask has to be read as unsigned.
  for (const auto& [text, bits] : {std::pair{"3221225471", 0xBFFFFFFFu}, {"4294967295", 0xFFFFFFFFu}, {"0", 0u}}) {
    auto t = camera(text);
    ASSERT_TRUE(t) << t.Error();
    EXPECT_EQ((*t)->Spawn(scene).GetComponent<engine::Camera>()->CullingMask(), bits) << text;
  }
  // 4294967296 is 2 to the power of 32, one more than the highest mask.
  for (const auto& [text, message] : {std::pair{"4294967296", "integer out of range"}, {"-1", "expected a non-negative integer"},
                                      {"\"all\"", "expected a non-negative integer, got a string"}}) {
    engine::LogCapture log;
    auto t = camera(text);
    ASSERT_FALSE(t) << text;
    EXPECT_EQ(t.Error(), std::string("cam.json: /behaviours/0/fields/cullingMask: ") + message);
  }
}

// Input nested thousands deep must end in an error message instead of exhausting the stack.
// Objects in a template and values in a record are limited separately, so both are tried with a
// modest depth that must pass and an extreme one that must not.
TEST_F(TemplateTest, RefusesTreesAndValuesNestedPastTheLimit) {
  auto nestedObjects = [](int depth) {
    std::string s;
    // Opens depth objects around a single leaf; the second loop closes them again, so the text is
    // valid JSON and only its depth can be refused.
    for (int i = 0; i < depth; ++i) s += R"({"name": "N", "children": [)";
    s += R"({"name": "Leaf"})";
    for (int i = 0; i < depth; ++i) s += "]}";
    return s;
  };
  EXPECT_TRUE(assets.ParseTemplate("t.json", nestedObjects(20)));
  auto deep = assets.ParseTemplate("t.json", nestedObjects(5000));
  ASSERT_FALSE(deep);
  // Searched for rather than compared whole, since the pointer in front of the message depends on
  // where the limit lies.
  EXPECT_NE(deep.Error().find(": objects nest too deeply"), std::string::npos);

  // A record that holds a list of its own type, so its description alone puts no bound on the
  // depth.
  struct Tree {
    std::vector<Tree> kids;
    static void Describe(engine::TypeBuilder<Tree>& t) { t.Field("kids", &Tree::kids); }
  };
  auto nestedValues = [](int depth) {
    std::string s;
    for (int i = 0; i < depth; ++i) s += R"({"kids": [)";
    s += "{}";
    for (int i = 0; i < depth; ++i) s += "]}";
    return s;
  };
  auto fine = assets.ParseData<Tree>("d.json", nestedValues(10));
  ASSERT_TRUE(fine) << fine.Error();
  EXPECT_EQ((*fine)->kids.at(0).kids.size(), 1u);
  auto tooDeep = assets.ParseData<Tree>("d.json", nestedValues(100000));
  ASSERT_FALSE(tooDeep);
  EXPECT_NE(tooDeep.Error().find(": values nest too deeply"), std::string::npos);
}

// A handle needs objects to point at, and a data asset has no object tree, so the field is refused
// even though its text is well formed.
TEST_F(TemplateTest, DataAssetsRefuseSceneReferencesAndBadFields) {
  struct WithHandle {
    Handle<engine::GameObject> target;
    static void Describe(engine::TypeBuilder<WithHandle>& t) { t.Field("target", &WithHandle::target); }
  };
  auto h = assets.ParseData<WithHandle>("d.json", R"({"target": "A"})");
  ASSERT_FALSE(h);
  EXPECT_EQ(h.Error(), "d.json: /target: object references are only allowed inside a template or scene");
  // The first drop is correct and the second has an unknown key, so the pointer must carry index
  // 1.
  auto w = assets.ParseData<Weapon>("d.json", R"({"drops": [{"gold": 1}, {"gold": 2, "silver": 3}]})");
  ASSERT_FALSE(w);
  // A plain record is named with its namespace, whereas the registered behaviours above appear
  // under their bare names.
  EXPECT_EQ(w.Error(), "d.json: /drops/1/silver: (anonymous namespace)::Drop has no field 'silver'");
}

}  // namespace
