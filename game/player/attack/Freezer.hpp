#pragma once
// Beside the ice hand: owns the beam looks, wears the one matching the equipped ice skin, and
// handles every collider the beam touches (freeze it, leave a tinted ice shard there).
#include <string>
#include <vector>

#include "engine/assets/Reflect.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Math.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/scene/Behaviour.hpp"
#include "game/player/attack/IceCreator.hpp"

namespace engine {
class LineRenderer;
class Transform;
}  // namespace engine

namespace coldsnap {

class ShopManager;

class Freezer : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<Freezer>& type);
  // Follows the shop's equip events; nullptr when the scene has no shop.
  void Installer(ShopManager* shopManager);

  // The selected look's line and end point; nullptr before a look is selected.
  engine::LineRenderer* LineRenderer() const;
  engine::Transform* EndPoint() const;
  IceCreator* SelectedIceCreator() const { return _selectedIceCreator.Get(); }
  const engine::Color& SelectedIceColor() const { return _selectedIceColor; }

  // One touched collider: `hittedTransform` is its rigid body's transform (else its own),
  // `colliderTransform` the collider's own, `hitPoint` where the beam met it.
  void Freeze(engine::Transform& hittedTransform, engine::Transform& colliderTransform, const engine::Vec3& hitPoint);
  // Wears the look whose id is the equipped ice skin's laser id (the last of several with that id).
  // No match keeps the previous look. Without an equipped skin, look 0 with the tint unchanged.
  void SwitchIceCreator();
  void OnItemEquipped() { SwitchIceCreator(); }

  void Awake() override { SwitchIceCreator(); }

  // Authored.
  std::vector<engine::Handle<IceCreator>> iceCreators;
  std::vector<std::string> layerMask = {"Default"};  // layers on which shards are left

 private:
  ShopManager* _shopManager = nullptr;
  engine::Handle<IceCreator> _selectedIceCreator;
  engine::Color _selectedIceColor = engine::Color::White();
  engine::LayerMask _layerMask;
  bool _maskResolved = false;
};

}  // namespace coldsnap
