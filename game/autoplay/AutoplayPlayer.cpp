#include "game/autoplay/AutoplayPlayer.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/di/Container.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/ScriptedPointerSource.hpp"
#include "engine/platform/Preferences.hpp"
#include "engine/render/Camera.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "game/ui/AdOverlay.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/autoplay/OfferChoice.hpp"
#include "game/ui/panels/PremiumOfferPanel.hpp"
#include "game/core/ManagerInstaller.hpp"
#include "game/core/UserDataManager.hpp"
#include "game/enemies/BonusChopperHandler.hpp"
#include "game/enemies/EnemyBodyPart.hpp"
#include "game/enemies/EnemyHandler.hpp"
#include "game/enemies/FlyingEnemyHandler.hpp"
#include "game/enemies/RangedEnemyHandler.hpp"
#include "game/enemies/RangedProjectile.hpp"
#include "game/enemies/IHittable.hpp"
#include "game/enemies/SimplePath.hpp"
#include "game/levels/Level.hpp"
#include "game/levels/LevelManager.hpp"
#include "game/levels/Stage.hpp"
#include "game/player/IHand.hpp"
#include "game/player/PlayerCameraHandler.hpp"
#include "game/player/PlayerHandler.hpp"
#include "game/player/attack/FireHand.hpp"
#include "game/player/attack/IceHand.hpp"

namespace coldsnap {

namespace {
constexpr float kFollow = 0.2f;         // share of the offset the finger closes each frame
constexpr int kStartTapAfter = 20;      // frames into a gameplay scene before the start tap
constexpr float kButtonInterval = 0.5f; // seconds between two button taps
constexpr float kSwitchMargin = 1.0f;   // seconds another enemy must be sooner to be worth a switch
constexpr float kFinishFrom = 96;       // percent frozen from which the beam stays to finish an enemy
constexpr float kUrgent = 3.0f;         // seconds from striking that make another enemy more urgent
constexpr float kEdge = 0.04f;          // share of the screen kept clear at its edges
constexpr float kBombSpeed = 5;         // m/s a player soon learns a bomb flies at
constexpr float kFarthestSwipe = 2.0f;  // screens: the largest offset steered by in one frame
constexpr float kAimRate = 14.0f;       // 1/s: how fast the perfect player's finger closes on its aim

// Degrees in (-180, 180].
float Wrapped(float degrees) {
  degrees = std::fmod(degrees, 360.0f);
  if (degrees > 180) degrees -= 360;
  if (degrees <= -180) degrees += 360;
  return degrees;
}

// How far the finger must move, in pixels, to turn the aim pivot (which the drag turns at once, the
// view easing after it) onto `world`, within the pivot's turning limits.
engine::Vec2 SwipeOnto(const PlayerCameraHandler& aim, const engine::Vec3& world, engine::Vec2 screen) {
  const engine::Transform& pivot = aim.GetTransform();
  const engine::Transform* parent = pivot.Parent();
  const engine::Vec3 to = world - pivot.Position();
  const engine::Vec3 local = parent ? glm::inverse(parent->Rotation()) * to : to;
  const float yaw = glm::degrees(std::atan2(local.x, local.z));
  const float pitch = -glm::degrees(std::atan2(local.y, std::sqrt(local.x * local.x + local.z * local.z)));
  const engine::Vec3 now = pivot.LocalEulerAngles();
  const float wantYaw = engine::Clamp(yaw, -aim.yRotLimitValue, aim.yRotLimitValue);
  const float wantPitch = engine::Clamp(pitch, aim.xRotMinValue, aim.xRotMaxValue);
  const float speedX = aim.GetSpeedX(), speedY = aim.GetSpeedY();
  return {speedY > 0 ? Wrapped(wantYaw - Wrapped(now.y)) / speedY * screen.x : 0.0f,
          speedX > 0 ? -Wrapped(wantPitch - Wrapped(now.x)) / speedX * screen.y : 0.0f};
}

// +1 to turn right, -1 to turn left onto a point behind the view: the shorter way round. A point
// behind the camera projects mirrored, so its viewport x cannot tell; the camera's right axis can.
// Always turning one way could never reach a target on the other side once the view stops at its
// turning limit (the view then stayed on whatever stood there, with the target out of reach).
float TurnSideFor(const engine::Camera& camera, const engine::Vec3& world) {
  const engine::Transform& view = camera.GetTransform();
  return glm::dot(world - view.Position(), view.Right()) >= 0 ? 1.0f : -1.0f;
}
}  // namespace

AutoplayPlayer::AutoplayPlayer(engine::Runtime& runtime, Mode mode, std::uint64_t seed) : _runtime(&runtime), _mode(mode) {
  if (mode == Mode::Human) _human = std::make_unique<HumanHand>(HumanProfile::Standard(), seed);
  if (mode == Mode::Novice) _human = std::make_unique<HumanHand>(HumanProfile::Novice(), seed);
  engine::Input* input = runtime.Find<engine::Input>();
  if (!input) input = &runtime.Emplace<engine::Input>(runtime);
  _pointer = &input->SetSource(std::make_unique<engine::ScriptedPointerSource>(input->ScreenSize()));
  // Before the input is sampled, so a press lands in the same frame.
  _hook = runtime.AddHook(engine::Phase::Input, [this] { Step(); }, -100);
}

AutoplayPlayer::~AutoplayPlayer() {
  _runtime->RemoveHook(_hook);
  if (!quiet) engine::Log::Notice(Summary());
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

void AutoplayPlayer::DragOnto(const engine::Vec3& world, bool ice) {
  engine::Container* c = ManagerInstaller::MainContainer();
  engine::Camera* camera = c ? c->Resolve<engine::Camera>() : nullptr;
  const engine::Vec2 screen = _runtime->Find<engine::Input>()->ScreenSize();
  const float dt = _runtime->GetTime().UnscaledDeltaTime();
  const auto targetId = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(_target.Get()));
  if (_human && !_held) {
    // A person takes in a new target before putting a finger down for it.
    _human->Move(dt, targetId, engine::Vec2(0), kFollow, screen.x);
    if (!_human->Ready()) return;
  }
  if (!_held) {
    _finger = screen * 0.5f;
    _lastSwipe = engine::Vec2(0);
    _pointer->PressAt(_finger);
    _held = true;
    return;
  }
  PlayerCameraHandler* aim = c ? c->Resolve<PlayerCameraHandler>() : nullptr;
  if (!_human && ice && aim) {
    // The perfect player knows where its swipe turns the view and swipes there, a share a moment:
    // steered by the easing view instead, it kept pushing while the view caught up, and with frames
    // of uneven length (a short one barely moves the view, a long one snaps it) it swung past the
    // target and back, freezing little (level 27 lost in 4 of 8 runs at 10 to 90 frames a second).
    // The game samples the finger before this step, so the pivot does not show the last move yet:
    // that move is taken off what is left to swipe (else the pivot swings past the target and back).
    const engine::Vec2 left = SwipeOnto(*aim, world, screen) - _lastSwipe;
    _lastSwipe = left * (1 - std::exp(-kAimRate * dt));
    MoveFinger(_finger + _lastSwipe, screen);
    if (!_held) _lastSwipe = engine::Vec2(0);
    return;
  }
  if (!camera) return;
  const engine::Vec3 vp = camera->WorldToViewportPoint(world);
  const engine::Vec2 byView((vp.x - 0.5f) * screen.x, (vp.y - 0.5f) * screen.y);
  engine::Vec2 off = byView;
  if (vp.z <= 0) {
    off = engine::Vec2(screen.x * 0.3f * TurnSideFor(*camera, world), 0);  // behind: keep turning
  } else {
    // The beam goes to the spot under the middle of the screen; bullets leave the hand, below and
    // beside the view: for them steer by where the fire point's line crosses the target's depth.
    PlayerHandler* player = c->Resolve<PlayerHandler>();
    engine::Transform* fp = nullptr;
    if (!ice && player) {
      if (auto* hand = dynamic_cast<FireHand*>(player->HandFire())) fp = hand->firePoint.Get();
    }
    if (fp) {
      const engine::Vec3 along = fp->Position() + glm::normalize(fp->Forward()) * engine::Distance(fp->Position(), world);
      const engine::Vec3 bp = camera->WorldToViewportPoint(along);
      if (bp.z > 0) off = engine::Vec2((vp.x - bp.x) * screen.x, (vp.y - bp.y) * screen.y);
    }
  }
  // A person steers by the middle of the view until they have learnt where the beam lands. The beam
  // now lands under the middle of the view, so the two agree; with a beam along the glove's own line
  // this is what made the novice lose as often as people did.
  if (_human && ice && vp.z > 0) off = _human->Steer(dt, true, byView, off);
  // A target far off to the side projects many screens away: a step towards it from mid-screen
  // would leave the screen at once, so the finger would lift and press again for ever without the
  // view ever turning. It turns as fast as a whole swipe allows instead.
  off = glm::clamp(off, -kFarthestSwipe * screen, kFarthestSwipe * screen);
  // A fixed share per frame: the view answers a move one frame late, so a larger share would
  // overshoot at low frame rates.
  MoveFinger(_finger + (_human ? _human->Move(dt, targetId, off, kFollow, screen.x) : off * kFollow), screen);
}

void AutoplayPlayer::MoveFinger(engine::Vec2 wanted, engine::Vec2 screen) {
  const engine::Vec2 lo = screen * kEdge, hi = screen * (1 - kEdge);
  if (wanted.x < lo.x || wanted.y < lo.y || wanted.x > hi.x || wanted.y > hi.y) {
    // Out of room: lift, and the next frame presses mid-screen to go on turning from there.
    _pointer->Release();
    _held = false;
    return;
  }
  _finger = wanted;
  _pointer->MoveTo(_finger);
}

engine::Vec3 AutoplayPlayer::AimPoint(IHittable& h) {
  // The torso of an enemy (its body part's transform follows the running, crawling and hovering
  // pose), where the beam touches the arms and legs too; a bomb itself.
  if (auto* enemy = dynamic_cast<EnemyBase*>(&h))
    for (const auto& part : enemy->EnemyBodyParts())
      if (part && part->BodyPartEnum() == BodyPartEnum::Upper_Body) return part->GetTransform().Position();
  if (dynamic_cast<RangedProjectile*>(&h)) return h.GetTransform().Position();
  return h.GetTransform().Position() + engine::Vec3(0, 1, 0);
}

float AutoplayPlayer::StartDelayLeft(IHittable& h, float startDelay) {
  const double now = _runtime->GetTime().GameTime();
  auto it = std::find_if(_enabledSince.begin(), _enabledSince.end(), [&](auto& e) { return e.first.Get() == &h; });
  if (it == _enabledSince.end()) {
    _enabledSince.emplace_back(engine::Handle<IHittable>(h), now);
    it = _enabledSince.end() - 1;
  }
  return std::max(0.0f, startDelay - static_cast<float>(now - it->second));
}

float AutoplayPlayer::SecondsToStrike(IHittable& h, const engine::Vec3& eye) {
  // A bomb strikes as its flight ends; a thrower with its next bomb, a flight after the throw; a
  // flyer half a second after its rise brings it within reach.
  if (auto* bomb = dynamic_cast<RangedProjectile*>(&h)) return bomb->FlightLeft();
  if (auto* thrower = dynamic_cast<RangedEnemyHandler*>(&h)) {
    const float flight = engine::Distance(thrower->GetTransform().Position(), eye) / kBombSpeed;
    if (!thrower->IsEnabled()) return StartDelayLeft(h, thrower->_startDelay) + thrower->_attackCooldown + flight;
    const float sinceShot = static_cast<float>(_runtime->GetTime().GameTime() - thrower->LastShootTime());
    return std::max(0.0f, thrower->_attackCooldown - sinceShot) + flight;
  }
  if (auto* flyer = dynamic_cast<FlyingEnemyHandler*>(&h)) {
    if (flyer->HasAttacked()) return 0;
    PlayerHandler* player = ManagerInstaller::MainContainer() ? ManagerInstaller::MainContainer()->Resolve<PlayerHandler>() : nullptr;
    const engine::Vec3 feet = player ? player->GetTransform().Position() : eye;
    const float wait = flyer->IsEnabled() ? 0.0f : StartDelayLeft(h, flyer->_startDelay);
    return wait + flyer->SecondsToReach(feet) + FlyingEnemyHandler::kAttackDelay;
  }
  return -1;
}

float AutoplayPlayer::SecondsToArrival(IHittable& h, const engine::Vec3& eye) {
  auto flat = [](engine::Vec3 a, engine::Vec3 b) {
    a.y = b.y = 0;
    return engine::Distance(a, b);
  };
  if (const float strike = SecondsToStrike(h, eye); strike >= 0) return strike;
  auto* enemy = dynamic_cast<EnemyHandler*>(&h);
  if (!enemy) return flat(h.GetTransform().Position(), eye) / 2.5f;
  // The way left: straight at the player, or for one still on its start path, to the path's end
  // first (the turns are left out: a little sooner than it will be).
  float distance = flat(h.GetTransform().Position(), eye);
  const bool walkingPath = !enemy->IsEnabled() && enemy->PathAnimation().IsActive();
  if (walkingPath)
    if (SimplePath* path = enemy->_startWalkPath.Get()) {
      const auto points = path->GetPoints();
      if (!points.empty())
        distance = flat(h.GetTransform().Position(), points.back()) + flat(points.back(), eye);
    }
  // A start delay runs from when the stage enabled it (its path walk waits the same delay).
  const float wait = enemy->IsActive() && !enemy->IsEnabled() ? StartDelayLeft(h, enemy->_startDelay) : 0.0f;
  const float speed = std::max(enemy->MovementSpeed, EnemyHandler::kMinimumSpeed);
  return wait + std::max(0.0f, distance - enemy->stoppingDistance) / speed;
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
  float bestScore = 1e30f;
  auto consider = [&](IHittable* h, float score) {
    if (score < bestScore) bestScore = score, best = h;
  };
  if (fire) {
    // Statues awaiting the fire hand, and on the bonus level the choppers in flight: the nearest.
    if (_hittablesOf != level) {
      _hittablesOf = level;
      _hittables.Forget();
    }
    // Whole enemies only: their body parts are hittables too, frozen with them. Gathered again only
    // when the tree changed.
    const auto& enemies = _hittables.Get(level->GetGameObject().GetScene(), [&] {
      std::vector<IHittable*> out;
      for (IHittable* h : level->GetGameObject().GetComponentsInChildren<IHittable>())
        if (dynamic_cast<EnemyBase*>(h)) out.push_back(h);
      return out;
    });
    for (IHittable* h : enemies) {
      if (!h->GetGameObject().ActiveInHierarchy()) continue;
      if ((h->HasCompletelyFreezed() && !h->IsDead) ||
          (dynamic_cast<BonusChopperHandler*>(h) && static_cast<BonusChopperHandler*>(h)->IsEnabled()))
        consider(h, engine::Distance(h->GetTransform().Position(), eye));
    }
    return best;
  }
  Stage* stage = level->GetCurrentStage();
  if (!stage) return nullptr;
  IHittable* current = _target.Get();
  // One nearly frozen is finished first (a statue no longer walks), unless another is about to strike.
  const bool finishing = current && !current->HasCompletelyFreezed() && dynamic_cast<EnemyBase*>(current) &&
                         static_cast<EnemyBase*>(current)->AverageFreezedPercentage() >= kFinishFrom;
  for (auto& h : stage->GetNormalEnemies()) {
    if (!h || h->HasCompletelyFreezed() || !h->GetGameObject().ActiveInHierarchy()) continue;
    // A bomb only takes the beam once its colliders are on.
    if (auto* bomb = dynamic_cast<RangedProjectile*>(h.Get()); bomb && !bomb->IsArmed()) continue;
    if (!Noticed(*h)) continue;
    float eta = SecondsToArrival(*h, eye);
    if (h.Get() == current) eta = finishing ? std::min(eta, kUrgent) : eta - kSwitchMargin;
    // The one under the beam keeps it unless another is clearly sooner: each switch costs a swing.
    consider(h.Get(), eta);
  }
  return best;
}

// The active buttons of the screen's UI, in tree order: those under the scene's root canvases, the
// only ones the pointer reaches (the level's thousands of other objects are not walked).
std::vector<engine::Button*> AutoplayPlayer::ScreenButtons(const engine::Scene& scene) {
  std::vector<engine::Button*> out;
  for (engine::Transform* root : scene.Roots()) {
    const engine::GameObject& g = root->GetGameObject();
    if (!g.ActiveInHierarchy() || !g.GetComponent<engine::Canvas>()) continue;
    const auto found = g.GetComponentsInChildren<engine::Button>();
    out.insert(out.end(), found.begin(), found.end());
  }
  return out;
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
  // An offer it wants is taken first, once; after that (an advertisement that paid nothing) it
  // chooses like any other screen.
  if (engine::Button* wanted = OfferChoice::Preferred(scene); wanted && countOf(*wanted) == 0) best = wanted;
  // Otherwise the button tapped least so far on this screen, so a button that does nothing (a
  // claim without an advertisement to watch) gives way to the next one.
  const bool chosen = best != nullptr;
  for (engine::Button* b : _buttons.Get(scene, [&] { return ScreenButtons(scene); })) {
    if (chosen) break;
    if (!b->IsInteractable() || !b->GetGameObject().GetComponent<engine::RectTransform>()) continue;
    if (!OfferChoice::BigEnoughToTap(*b)) continue;
    const int n = countOf(*b);
    if (!best || n < bestCount) {
      best = b;
      bestCount = n;
    }
  }
  if (!best) return;
  ++countOf(*best);
  PressOn(*best);
}

void AutoplayPlayer::PressOn(engine::Button& button) {
  const auto corners = button.GetGameObject().GetComponent<engine::RectTransform>()->ScreenCorners();
  _pointer->PressAt((corners[0] + corners[2]) * 0.5f);
  _tapFrames = 2;
}

// The windowed run's simulated advertisement lies over every scene, in the persistent one, where
// the screen's own buttons are not looked for. A person watches a rewarded one to the end and then
// closes it; nothing else on the screen is touched meanwhile.
bool AutoplayPlayer::AnswerAdvertisement() {
  for (AdOverlay* ad : _runtime->PersistentScene().FindAll<AdOverlay>()) {
    if (!ad->IsShowing()) continue;
    Lift();
    // One tap on the close button, then a moment to let it close: the game sees a tap a frame after
    // it is made, so the advertisement still shows right after; tapped again, that second tap fell
    // through to the menu under it and started the level before the player was ready.
    _adTapWait -= _runtime->GetTime().UnscaledDeltaTime();
    if (engine::Button* close = ad->CloseButton(); close && ad->CloseWouldReward() && _adTapWait <= 0) {
      PressOn(*close);
      _adTapWait = kButtonInterval;
    }
    return true;
  }
  _adTapWait = 0;
  return false;
}

void AutoplayPlayer::Step() {
  engine::Scene& scene = _runtime->ActiveScene();
  const float dt = _runtime->GetTime().UnscaledDeltaTime();
  if (auto* prefs = _runtime->Find<engine::Preferences>()) {
    const int index = prefs->GetInt(LevelManager::kLevelIndexKey);
    // A lost level skipped from the fail panel moves the index on too; it stays counted as lost.
    if (_levelIndexSeen >= 0 && index > _levelIndexSeen && !_deathCounted) ++_won;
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
  if (AnswerAdvertisement()) return;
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
    _enabledSince.clear();
    _noticed.clear();
    Lift();
  }
  ++_framesInScene;
  const PremiumOfferPanel* offer = _offer.Get(scene);
  if (offer && offer->GetGameObject().ActiveInHierarchy()) {
    // Answered first, in either mode; the start tap follows once the main menu is up.
    _framesInScene = 0;
    _buttonCooldown -= dt;
    if (_buttonCooldown <= 0) {
      _buttonCooldown = kButtonInterval;
      TapButtons(scene);
    }
    return;
  }
  PlayerHandler* player = c->Resolve<PlayerHandler>();
  if (player && player->IsDead() && !_deathCounted) {
    _deathCounted = true;
    ++_lost;
  }
  // A dead player's hands stay out while the fail panel comes in (the game puts them away only when
  // a stage is won), but the fight is over: the panel's buttons are what is left to tap.
  const bool lost = player && player->IsDead();
  const bool fire = !lost && player && player->HandFire() && player->HandFire()->IsEnabled();
  const bool ice = !lost && player && player->HandIce() && player->HandIce()->IsEnabled();
  // A level that another tap has started already (the tap that closed an advertisement over the
  // menu reaches the menu's tap-to-start) is fought at once: no shop visit, no start tap. Waiting
  // out the start tap's frames let the first runners in unopposed (two seconds at 10 frames a second).
  if (_framesInScene <= kStartTapAfter && (fire || ice)) _framesInScene = kStartTapAfter + 1;
  if (_framesInScene == kStartTapAfter && _mode == Mode::Win) {
    // Now and then a visit to the shop comes first.
    engine::Button* tap = nullptr;
    if (_shopVisit.Busy(scene, dt, tap)) {
      --_framesInScene;
      if (tap) PressOn(*tap);
      return;
    }
  }
  if (_framesInScene == kStartTapAfter) {
    // The start tap (or the first menu button, once menus exist).
    _pointer->PressAt(_runtime->Find<engine::Input>()->ScreenSize() * 0.5f);
    _tapFrames = 2;
    return;
  }
  if (_mode == Mode::Idle || _framesInScene < kStartTapAfter) return;
  _buttonCooldown -= dt;
  // While the beam fights, the screen's buttons (pause, settings) are left alone. The fire hand
  // lifts now and then: a panel may have come up over the play (the bonus level's success panel
  // opens while choppers still fly) and wants a tap.
  _heldFrames = _held ? _heldFrames + 1 : 0;
  if (!ice && _heldFrames > 180) Lift();
  if (!fire && !ice && _held) {
    // The finger comes off the screen first: a tap pressed while it is still down would only drag
    // it onto the button, and no button takes a press that began elsewhere.
    Lift();
    return;
  }
  if (!fire && !ice && _buttonCooldown <= 0) {
    _buttonCooldown = kButtonInterval;
    TapButtons(scene);
    if (_tapFrames > 0) return;
  }
  if (fire && !_held && _buttonCooldown <= 0) {
    _buttonCooldown = kButtonInterval;
    TapButtons(scene);
    if (_tapFrames > 0) return;
  }
  if (!fire && !ice) {
    Lift();
    return;
  }
  if (TapSkillButton(scene)) return;
  IHittable* target = _target.Get();
  const bool stillWanted = target && target->GetGameObject().ActiveInHierarchy() &&
                           (fire ? !target->IsDead && (target->HasCompletelyFreezed() || dynamic_cast<BonusChopperHandler*>(target))
                                 : !target->HasCompletelyFreezed());
  if (!stillWanted) {
    Lift();
    target = nullptr;
  }
  // The ice beam looks again every frame for the enemy that threatens most; statues and choppers
  // are held until they break.
  if (!target || ice) {
    IHittable* chosen = ChooseTarget(fire);
    if (!chosen) return;
    target = chosen;
    _target = engine::Handle<IHittable>(target);
  }
  DragOnto(AimPoint(*target), ice);
}

}  // namespace coldsnap
