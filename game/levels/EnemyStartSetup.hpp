#pragma once
// Per-placement settings of an enemy copied into a level (ground enemy, bomb thrower or flyer): the
// enemy templates are shared by every level, so a level node that grafts one carries this beside it
// to give that one enemy its start delay, its start path (ground enemies only), how soon it freezes
// and its look. Applied when the copy is created, before the stage
// enables anyone.
#include <string>

#include "engine/core/Handle.hpp"
#include "engine/scene/Behaviour.hpp"
#include "game/enemies/SimplePath.hpp"

namespace engine {
template <class T> class TypeBuilder;
}

namespace coldsnap {

class EnemyStartSetup : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<EnemyStartSetup>& type);
  void Awake() override;

  // Authored.
  float _startDelay = 0;                     // seconds before the enemy moves
  engine::Handle<SimplePath> _startWalkPath;  // walked before the chase; none: straight at the player
  std::string _skin;    // name of one of the enemy's skin objects; empty keeps the template's
  std::string _weapon;  // name of one of the enemy's weapon objects; empty keeps the template's
  float _freezeScale = 1;  // times the template's seconds per body part to freeze (0 < scale <= 4)

 private:
  bool _applied = false;
};

}  // namespace coldsnap
