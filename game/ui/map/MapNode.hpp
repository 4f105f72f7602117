#pragma once
// One node of the road map, in one of four looks: a completed level, the level being played, a
// level still ahead (each with its number, or the boss mark on levels 5 and 10), or a character
// milestone not yet reached. Positions are anchored positions in the road map's space.
#include <cstdint>

#include "engine/core/Handle.hpp"
#include "engine/core/Math.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/ui/map/MapNodeType.hpp"

namespace coldsnap {

class MapNode : public engine::Behaviour {
 public:
  void SetAsCompleted(std::int32_t levelNumber);
  void SetAsUnreached(std::int32_t levelNumber);
  void SetAsCurrent(std::int32_t levelNumber);
  void SetAsCharacterUnreached();
  // Hides all four looks.
  void CloseAll();

  engine::Vec2 GetNodePosition();
  engine::Vec2 GetIndicatorPosition();
  engine::Vec2 GetNodeCharacterRoadPosition() const;
  // Moves the road point from under the node to beside it (same parent as the node), keeping where
  // it is on screen, so its anchored position is in the character's space. Once is enough.
  void ReleaseParent();

  coldsnap::MapNodeType MapNodeType() const { return _mapNodeType; }
  float IndicatorOffset() const { return _indicatorOffset; }

  // Authored by the layout.
  coldsnap::MapNodeType _mapNodeType = coldsnap::MapNodeType::Unreached;
  float _indicatorOffset = 1;
  engine::Handle<engine::RectTransform> _characterRoadPosition;
  engine::Handle<engine::RectTransform> _completedParent, _unreachedParent, _currentParent, _characterUnreachedParent;
  engine::Handle<engine::Text> _txtLevelNumberCompleted, _txtLevelNumberUnreached, _txtLevelNumberCurrent;
  engine::Handle<engine::Image> _imgBossCompleted, _imgBossUnreached, _imgBossCurrent;

 private:
  void ShowLevelLook(coldsnap::MapNodeType type, engine::RectTransform* parent, engine::Text* number,
                     engine::Image* boss, std::int32_t levelNumber);
  engine::RectTransform* OwnRect();
  engine::Handle<engine::RectTransform> _rectTransform;
};

}  // namespace coldsnap
