/*
 * Reads a path from the object's children at each call and keeps no copy, so moved, added or
 * removed children show up in the next result.
 */
#include "game/enemies/SimplePath.hpp"

#include "engine/assets/Reflect.hpp"
#include "engine/scene/Transform.hpp"

ENGINE_REGISTER_BEHAVIOUR(coldsnap::SimplePath);

namespace coldsnap {

void SimplePath::Describe(engine::TypeBuilder<SimplePath>& type) { type.Field("_gizmoColor", &SimplePath::_gizmoColor); }

std::vector<engine::Vec3> SimplePath::GetPoints() const {
  std::vector<engine::Vec3> points;
  points.reserve(GetTransform().Children().size());
  for (const engine::Transform* c : GetTransform().Children()) points.push_back(c->Position());
  return points;
}

float SimplePath::GetLength() const {
  const auto points = GetPoints();
  float length = 0;
  // Starting at 1 pairs each point with the one before: x positions 0, 3 and 7 give 3 + 4 = 7.
  for (std::size_t i = 1; i < points.size(); ++i) length += engine::Distance(points[i - 1], points[i]);
  return length;
}

}  // namespace coldsnap
