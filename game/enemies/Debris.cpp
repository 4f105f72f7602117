/*
 * One function writes the collision rules for the whole world, layer pair by layer pair; the other
 * puts a single object under them.
 */
#include "game/enemies/Debris.hpp"

#include "engine/physics/Collider.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/scene/GameObject.hpp"

namespace coldsnap::debris {

void SetUpCollisions(engine::PhysicsWorld& world) {
  for (int layer = 0; layer < engine::LayerMask::kLayerCount; ++layer) {
    // These flags say who collides, while the world stores who is ignored, so equal values below
    // mean the pair must be flipped.
    const bool debrisMeets = layer == kLayer || layer == kSceneryLayer || layer == kPropLayer;
    const bool sceneryMeets = layer == kLayer;
    // Only what differs is set: each change makes the world decide every pair again.
    if (world.GetIgnoreLayerCollision(kLayer, layer) == debrisMeets) world.IgnoreLayerCollision(kLayer, layer, !debrisMeets);
    // The pair of layers 12 and 13 comes up in both rows with the same answer, so neither undoes
    // the other.
    if (world.GetIgnoreLayerCollision(kSceneryLayer, layer) == sceneryMeets)
      world.IgnoreLayerCollision(kSceneryLayer, layer, !sceneryMeets);
  }
}

void Loosen(engine::GameObject& object) {
  object.SetLayer(kLayer);
  if (object.GetScene().GetRuntime().Drawn()) return;
  for (engine::Collider* c : object.GetComponents<engine::Collider>()) c->SetEnabled(false);
  if (auto* rb = object.GetComponent<engine::Rigidbody>()) rb->SetEnabled(false);
}

}  // namespace coldsnap::debris
