/*
 * Turns a reported particle strike into one Hit on the IHittable found on the struck object or its
 * parents, however many contact points came with it. Objects without one are ignored.
 */
#include "game/player/attack/FireBullet.hpp"

#include "engine/scene/GameObject.hpp"
#include "game/enemies/IHittable.hpp"

ENGINE_REGISTER_BEHAVIOUR(coldsnap::FireBullet);

namespace coldsnap {

void FireBullet::Describe(engine::TypeBuilder<FireBullet>& type) {
  type.Field("_particleSystem", &FireBullet::_particleSystem);
}

void FireBullet::OnParticleCollision(engine::GameObject& other, const std::vector<engine::Vec3>& intersections) {
  IHittable* hittable = other.GetComponentInParent<IHittable>();
  if (!hittable) return;
  const engine::Vec3 point = intersections.empty() ? hittable->GetTransform().Position() : intersections.front();
  hittable->Hit(point);
}

}  // namespace coldsnap
