#pragma once
// Shows a skin as low-poly pieces on the bones of the enemy's rig. On the skin's own object, next
// to its SkinClass: the first time the skin is shown it builds one piece per bone (as children of
// the bones, so they follow the animation); the pieces are shown and hidden with the skin.
#include <vector>

#include "engine/core/Handle.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {
class GameObject;
}

namespace coldsnap {

class SkinLook : public engine::Behaviour {
 public:
  void OnEnable() override;
  void OnDisable() override;
  const std::vector<engine::Handle<engine::GameObject>>& Pieces() const { return _pieces; }

 private:
  void Build();
  void ShowPieces(bool show);

  std::vector<engine::Handle<engine::GameObject>> _pieces;
  bool _built = false;
};

}  // namespace coldsnap
