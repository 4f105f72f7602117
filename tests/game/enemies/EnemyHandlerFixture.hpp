/*
 * Provides a started level with enemies in it, plus the counters that tests check. StartLevelWith
 * builds each spec through BuildGroundEnemy, then wakes, injects and starts the level; after that
 * a test moves time on with RunFor or Beam. Deaths, freezes and destructions are counted through
 * subscriptions made in the constructor. Enemies keep pointers to the duration, weapon and skin
 * objects held by the fixture, so the fixture has to outlive their use.
 */
#pragma once
// Ground enemies built in code as their template builds them (a humanoid rig, six body parts with
// one ice shell each, a weapon in the right hand, the frozen-progress marker), standing in the first
// stage of a level, with a player stand-in to run at. Built on the freeze model's fixture.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimFormats.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/RigBuilder.hpp"
#include "game/enemies/AutoRotate.hpp"
#include "game/enemies/EnemyHandler.hpp"
#include "game/enemies/EnemySkinSelector.hpp"
#include "game/enemies/EnemyWeaponSelector.hpp"
#include "game/enemies/SimplePath.hpp"
#include "game/levels/Stage.hpp"
#include "game/levels/StartStagePoint.hpp"
#include "game/player/PlayerHandler.hpp"
#include "tests/game/enemies/FreezeFixture.hpp"

namespace coldsnap::test {

// The defaults describe a medium-weapon enemy that is no boss, 10 units from the player along z,
// so a test sets only the fields it is about.
struct GroundEnemySpec {
  engine::Vec3 position{0, 0, 10};
  WeaponClassEnum weapon = WeaponClassEnum::Medium;
  bool boss = false;
  float stoppingDistance = 1.5f;
  std::vector<engine::Vec3> path;  // start path waypoints (world); none: the start delay
  float startDelay = 0;
};

// Does not derive from a googletest class, so it can serve as a base of a test fixture and also be
// created as a local, one for each case of a table.
class EnemyHandlerFixture : public FreezeFixture {
 public:
  static constexpr float kFreezeSeconds = 1;  // per body part

  EnemyHandlerFixture() {
    player = &Scene().CreateObject("Player").AddComponent<PlayerHandler>();
    Bind(*player);
    // The handlers capture this, so the fixture must stay at the address where it was constructed.
    player->PlayerDead.Subscribe([this] { ++deaths; });
    events.OnEnemyFreezed.Subscribe([this](IHittable&) { ++freezeReports; });
    events.OnEnemyDestroyed.Subscribe([this](IHittable&) { ++destroyReports; });
    duration.value = kFreezeSeconds;
    // BuildGroundEnemy picks an entry by casting the weapon class to an index, so the order of
    // these three must follow the numeric values of WeaponClassEnum.
    weaponTypes[0] = {WeaponClassEnum::Heavy, WeaponEnum::Hammer};
    weaponTypes[1] = {WeaponClassEnum::Medium, WeaponEnum::Axe};
    weaponTypes[2] = {WeaponClassEnum::Light, WeaponEnum::Machete};
    skinType = {SkinClassEnum::Medium, SkinEnum::tovinUsa2};
  }

  // A level whose first stage holds these enemies (all important), wired and started. The stage
  // gives each the speed for its count (3.7 for one).
  std::vector<EnemyHandler*> StartLevelWith(std::vector<GroundEnemySpec> specs) {
    auto& root = Scene().CreateObject("Level");
    root.SetActive(false);  // built whole, then woken, as a template copy is
    Level& level = root.AddComponent<Level>();
    auto& s1 = Scene().CreateObject("Stage1", &root.GetTransform());
    auto& stage = s1.AddComponent<Stage>();
    Scene().CreateObject("StartPoint", &s1.GetTransform()).AddComponent<StartStagePoint>();
    auto& s2 = Scene().CreateObject("Stage2", &root.GetTransform());
    s2.AddComponent<Stage>()._isItEndStage = true;
    Scene().CreateObject("StartPoint", &s2.GetTransform()).AddComponent<StartStagePoint>();
    std::vector<EnemyHandler*> out;
    for (const auto& def : specs) out.push_back(&BuildGroundEnemy(def, s1.GetTransform()));
    // The enemies hang below the root by now, so waking and injecting the root takes in the whole
    // level. Both have to happen before the level manager starts it.
    root.SetActive(true);
    Inject(root);
    levelManager->InitializeWith(level);
    levelManager->StartLevel();
    (void)stage;
    return out;
  }

  EnemyHandler& BuildGroundEnemy(const GroundEnemySpec& def, engine::Transform& parent) {
    auto& root = Scene().CreateObject("GroundEnemy", &parent);
    root.GetTransform().SetPosition(def.position);
    // Faces the enemy towards the origin, where the player stands: from (0, 0, 10) it looks along
    // (0, 0, -10). A spec placed at the origin itself would have no direction to face.
    root.GetTransform().SetRotation(engine::LookRotation(-def.position));
    auto& enemy = root.AddComponent<EnemyHandler>();
    enemy._isImportantForStage = true;
    enemy._isBoss = def.boss;
    enemy.stoppingDistance = def.stoppingDistance;
    // One duration object is shared by all enemies of the fixture, so a change to it affects every
    // one of them.
    enemy.freezingDuration = &duration;
    enemy._startDelay = def.startDelay;
    root.AddComponent<EnemySkinSelector>();
    root.AddComponent<EnemyWeaponSelector>();
    auto controller = assets.LoadShared<engine::AnimatorController>("Anim/Enemy");
    // If the controller cannot be loaded, the animator is given null instead of the result being
    // dereferenced.
    root.AddComponent<engine::Animator>(controller ? *controller : nullptr);
    auto& rb = root.AddComponent<engine::Rigidbody>();
    rb.SetIsKinematic(true);
    // The rig must be built before the parts and the weapon, which look up its bones by name.
    engine::RigBuilder::BuildHumanoid(root);

    auto& skin = Scene().CreateObject("Skin", &root.GetTransform());
    skin.AddComponent<SkinClass>().skinTypeSO = &skinType;
    const std::pair<BodyPartEnum, const char*> parts[] = {
        {BodyPartEnum::Head, "mixamorig:Head"},          {BodyPartEnum::Right_Arm, "mixamorig:RightArm"},
        {BodyPartEnum::Left_Arm, "mixamorig:LeftArm"},   {BodyPartEnum::Upper_Body, "mixamorig:Spine1"},
        {BodyPartEnum::Right_Leg, "mixamorig:RightUpLeg"}, {BodyPartEnum::Left_Leg, "mixamorig:LeftUpLeg"}};
    for (const auto& [which, bone] : parts) {
      // Each part is a child of its bone and therefore moves with the animation.
      engine::Transform* b = engine::RigBuilder::FindBone(root.GetTransform(), bone);
      auto& po = Scene().CreateObject(std::string("Part_") + bone, b);
      auto& part = po.AddComponent<EnemyBodyPart>();
      part.bodyPartEnum = which;
      auto& so = Scene().CreateObject("Ice", &po.GetTransform());
      so.GetTransform().SetLocalScale(engine::Vec3(0.3f));
      so.AddComponent<engine::MeshRenderer>(engine::Primitives::Box(), iceMaterial);
      auto& srb = so.AddComponent<engine::Rigidbody>();
      // Kinematic and without gravity, the shell stays with its part and does not fall until
      // something changes that.
      srb.SetIsKinematic(true);
      srb.SetUseGravity(false);
      part.bodyIces.emplace_back(so.AddComponent<BodyIce>());
    }
    engine::Transform* hand = engine::RigBuilder::FindBone(root.GetTransform(), "mixamorig:RightHand");
    auto& weapon = Scene().CreateObject("Weapon", hand);
    weapon.AddComponent<WeaponClass>()._weaponType_SO = &weaponTypes[static_cast<int>(def.weapon)];

    auto& marker = Scene().CreateObject("FrozenMarker", &root.GetTransform());
    // Switched off before its components are added, so the marker and the progress mesh below it
    // start out hidden.
    marker.SetActive(false);
    marker.AddComponent<AutoRotate>()._direction = engine::Vec3(0, 90, 0);
    enemy._frozenObject = marker.GetComponent<AutoRotate>();
    auto& progress = Scene().CreateObject("Progress", &marker.GetTransform());
    enemy._frozenObjectMeshRenderer =
        &progress.AddComponent<engine::MeshRenderer>(engine::Primitives::Box(), iceMaterial);
    // Set for every enemy, boss or not, and it is the same object as the ordinary weapon.
    enemy._bossWeapon = &weapon;

    if (!def.path.empty()) {
      // The path is not a child of the enemy, so its waypoints stay put in the world while the
      // enemy walks along them.
      auto& path = Scene().CreateObject("Path");
      for (const auto& p : def.path) Scene().CreateObject("P", &path.GetTransform()).GetTransform().SetPosition(p);
      enemy._startWalkPath = &path.AddComponent<SimplePath>();
    }
    return enemy;
  }

  // Holds the beam on `part` for `seconds` of frames.
  void Beam(EnemyBodyPart& part, float seconds) {
    // Adding 0.5 rounds to the nearest frame: a quotient of 5.9999 gives 6 frames, where a bare
    // cast would give 5.
    const int frames = static_cast<int>(seconds / kDt + 0.5f);
    for (int i = 0; i < frames; ++i) {
      // The freeze is applied again before each frame, as holding a beam means repeating the call.
      part.Freeze();
      Frame();
    }
  }
  void RunFor(float seconds) {
    const int frames = static_cast<int>(seconds / kDt + 0.5f);
    for (int i = 0; i < frames; ++i) Frame();
  }
  // The result is dereferenced without a check, so `which` must be one of the six parts built
  // above.
  static EnemyBodyPart& PartOf(EnemyHandler& e, BodyPartEnum which) { return *e.GetBodyPart(which); }

  PlayerHandler* player = nullptr;
  int deaths = 0, freezeReports = 0, destroyReports = 0;
  EnemyFreezeDuration_SO duration;
  WeaponType_SO weaponTypes[3];
  SkinType_SO skinType;
};

}  // namespace coldsnap::test
