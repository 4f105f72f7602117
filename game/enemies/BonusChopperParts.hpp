#pragma once
// The pieces of one chopper look. A fire hit on any of them destructs the chopper.
#include <vector>

#include "engine/core/Handle.hpp"
#include "game/enemies/Damageable.hpp"

namespace engine {
class Rigidbody;
template <class T> class TypeBuilder;
}  // namespace engine

namespace coldsnap {

class BonusChopperParts : public Damageable {
 public:
  static void Describe(engine::TypeBuilder<BonusChopperParts>& type);

  void Hit(const engine::Vec3& hitPoint) override;
  // Every piece becomes dynamic and gets a random velocity change of up to `forceAmount` per axis.
  void Explode(float forceAmount);

  // Authored.
  std::vector<engine::Handle<engine::Rigidbody>> _rbs;
};

}  // namespace coldsnap
