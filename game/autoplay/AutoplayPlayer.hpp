#pragma once
// A built-in player for headless proof runs. It plays only through the pointer a person uses (a
// ScriptedPointerSource: press, move, release in pixels) and only reads the game to choose where
// to put its finger: it taps to start a level, drags the view onto the enemy that threatens most
// (the one soonest to reach the player at its present speed, a waiting one counted from the end of
// its start delay; a bomb in flight by the flight it has left, a thrower by its next bomb, a flyer
// by its rise into reach) and holds the beam on its torso (a bomb: on the bomb) until it freezes,
// then takes the next; it holds
// the fire hand on every statue in the destroy phase and on the bonus level's choppers, and taps
// the centre of any interactable button it finds by walking the UI (menus, rewards, ads).
// The finger steers by where the beam actually points (the hand fires from beside the view), and
// lifts and presses again mid-screen when it runs into the screen's edge, as a thumb does. The
// perfect player swipes the beam straight onto where its swipe turns the view; the human-like ones
// steer by what they see.
// An armed master skill is used as soon as its button shows.
// Idle mode only taps to start each level and then leaves the screen alone. Both modes answer the
// upgrade offer at the start of a level first (taking the glove, see OfferChoice).
//
// A lost level's fail panel is answered like any screen (skip when an advertisement is there to
// watch, else retry).
//
// It counts levels won (the stored index advancing, a skip after a loss aside) and lost, and logs a
// summary when it ends.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Handle.hpp"
#include "engine/core/Math.hpp"
#include "game/autoplay/AutoplayShopVisit.hpp"
#include "game/autoplay/HumanHand.hpp"
#include "game/autoplay/SceneLookup.hpp"

namespace engine {
class Button;
class Runtime;
class ScriptedPointerSource;
class Scene;
}  // namespace engine

namespace coldsnap {

class FreezeEnemyIndicatorManager;
class IHittable;
class PremiumOfferPanel;
class SkillButton;

class AutoplayPlayer {
 public:
  // Win aims perfectly and at once; Human and Novice move the finger as a person does (HumanHand,
  // with its two profiles, seeded by `seed`); Idle only starts each level.
  enum class Mode { Win, Idle, Human, Novice };

  // Installs a scripted pointer source on the runtime's input and a per-frame hook.
  AutoplayPlayer(engine::Runtime& runtime, Mode mode, std::uint64_t seed = 1);
  ~AutoplayPlayer();
  AutoplayPlayer(const AutoplayPlayer&) = delete;
  AutoplayPlayer& operator=(const AutoplayPlayer&) = delete;

  int LevelsWon() const { return _won; }
  int LevelsLost() const { return _lost; }
  int Gold() const { return _gold; }
  int ShopPurchases() const { return _shopVisit.Purchases(); }
  std::string Summary() const;
  bool quiet = false;  // no summary line in the log when it ends (the level check plays 142 runs)

 private:
  void Step();
  void TapButtons(engine::Scene& scene);
  static std::vector<engine::Button*> ScreenButtons(const engine::Scene& scene);
  bool AnswerAdvertisement();
  void PressOn(engine::Button& button);  // a tap on the button's middle
  // Taps the master skill button once it is offered (AutoplaySkills.cpp); true when it tapped.
  bool TapSkillButton(engine::Scene& scene);
  IHittable* ChooseTarget(bool fire);
  // Seconds until `h` could strike, from what a player sees: its distance, its present speed and
  // how long it has been waiting to start.
  float SecondsToArrival(IHittable& h, const engine::Vec3& eye);
  // Seconds until a bomb, a thrower's next bomb or a flyer could kill; -1 for other kinds.
  float SecondsToStrike(IHittable& h, const engine::Vec3& eye);
  // What is left of `h`'s start delay, counted from when it was first seen enabled.
  float StartDelayLeft(IHittable& h, float startDelay);
  static engine::Vec3 AimPoint(IHittable& h);
  // The human-like players choose only enemies they have noticed: on screen, or shown by their edge
  // arrow (AutoplayNoticing.cpp). Always true for the perfect player.
  bool Noticed(IHittable& h);
  void DragOnto(const engine::Vec3& world, bool ice);
  // Moves the held finger to `wanted`, or lifts it there when that is off the usable screen.
  void MoveFinger(engine::Vec2 wanted, engine::Vec2 screen);
  void Lift();

  engine::Runtime* _runtime;
  Mode _mode;
  engine::ScriptedPointerSource* _pointer = nullptr;
  std::unique_ptr<HumanHand> _human;  // none for the perfect and the idle player
  int _hook = 0;
  const void* _sceneSeen = nullptr;  // the gameplay scene the start tap was given in
  int _framesInScene = 0;
  int _tapFrames = 0;  // > 0 while a tap is held
  // Taps per button in the current scene: a button that does not move things on (an advertisement
  // that is not ready, a panel that does not exist yet) is passed over for the least-tapped one.
  std::vector<std::pair<engine::Handle<engine::Button>, int>> _taps;
  const void* _tapScene = nullptr;
  bool _held = false;
  int _heldFrames = 0;  // a finger held this long lifts once, as a person's does, to see the screen
  engine::Vec2 _finger{0};
  engine::Vec2 _lastSwipe{0};  // the perfect player's last finger move, not yet seen by the game
  engine::Handle<IHittable> _target;
  // When each enemy of the stage was first seen enabled (its start delay runs from then).
  std::vector<std::pair<engine::Handle<IHittable>, double>> _enabledSince;
  std::vector<engine::Handle<IHittable>> _noticed;  // the enemies a human-like player has seen
  SceneSearch<std::vector<engine::Button*>> _buttons;  // the screen's active buttons
  SceneSearch<std::vector<IHittable*>> _hittables;      // the active whole enemies under _hittablesOf
  const void* _hittablesOf = nullptr;
  SceneLookup<PremiumOfferPanel> _offer;
  SceneLookup<SkillButton> _skillButton;
  SceneLookup<FreezeEnemyIndicatorManager> _arrows;
  int _levelIndexSeen = -1;
  bool _deathCounted = false;
  int _won = 0, _lost = 0, _gold = 0;
  float _buttonCooldown = 0;
  float _adTapWait = 0;  // seconds before an advertisement's close button is tapped again
  AutoplayShopVisit _shopVisit;
};

}  // namespace coldsnap
