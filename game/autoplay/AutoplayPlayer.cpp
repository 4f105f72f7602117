#include "game/autoplay/AutoplayPlayer.hpp"

#include <algorithm>
#include <cstdio>

#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/di/Container.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/ScriptedPointerSource.hpp"
#include "engine/platform/Preferences.hpp"
#include "engine/render/Camera.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/core/ManagerInstaller.hpp"
#include "game/core/UserDataManager.hpp"
#include "game/enemies/BonusChopperHandler.hpp"
#include "game/enemies/IHittable.hpp"
#include "game/levels/Level.hpp"
#include "game/levels/LevelManager.hpp"
#include "game/levels/Stage.hpp"
#include "game/player/IHand.hpp"
#include "game/player/PlayerHandler.hpp"

namespace coldsnap {

namespace {
constexpr float kFollow = 0.2f;         // share of the offset the finger closes each frame
constexpr int kStartTapAfter = 20;      // frames into a gameplay scene before the start tap
constexpr float kButtonInterval = 0.5f; // seconds between two button taps
}  // namespace

AutoplayPlayer::AutoplayPlayer(engine::Runtime& runtime, Mode mode) : _runtime(&runtime), _mode(mode) {
  engine::Input* input = runtime.Find<engine::Input>();
  if (!input) input = &runtime.Emplace<engine::Input>(runtime);
  _pointer = &input->SetSource(std::make_unique<engine::ScriptedPointerSource>(input->ScreenSize()));
  // Before the input is sampled, so a press lands in the same frame.
  _hook = runtime.AddHook(engine::Phase::Input, [this] { Step(); }, -100);
}

AutoplayPlayer::~AutoplayPlayer() {
  _runtime->RemoveHook(_hook);
  engine::Log::Info(Summary());
}

std::string AutoplayPlayer::Summary() const {
  char text[160];
  std::snprintf(text, sizeof text, "Autoplay => %d levels won, %d lost, gold %d", _won, _lost, _gold);
  return text;
}

void AutoplayPlayer::Lift() {
  if (_held) _pointer->Release();
  _held = false;
  _target = {};
}

void AutoplayPlayer::DragOnto(const engine::Vec3& world) {
  engine::Container* c = ManagerInstaller::MainContainer();
  engine::Camera* camera = c ? c->Resolve<engine::Camera>() : nullptr;
  const engine::Vec2 screen = _runtime->Find<engine::Input>()->ScreenSize();
  if (!_held) {
    _finger = screen * 0.5f;
    _pointer->PressAt(_finger);
    _held = true;
    return;
  }
  if (!camera) return;
  const engine::Vec3 vp = camera->WorldToViewportPoint(world);
  engine::Vec2 off((vp.x - 0.5f) * screen.x, (vp.y - 0.5f) * screen.y);
  if (vp.z <= 0) off = engine::Vec2(screen.x * 0.3f, 0);  // behind: keep turning
  _finger = glm::clamp(_finger + off * kFollow, engine::Vec2(0), screen);
  _pointer->MoveTo(_finger);
}

IHittable* AutoplayPlayer::ChooseTarget(bool fire) {
  engine::Container* c = ManagerInstaller::MainContainer();
  LevelManager* levels = c ? c->Resolve<LevelManager>() : nullptr;
  Level* level = levels ? levels->GetCurrentLevel() : nullptr;
  if (!level) return nullptr;
  const engine::Vec3 eye = [&] {
    PlayerHandler* p = c->Resolve<PlayerHandler>();
    return p ? p->GetTransform().Position() : engine::Vec3(0);
  }();
  IHittable* best = nullptr;
  float bestSq = 1e30f;
  auto consider = [&](IHittable* h) {
    if (!h || !h->GetGameObject().ActiveInHierarchy()) return;
    const engine::Vec3 d = h->GetTransform().Position() - eye;
    const float sq = glm::dot(d, d);
    if (sq < bestSq) bestSq = sq, best = h;
  };
  if (fire) {
    // Statues awaiting the fire hand, and on the bonus level the choppers in flight.
    for (IHittable* h : level->GetGameObject().GetComponentsInChildren<IHittable>())
      if ((h->HasCompletelyFreezed() && !h->IsDead) ||
          (dynamic_cast<BonusChopperHandler*>(h) && static_cast<BonusChopperHandler*>(h)->IsEnabled()))
        consider(h);
  } else if (Stage* stage = level->GetCurrentStage()) {
    for (auto& h : stage->GetNormalEnemies())
      if (h && !h->HasCompletelyFreezed()) consider(h.Get());
  }
  return best;
}

void AutoplayPlayer::TapButtons(engine::Scene& scene) {
  if (_tapScene != &scene) {
    _tapScene = &scene;
    _taps.clear();
  }
  auto countOf = [this](engine::Button& b) -> int& {
    for (auto& [h, n] : _taps)
      if (h.Get() == &b) return n;
    _taps.emplace_back(engine::Handle<engine::Button>(b), 0);
    return _taps.back().second;
  };
  engine::Button* best = nullptr;
  int bestCount = 0;
  for (engine::Button* b : scene.FindAll<engine::Button>()) {
    if (!b->IsInteractable() || !b->GetGameObject().GetComponent<engine::RectTransform>()) continue;
    const int n = countOf(*b);
    if (!best || n < bestCount) {
      best = b;
      bestCount = n;
    }
  }
  if (!best) return;
  ++countOf(*best);
  const auto corners = best->GetGameObject().GetComponent<engine::RectTransform>()->ScreenCorners();
  _pointer->PressAt((corners[0] + corners[2]) * 0.5f);
  _tapFrames = 2;
}

void AutoplayPlayer::Step() {
  engine::Scene& scene = _runtime->ActiveScene();
  const float dt = 1.0f / 60.0f;
  if (auto* prefs = _runtime->Find<engine::Preferences>()) {
    const int index = prefs->GetInt(LevelManager::kLevelIndexKey);
    if (_levelIndexSeen >= 0 && index > _levelIndexSeen) ++_won;
    _levelIndexSeen = index;
  }
  engine::Container* c = ManagerInstaller::MainContainer();
  if (c) {
    if (auto* user = c->Resolve<UserDataManager>()) _gold = user->GetGold();
  }
  if (_tapFrames > 0) {
    if (--_tapFrames == 0) _pointer->Release();
    return;
  }
  LevelManager* levels = c ? c->Resolve<LevelManager>() : nullptr;
  if (!levels || !levels->GetCurrentLevel()) {
    Lift();
    _buttonCooldown -= dt;
    if (_buttonCooldown <= 0) {
      _buttonCooldown = kButtonInterval;
      TapButtons(scene);
    }
    return;
  }
  if (&scene != _sceneSeen) {
    _sceneSeen = &scene;
    _framesInScene = 0;
    _deathCounted = false;
    Lift();
  }
  ++_framesInScene;
  PlayerHandler* player = c->Resolve<PlayerHandler>();
  if (player && player->IsDead() && !_deathCounted) {
    _deathCounted = true;
    ++_lost;
  }
  if (_framesInScene == kStartTapAfter) {
    // The start tap (or the first menu button, once menus exist).
    _pointer->PressAt(_runtime->Find<engine::Input>()->ScreenSize() * 0.5f);
    _tapFrames = 2;
    return;
  }
  if (_mode == Mode::Idle || _framesInScene < kStartTapAfter) return;
  _buttonCooldown -= dt;
  // A finger that has held for a few seconds lifts: a panel may have come up over the play (the
  // bonus level's success panel opens while choppers still fly) and wants a tap.
  _heldFrames = _held ? _heldFrames + 1 : 0;
  if (_heldFrames > 180) Lift();
  if (_buttonCooldown <= 0 && !_held) {
    _buttonCooldown = kButtonInterval;
    TapButtons(scene);
    if (_tapFrames > 0) return;
  }
  const bool fire = player && player->HandFire() && player->HandFire()->IsEnabled();
  const bool ice = player && player->HandIce() && player->HandIce()->IsEnabled();
  if (!fire && !ice) {
    Lift();
    return;
  }
  IHittable* target = _target.Get();
  const bool stillWanted = target && target->GetGameObject().ActiveInHierarchy() &&
                           (fire ? !target->IsDead && (target->HasCompletelyFreezed() || dynamic_cast<BonusChopperHandler*>(target))
                                 : !target->HasCompletelyFreezed());
  if (!stillWanted) {
    Lift();
    target = ChooseTarget(fire);
    if (!target) return;
    _target = engine::Handle<IHittable>(target);
  }
  DragOnto(target->GetTransform().Position() + engine::Vec3(0, 1, 0));
}

}  // namespace coldsnap
