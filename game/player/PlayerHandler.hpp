#pragma once
// The player object's handler. For now only the player's death, which the enemies need: the hands,
// stage events and hand switching join with the player's own work.
#include "engine/core/Event.hpp"
#include "engine/scene/Behaviour.hpp"

namespace coldsnap {

class PlayerHandler : public engine::Behaviour {
 public:
  engine::Event<> PlayerDead;  // raised once, when the player dies

  // Kills the player when death is possible now; two attacks in one frame kill once.
  void Die();
  bool IsDead() const { return _isDead; }
  void SetDiePossible(bool value) { _diePossible = value; }

 private:
  bool _isDead = false;
  bool _diePossible = true;
};

}  // namespace coldsnap
