#pragma once
// The nine hand weapons as small low-poly meshes, in the right hand bone's space: the grip sits in
// the fist and the weapon points forward (+Z) out of it. Built once per weapon and shared.
#include <memory>

#include "game/enemies/WeaponType_SO.hpp"

namespace engine {
class Mesh;
}

namespace coldsnap {

class WeaponMeshes {
 public:
  // An unknown value (a damaged asset) answers the axe, as a weapon without a type asset does.
  static const std::shared_ptr<engine::Mesh>& For(WeaponEnum weapon);
};

}  // namespace coldsnap
