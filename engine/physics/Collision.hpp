#pragma once
#include <vector>

#include "engine/core/Handle.hpp"
#include "engine/core/Math.hpp"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
  Vec3 point{0.0f};
  Vec3 normal{0.0f};  // points from the other collider towards this one
  float separation = 0;  // negative while penetrating, metres
};

// What a behaviour learns in OnCollisionEnter: everything names the *other* party.
struct Collision {
  Handle<Collider> collider;
  Handle<Rigidbody> rigidbody;  // the other collider's body, if any
  Handle<GameObject> gameObject;
  Handle<Transform> transform;  // the body's transform if there is a body, else the collider's
  Vec3 relativeVelocity{0.0f};  // other's velocity minus this one's, m/s, after the step
  std::vector<ContactPoint> contacts;
};

}  // namespace engine
