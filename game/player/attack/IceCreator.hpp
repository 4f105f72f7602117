#pragma once
// One look of the ice beam: its line, its end-point object and the ice shards it leaves where it
// touches. The freezer picks the look whose id matches the equipped ice skin's laser id.
#include <cstdint>
#include <vector>

#include "engine/assets/Reflect.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Math.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {
class Template;
}

namespace coldsnap {

class IcePiece;

class IceCreator : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<IceCreator>& type);

  std::int32_t ID() const { return _id; }
  engine::LineRenderer* LineRenderer() const { return _lineRenderer.Get(); }
  engine::Transform* EndPoint() const { return _endPoint.Get(); }

  // A copy of one of the piece templates, chosen uniformly, at `point` with no parent and a random
  // whole-degree rotation on each axis. nullptr when there are no templates (or the chosen one
  // carries no IcePiece).
  IcePiece* CreateIce(const engine::Vec3& point);

  // Authored.
  std::int32_t _id = 0;
  std::vector<const engine::Template*> icePiecesPrefab;
  engine::Handle<engine::LineRenderer> _lineRenderer;
  engine::Handle<engine::Transform> _endPoint;
};

}  // namespace coldsnap
