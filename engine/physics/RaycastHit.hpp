#pragma once
#include "engine/core/Handle.hpp"
#include "engine/core/Math.hpp"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

// One hit of a query. The handles read empty once their target is destroyed.
struct RaycastHit {
  Vec3 point{0.0f};   // world space, on the collider's surface
  Vec3 normal{0.0f};  // surface normal at the point, unit length
  float distance = 0; // metres from the query's origin along its direction
  Handle<Collider> collider;
  Handle<Rigidbody> rigidbody;  // the collider's attached body, if any
  Handle<Transform> transform;  // the body's transform if there is a body, else the collider's
};

// Whether a query reports trigger colliders.
enum class QueryTriggers { Collide, Ignore };

}  // namespace engine
