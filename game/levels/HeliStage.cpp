/*
 * Plays the helicopter exit as a chain of delayed steps and callbacks. Start binds the stage and
 * sets the hover going; MoveToHelicopter then leads through a wait, the walk, the ladder grab and
 * the turn to LeaveFromStage, and finally to the caller's action. The steps share the handles
 * given to Installer and look them up again when they run, since objects may disappear during the
 * waits. Missing markers, ladder or look point shorten the sequence without stopping it.
 */
#include "game/levels/HeliStage.hpp"

#include <vector>

#include "engine/core/Log.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/di/Container.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/time/Time.hpp"
#include "game/player/AudioManager.hpp"
#include "game/player/PlayerCameraHandler.hpp"
#include "game/player/PlayerHandler.hpp"
#include "game/player/PlayerMovement.hpp"

ENGINE_REGISTER_BEHAVIOUR(coldsnap::HeliStage);

namespace coldsnap {

void HeliStage::Describe(engine::TypeBuilder<HeliStage>& type) {
  type.Field("_helicopter", &HeliStage::_helicopter)
      .Field("_movePoint", &HeliStage::_movePoint)
      .Field("_startStagePoint", &HeliStage::_startStagePoint)
      .Field("_endStagePoint", &HeliStage::_endStagePoint)
      .Field("_playerLookPoint", &HeliStage::_playerLookPoint)
      .Field("_stickLadder", &HeliStage::_stickLadder)
      .Field("_leaveSpeed", &HeliStage::_leaveSpeed)
      .Field("_leaveOffsetZ", &HeliStage::_leaveOffsetZ);
}

void HeliStage::Installer(PlayerHandler* playerHandler, PlayerCameraHandler* playerCameraHandler,
                          PlayerMovement* playerMovement, AudioManager* audioManager) {
  _audioManager = engine::Handle<AudioManager>(audioManager);
  _playerHandler = engine::Handle<PlayerHandler>(playerHandler);
  _playerCameraHandler = engine::Handle<PlayerCameraHandler>(playerCameraHandler);
  _playerMovement = engine::Handle<PlayerMovement>(playerMovement);
}

void HeliStage::Start() {
  if (engine::Container* container = engine::Container::ForScene(GetScene())) {
    // An earlier binding is kept. This comes before the helicopter check, so a stage without one
    // can still be found.
    if (!container->IsBoundHere<HeliStage>()) container->BindInstance(*this);
  }
  engine::Transform* heli = _helicopter.Get();
  if (!heli) {
    engine::Log::Warning("HeliStage => '" + GetTransform().Path() + "' has no _helicopter; the exit cannot fly");
    return;
  }
  // Up 0.3 over 1 s, then back, forever.
  const float y = heli->LocalPosition().y;
  engine::Handle<engine::Transform> h(heli);
  GetRuntime()
      .GetTweens()
      .Value(y, y + 0.3f, 1.0f,
             [h](float v) {
               if (!h) return;
               // Only the height is replaced; x and z are read back on every step, so the hover
               // does not undo the departure's movement.
               engine::Vec3 p = h->LocalPosition();
               p.y = v;
               h->SetLocalPosition(p);
             })
      .SetTarget(*heli)
      .SetEase(engine::Ease::Linear)
      .SetLoops(-1, engine::LoopType::Yoyo);
}

void HeliStage::MoveToHelicopter(std::function<void()> onMovementComplete) {
  // The rotor is heard from the helicopter for the whole exit.
  if (AudioManager* audio = _audioManager.Get(); audio && _helicopter)
    if (!audio->IsAudioPlaying(AudioType::HeliRotor)) audio->PlayAudioOn(AudioType::HeliRotor, *_helicopter.Get(), true);
  PlayerMovement* movement = _playerMovement.Get();
  if (!movement) {
    engine::Log::Warning("HeliStage => no player movement; the level completes without the exit");
    if (onMovementComplete) onMovementComplete();
    return;
  }
  // The path is fixed now, while the player still stands at the end stage.
  std::vector<engine::Vec3> path{movement->GetTransform().Position()};
  // Absent markers are left out, which moves the later points forward while kStartJumpingAt stays
  // at 3, so the climb then begins at a different marker.
  if (const StartStagePoint* p = _startStagePoint.Get()) path.push_back(p->GetPointPoisiton());
  if (const EndStagePoint* p = _endStagePoint.Get()) path.push_back(p->GetPointPoisiton());
  if (const engine::Transform* p = _movePoint.Get()) path.push_back(p->Position());
  Invoke(kWalkDelay, [this, path = std::move(path), done = std::move(onMovementComplete)]() mutable {
    PlayerMovement* walker = _playerMovement.Get();
    if (!walker) return;
    // Scales the current speed and does not restore it: 4 becomes 6.2, and another call would
    // multiply that again.
    walker->SetMovementSpeed(walker->GetMovementSpeed() * kSpeedFactor);
    engine::Handle<HeliStage> self(this);
    walker->MoveTo(std::move(path), [self, done = std::move(done)]() mutable {
      if (!self) return;
      PlayerHandler* player = self->_playerHandler.Get();
      engine::Transform* ladder = self->_stickLadder.Get();
      if (player && ladder) player->StickToLadder(*ladder);
      const engine::Transform* look = self->_playerLookPoint.Get();
      // Held as one step because it runs either when the turn ends or at once if there is nothing
      // to look at. Departure comes first, so at the default speed the helicopter has flown about
      // 0.9 units when the caller hears.
      auto leave = [self, done = std::move(done)] {
        if (!self) return;
        self->LeaveFromStage();
        self->Invoke(kCompleteDelay, [done] {
          if (done) done();
        });
      };
      if (player && look) player->LookToLocalPoint(look->Position(), kLookTime, std::move(leave));
      else leave();
    }, kStartJumpingAt);
  });
}

void HeliStage::LeaveFromStage() {
  if (_leaving) return;  // one departure: two would fly it twice as fast
  _leaving = StartRoutine(Leave());
}

engine::Routine HeliStage::Leave() {
  for (;;) {
    // Looked up every frame, so the loop merely idles if the helicopter is gone. World space keeps
    // the course along -Z whichever way it faces.
    if (engine::Transform* heli = _helicopter.Get())
      heli->Translate(engine::Vec3(0.0f, 0.0f, -1.0f) * _leaveSpeed * GetTime().DeltaTime(), engine::Space::World);
    co_await engine::WaitEndOfFrame{};
  }
}

}  // namespace coldsnap
