#pragma once
// The shop's preview of an ice skin's beam: a two-point line from this object to the target. The
// beam's look (line and tip) shows only while the target is shown.
#include "engine/core/Handle.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"

namespace coldsnap {

class ShopLaserPreview : public engine::Behaviour {
 public:
  void Update() override;
  engine::Handle<engine::LineRenderer> _lineRenderer;
  engine::Handle<engine::Transform> _targetTransform;
  engine::Handle<engine::GameObject> _beamLook;  // optional: the object carrying the line and its tip
};

}  // namespace coldsnap
