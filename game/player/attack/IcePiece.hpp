#pragma once
// A small ice shard spawned where the beam touches: tinted by the equipped ice skin, then either
// left on a projectile it stuck to or shrunk to nothing and destroyed.
#include "engine/assets/Reflect.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Math.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/scene/Behaviour.hpp"

namespace coldsnap {

class IcePiece : public engine::Behaviour {
 public:
  // Sets "_Light" of the piece's own material instance.
  void SetColor(const engine::Color& color);
  // Scales the piece to zero over `time` seconds, then destroys its object.
  void MeltIt(float time);

 private:
  engine::MeshRenderer* Renderer();

  engine::Handle<engine::MeshRenderer> _meshRenderer;  // found on first use, on this object or below
};

}  // namespace coldsnap
