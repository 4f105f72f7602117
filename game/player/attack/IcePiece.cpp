/*
 * Tints an ice shard and melts it with a scale tween, finding the renderer on demand.
 */
#include "game/player/attack/IcePiece.hpp"

#include "engine/runtime/Runtime.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/tween/TweenManager.hpp"

ENGINE_REGISTER_BEHAVIOUR(coldsnap::IcePiece);

namespace coldsnap {

engine::MeshRenderer* IcePiece::Renderer() {
  // An empty handle searches again, so a failed lookup is retried on the next call.
  if (!_meshRenderer) _meshRenderer = engine::Handle<engine::MeshRenderer>(GetGameObject().GetComponentInChildren<engine::MeshRenderer>(true));
  return _meshRenderer.Get();
}

void IcePiece::SetColor(const engine::Color& color) {
  if (engine::MeshRenderer* r = Renderer()) r->GetMaterial().SetColor("_Light", color);
}

void IcePiece::MeltIt(float time) {
  // The object may be gone before the tween ends, so the callback holds a handle and checks it.
  engine::Handle<engine::GameObject> self(GetGameObject());
  GetRuntime().GetTweens().Scale(GetTransform(), 0.0f, time).OnComplete([self] {
    if (engine::GameObject* g = self.Get()) g->GetScene().Destroy(*g);
  });
}

}  // namespace coldsnap
