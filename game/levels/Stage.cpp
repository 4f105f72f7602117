/*
 * Gathers the targets and props below a stage object once, in Awake, and then switches them
 * through the stage's life: PrepareStage shows the targets and moves the player over, EnableStage
 * sets them going, DisableStage stops them. Two lists start out equal: _enemies keeps every
 * important target for switching and position queries, while _normalEnemiesList holds those still
 * to be frozen and shrinks in EnemyFreezed. A bonus stage hands enabling and disabling to its
 * BonusLevelStage, and an end stage ignores both calls. Handles are tested before each use, since
 * a target can be destroyed while the stage lives on.
 */
#include "game/levels/Stage.hpp"

#include <algorithm>
#include <limits>

#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "game/core/GameEvents.hpp"
#include "game/enemies/Barrel.hpp"
#include "game/enemies/EnemyHandler.hpp"
#include "game/enemies/PushableObject.hpp"
#include "game/levels/BonusLevelStage.hpp"
#include "game/levels/Level.hpp"
#include "game/levels/StartStagePoint.hpp"
#include "game/player/PlayerCameraHandler.hpp"
#include "game/player/PlayerMovement.hpp"

ENGINE_REGISTER_BEHAVIOUR(coldsnap::Stage);

namespace coldsnap {

void Stage::Describe(engine::TypeBuilder<Stage>& type) {
  type.Field("_isItEndStage", &Stage::_isItEndStage)
      .Field("_forceToFinish", &Stage::_forceToFinish)
      .Field("MoveStartPointEndFinish", &Stage::MoveStartPointEndFinish)
      .Field("RunToNextStage", &Stage::RunToNextStage)
      .Field("BonusLevelStage", &Stage::BonusLevelStage_);
}

void Stage::Installer(GameEvents& gameEvents, PlayerCameraHandler* playerCameraHandler, PlayerMovement* playerMovement) {
  _gameEvents = &gameEvents;
  _playerCameraHandler = engine::Handle<PlayerCameraHandler>(playerCameraHandler);
  _playerMovement = engine::Handle<PlayerMovement>(playerMovement);
  // An inactive stage subscribes later, from OnEnable. If OnEnable came before injection, it found
  // no hub and returned, and this call makes up for it.
  if (GetGameObject().ActiveInHierarchy()) SubscribeToHub();
}

namespace {
// Whether `t` and every object between it and `stage` are active themselves. During the stage's
// Awake its children are not yet marked active in the hierarchy, so that flag cannot be asked.
bool ActiveBelow(const engine::Transform& stage, const engine::Transform& t) {
  // The stage's own flag is left out, so a component on the stage object itself counts as active.
  // The walk also ends at a root without a parent.
  for (const engine::Transform* p = &t; p && p != &stage; p = p->Parent())
    if (!p->GetGameObject().ActiveSelf()) return false;
  return true;
}
}  // namespace

void Stage::Awake() {
  // Collecting again would append every handle a second time.
  if (_collected) return;
  _collected = true;
  // Inactive objects are included in the search because hierarchy flags are not set yet;
  // ActiveBelow then drops the ones switched off by their own flag or by a parent below the stage.
  for (IHittable* h : GetGameObject().GetComponentsInChildren<IHittable>(true)) {
    if (!ActiveBelow(GetTransform(), h->GetTransform())) continue;
    if (h->IsImportantForStage()) _enemies.emplace_back(h);
    else _hittableNonImportants.emplace_back(h);
  }
  // Copied after sorting, so both lists hold the same targets until the first one freezes.
  _normalEnemiesList = _enemies;
  for (Barrel* b : GetGameObject().GetComponentsInChildren<Barrel>(true))
    if (ActiveBelow(GetTransform(), b->GetTransform())) _barrel.emplace_back(b);
  for (PushableObject* p : GetGameObject().GetComponentsInChildren<PushableObject>(true))
    if (ActiveBelow(GetTransform(), p->GetTransform())) _pushableObjects.emplace_back(p);
  StartStagePoint_ = GetGameObject().GetComponentInChildren<StartStagePoint>(true);
  // Only the first stage's hittables are visible when the level is spawned.
  const bool first = GetTransform().SiblingIndex() == 0;
  for (auto& e : _enemies) {
    if (!e) continue;
    // Initialize runs before the object is hidden, so targets of later stages are set up too and
    // only wait to be shown.
    e->Initialize();
    if (!first) e->GetGameObject().SetActive(false);
  }
}

void Stage::OnEnable() { SubscribeToHub(); }

void Stage::SubscribeToHub() {
  // Once per stage, and only after injection: a stage activated again does not react twice.
  if (_subscribed || !_gameEvents || _isItEndStage) return;
  _subscribed = true;
  _gameEvents->OnLevelCompleted.Subscribe(*this, [this](Level& level, bool result) { OnLevelCompleted(level, result); });
}

float Stage::GetMovementSpeedOfEnemies() const {
  switch (_normalEnemiesList.size()) {
    case 1: return 3.7f;
    case 2: return 3.0f;
    default: return 2.5f;
  }
}

bool Stage::IsItBonusLevel() const { return static_cast<bool>(BonusLevelStage_); }

void Stage::EnableStage() {
  if (_isItEndStage) return;
  if (coldsnap::BonusLevelStage* bonus = BonusLevelStage_.Get()) {
    bonus->Enable();
    // The choppers spawned from now on are the stage's targets; none is important at the start.
    _enemies.clear();
    // This search skips inactive objects, and it has to follow Enable so that it sees what the
    // bonus stage has brought in.
    for (IHittable* h : GetGameObject().GetComponentsInChildren<IHittable>(false))
      if (h->IsImportantForStage()) _enemies.emplace_back(h);
    _normalEnemiesList = _enemies;
    return;
  }
  for (auto& e : _enemies) {
    if (!e) continue;
    e->SetInitialMovementSpeed(GetMovementSpeedOfEnemies());
    if (e) e->EnableHittable();
  }
  for (auto& h : _hittableNonImportants)
    if (h) h->EnableHittable();
  for (auto& p : _pushableObjects)
    if (p) p->EnablePushableObject();
}

// On a bonus stage `keepBarrels` has no effect, as the call returns before the barrels are
// reached.
void Stage::DisableStage(bool keepBarrels) {
  if (_isItEndStage) return;
  if (coldsnap::BonusLevelStage* bonus = BonusLevelStage_.Get()) {
    bonus->Disable();
    return;
  }
  for (auto& e : _enemies)
    if (e) e->DisableHittable();
  for (auto& h : _hittableNonImportants)
    if (h) h->DisableHittable();
  if (!keepBarrels)
    for (auto& b : _barrel)
      if (b) b->DisableHittable();
  for (auto& p : _pushableObjects)
    if (p) p->DisablePushableObject();
}

EnemyHandler* Stage::GetBossHandler() const {
  for (const auto& e : _enemies)
    if (auto* enemy = dynamic_cast<EnemyHandler*>(e.Get()); enemy && enemy->IsBoss()) return enemy;
  return nullptr;
}

// Frozen enemies still count, since _enemies is not shortened when one freezes. Squared distances
// are enough for comparing: offsets of 3 and 4 m give 9 and 16, so the first wins. On a tie the
// earlier entry stays, and with no enemy alive the result is the zero vector.
engine::Vec3 Stage::GetClosestEnemyPosition(const engine::Vec3& originPosition) const {
  engine::Vec3 best{0.0f};
  float bestSq = std::numeric_limits<float>::infinity();
  for (const auto& e : _enemies) {
    if (!e) continue;
    const engine::Vec3 p = e->GetTransform().Position();
    const engine::Vec3 d = p - originPosition;
    const float sq = glm::dot(d, d);
    if (sq < bestSq) bestSq = sq, best = p;
  }
  return best;
}

float Stage::GetMostFarEnemyDistance(const engine::Vec3& originPosition) const {
  float far = 0;
  for (const auto& e : _enemies)
    if (e) far = std::max(far, engine::Distance(originPosition, e->GetTransform().Position()));
  return far;
}

void Stage::OnLevelCompleted(Level& /*level*/, bool result) {
  // A lost level has no destroy phase, so the barrels are disabled as well. A won level changes
  // nothing here.
  if (!result) DisableStage();
}

// With two enemies waiting, the first freeze returns false and the second returns true. Reporting
// the second again returns false, because it is no longer listed, so the stage is not completed
// twice.
bool Stage::EnemyFreezed(IHittable& enemyHandler) {
  const engine::Handle<IHittable> h(enemyHandler);
  auto it = std::find(_normalEnemiesList.begin(), _normalEnemiesList.end(), h);
  if (it == _normalEnemiesList.end()) return false;
  _normalEnemiesList.erase(it);
  return _normalEnemiesList.empty();
}

// Joins only the waiting list, so EnemyFreezed has to be called for the projectile too before that
// list can run empty.
void Stage::RangedEnemyFiredProjectile(IHittable& projectile) { _normalEnemiesList.emplace_back(projectile); }

// Targets are only activated here; EnableStage sets them going later. The callback runs at once or
// after the walk and turn, so callers must be ready for both.
void Stage::PrepareStage(bool runToStartPoint, std::function<void()> onPrepareCompleted) {
  for (auto& e : _enemies) {
    if (!e) continue;
    e->SetInitialMovementSpeed(GetMovementSpeedOfEnemies());
    if (e) e->ActivateHitiable();
  }
  // Turn towards the start point's rotation, after walking there when asked. Without a start
  // point or a camera the stage is ready at once.
  PlayerCameraHandler* camera = _playerCameraHandler.Get();
  StartStagePoint* start = StartStagePoint_.Get();
  if (!camera || !start) {
    if (onPrepareCompleted) onPrepareCompleted();
    return;
  }
  // The walk may end after this call has returned, so the callback holds a handle and looks
  // everything up again instead of keeping raw pointers.
  engine::Handle<Stage> self(this);
  auto look = [self, done = std::move(onPrepareCompleted)]() mutable {
    PlayerCameraHandler* cam = self ? self->_playerCameraHandler.Get() : nullptr;
    StartStagePoint* point = self ? self->StartStagePoint_.Get() : nullptr;
    if (!cam || !point) {
      // The caller is still told when the stage, camera or start point has gone in the meantime;
      // otherwise it would wait for good.
      if (done) done();
      return;
    }
    // Moving `done` out is why the lambda is mutable, and it means `look` may run only once.
    cam->LookPlayer(point->GetTransform().EulerAngles(), std::move(done));
  };
  PlayerMovement* movement = _playerMovement.Get();
  if (runToStartPoint && movement) {
    movement->MoveTo({movement->GetTransform().Position(), start->GetPointPoisiton()}, std::move(look), -1);
  } else {
    // Without a walk, or without a movement component to do it, the turn starts straight away.
    look();
  }
}

}  // namespace coldsnap
