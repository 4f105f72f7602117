/*
 * Level and stage events pick the boss and open or close the bar, while Update reads the boss's
 * freeze percentage each frame and passes it to Step. Step sets the fill, starts the quarter
 * shakes and eases the swelling. The boss's health event only records a time, which Step uses to
 * tell whether freezing is still going on. Swelling scales this component's transform, and shaking
 * works on the transform of `_bar`.
 */
#include "game/ui/hud/UIBossHealthBar.hpp"

#include "engine/assets/Reflect.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/tween/TweenManager.hpp"
#include "game/core/GameEvents.hpp"
#include "game/enemies/EnemyHandler.hpp"
#include "game/levels/Level.hpp"
#include "game/levels/LevelManager.hpp"
#include "game/levels/Stage.hpp"

ENGINE_REGISTER_BEHAVIOUR(coldsnap::UIBossHealthBar);

namespace coldsnap {

void UIBossHealthBar::Installer(LevelManager& levelManager, GameEvents& gameEvents) {
  _levelManager = &levelManager;
  _gameEvents = &gameEvents;
  gameEvents.OnStageCompleted.Subscribe(*this, [this](Stage& s) { OnStageCompleted(s); });
  gameEvents.OnLevelStarted.Subscribe(*this, [this](Level& l) { OnLevelStarted(l); });
  gameEvents.OnStageStarted.Subscribe(*this, [this](Stage& s) { OnStageStarted(s); });
  gameEvents.OnLevelCompleted.Subscribe(*this, [this](Level& l, bool r) { OnLevelCompleted(l, r); });
  // Starts the bar at normal size and without rotation, the pose each shake ends in.
  if (engine::GameObject* bar = _bar.Get()) {
    bar->GetTransform().SetLocalScale(engine::Vec3(1));
    bar->GetTransform().SetLocalRotation(engine::Quat(1, 0, 0, 0));
  }
  _shakerIndex = 0;
}

EnemyHandler* UIBossHealthBar::Boss() const { return _bossHandler.Get(); }

void UIBossHealthBar::Open() {
  if (engine::GameObject* bar = _bar.Get()) bar->SetActive(true);
}

void UIBossHealthBar::Close() {
  if (engine::GameObject* bar = _bar.Get()) bar->SetActive(false);
}

bool UIBossHealthBar::IsShown() const {
  const engine::GameObject* bar = _bar.Get();
  return bar && bar->ActiveInHierarchy();
}

void UIBossHealthBar::OnLevelStarted(Level& level) {
  _bossLevel = level.IsBossLevel();
  if (!_bossLevel) return;
  if (EnemyHandler* boss = level.GetBossHandler()) ShowBoss(*boss);  // else the bar waits for the boss's stage
}

void UIBossHealthBar::OnStageStarted(Stage& stage) {
  // Once a boss is held, later stages don't replace it.
  if (!_bossLevel || _bossHandler) return;
  if (EnemyHandler* boss = stage.GetBossHandler()) ShowBoss(*boss);
}

void UIBossHealthBar::ShowBoss(EnemyHandler& boss) {
  // The boss may be announced more than once; returning here avoids a second health subscription.
  if (_bossHandler.Get() == &boss) return;
  _bossHandler = engine::Handle<EnemyHandler>(boss);
  boss.onHealthChanged.Subscribe(*this, [this](float v) { OnBossHealthChanged(v); });
  GetTransform().SetLocalScale(engine::Vec3(1));
  // Counts as a fresh health change, so the bar begins to swell as it opens.
  _lastUpdatedTime = GetTime().GameTime();
  Open();
}

void UIBossHealthBar::OnBossHealthChanged(float /*value*/) { _lastUpdatedTime = GetTime().GameTime(); }

void UIBossHealthBar::OnStageCompleted(Stage& stage) {
  // A stage before the boss's leaves the bar alone.
  if (Boss() && stage.GetBossHandler() != Boss()) return;
  // The short wait leaves the final fill on view for a moment; the end of the level closes the bar
  // at once.
  Invoke(0.6f, [this] { Close(); });
}

void UIBossHealthBar::OnLevelCompleted(Level& /*level*/, bool /*result*/) { Close(); }

void UIBossHealthBar::Update() {
  if (EnemyHandler* boss = _bossHandler.Get()) Step(boss->GetAverageFreezedPercentage());
}

void UIBossHealthBar::Step(float f) {
  // The fill is the part not yet frozen: 30 percent frozen gives 0.7.
  if (engine::Image* fill = _imgFill.Get()) fill->SetFillAmount((100.0f - f) / 100.0f);
  // The index names the next quarter to pass, so each one shakes once and in order. If the freeze
  // jumps from 10 to 60, this frame takes the 25 mark, the next takes 50, and then the bar waits
  // for 75.
  if ((f >= 25 && _shakerIndex == 0) || (f >= 50 && _shakerIndex == 1) || (f >= 75 && _shakerIndex == 2) ||
      (f >= 100 && _shakerIndex == 3)) {
    ++_shakerIndex;
    ShakeBar();
  }
  const double now = GetTime().GameTime();
  _targetScale = now - _lastUpdatedTime <= _scaleUpThresholdCooldown ? engine::Vec3(1.3f) : engine::Vec3(1);
  engine::Transform& t = GetTransform();
  // Moves a fraction of the remaining distance each frame: at 60 frames per second and speed 2,
  // about one thirtieth. The swelling therefore eases in and out instead of snapping.
  t.SetLocalScale(glm::mix(t.LocalScale(), _targetScale, _scaleUpLerpSpeed * GetTime().DeltaTime()));
}

void UIBossHealthBar::ShakeBar() {
  engine::GameObject* bar = _bar.Get();
  if (!bar) return;
  engine::TweenManager& tweens = GetRuntime().GetTweens();
  engine::Transform& t = bar->GetTransform();
  // A shake can start while the last one still runs. Both sequences and their rotation steps have
  // this transform as their target, so one Kill reaches them; the scale is then reset so the new
  // shake doesn't begin from a half-grown bar.
  tweens.Kill(t);
  t.SetLocalScale(engine::Vec3(1));
  engine::TweenRef scale = tweens.MakeSequence();
  scale.Append(tweens.Scale(t, 1.25f, 0.3f).SetEase(engine::Ease::InOutBack))
      .Append(tweens.Scale(t, 1.0f, 0.3f).SetEase(engine::Ease::InOutBack))
      .SetTarget(t);
  // Rotation about the screen normal, through an angle of our own so the swing never takes the
  // long way round.
  auto setAngle = [&t](float a) { t.SetLocalEulerAngles({0, 0, a}); };
  // Runs alongside the scale sequence: three steps of 0.2 s against two of 0.3 s, so both end
  // after 0.6 s.
  engine::TweenRef rotate = tweens.MakeSequence();
  rotate.Append(tweens.Value(0, -5, 0.2f, setAngle).SetEase(engine::Ease::InOutBack).SetTarget(t))
      .Append(tweens.Value(-5, 3, 0.2f, setAngle).SetEase(engine::Ease::InOutBack).SetTarget(t))
      .Append(tweens.Value(3, 0, 0.2f, setAngle).SetEase(engine::Ease::InOutBack).SetTarget(t))
      .SetTarget(t);
}

}  // namespace coldsnap
