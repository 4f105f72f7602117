#include "game/player/HandsFraming.hpp"

#include <algorithm>

#include "engine/render/Camera.hpp"
#include "engine/scene/Transform.hpp"

ENGINE_REGISTER_BEHAVIOUR(coldsnap::HandsFraming);

namespace coldsnap {

void HandsFraming::Describe(engine::TypeBuilder<HandsFraming>& type) {
  type.Field("_camera", &HandsFraming::_camera)
      .Field("_pivots", &HandsFraming::_pivots)
      .Field("_referenceAspect", &HandsFraming::_referenceAspect);
}

void HandsFraming::Awake() {
  _authoredX.clear();
  for (const auto& p : _pivots) _authoredX.push_back(p ? p->LocalPosition().x : 0.0f);
}

void HandsFraming::LateUpdate() {
  const engine::Camera* camera = _camera.Get();
  if (!camera || _referenceAspect <= 0) return;
  // Narrower than the reference (a phone held very tall) keeps the authored place: the gloves are
  // already near the edges there.
  const float widen = std::max(1.0f, camera->Aspect() / _referenceAspect);
  for (std::size_t i = 0; i < _pivots.size() && i < _authoredX.size(); ++i) {
    engine::Transform* pivot = _pivots[i].Get();
    if (!pivot) continue;
    engine::Vec3 local = pivot->LocalPosition();
    local.x = _authoredX[i] * widen;
    pivot->SetLocalPosition(local);
  }
}

}  // namespace coldsnap
