#pragma once
// The road map: the ten levels of the current map block as nodes along a road, the road filled up
// to the level being played, a marker over its node, three character milestones along the way, and
// the character walking the last step from the previous node to the current one. Drawn once, from
// the stored level index, when its collaborators are injected; afterwards only the road fill, the
// marker and the character move.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Handle.hpp"
#include "engine/core/Math.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Sprite.hpp"
#include "engine/ui/Text.hpp"
#include "game/ui/map/MapCharacter.hpp"
#include "game/ui/map/MapNode.hpp"

namespace coldsnap {

class LevelManager;
class UserDataManager;

class MapProgressionHandler_B : public engine::Behaviour {
 public:
  // How far along the painted road each position of the block is, indexed by (index + 1) mod 10.
  static constexpr std::array<float, 10> kRoadFill{0, 0, 0.107f, 0.233f, 0.387f, 0.455f, 0.562f, 0.716f, 0.777f, 0.838f};
  // Farther than this from the current node's road point, the character is put there at once
  // instead of walking the last step.
  static constexpr float kWalkReach = 600;

  void Installer(LevelManager& levelManager, UserDataManager& userDataManager);
  // Draws the map for the stored level index.
  void Initialize();
  // Draws it for `levelIndex` (the debug options' map step).
  void Initialize(std::int32_t levelIndex);
  void Update() override;

  static float RoadFillFor(std::int32_t levelIndex);
  MapNode* CurrentNode() const { return _currentNode.Get(); }
  float RoadTargetFill() const { return _roadTargetFillValue; }

  // Authored by the layout.
  engine::Handle<MapCharacter> _mapCharacter;
  std::vector<engine::Handle<MapNode>> _levelNodes;
  std::vector<engine::Handle<MapNode>> _characterNodes;
  std::vector<engine::Sprite> _mapBackgrounds;
  std::vector<std::string> _mapNames;
  std::vector<engine::Color> _mapColors;
  engine::Handle<engine::Image> _imgMapBackground;
  engine::Handle<engine::Text> _txtMapName;
  engine::Handle<engine::Image> _roadImageFill;
  float _fillLerpSpeed = 2;
  engine::Handle<engine::RectTransform> _roadMapIndicator;
  float _indicatorLerpSpeed = 2;

 private:
  float _roadTargetFillValue = 0;
  engine::Handle<MapNode> _currentNode;
  engine::Vec2 _roadMapIndicatorPosition{0, 0};
  engine::Handle<LevelManager> _levelManager;
  UserDataManager* _userDataManager = nullptr;
};

}  // namespace coldsnap
