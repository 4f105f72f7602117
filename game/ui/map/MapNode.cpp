/*
 * Switches a road map node between its four looks and answers where the marker and the character
 * belong on it. The three level setters hand their own parent, number and boss mark to one shared
 * routine, which hides the previous look before showing the new one. The position getters fall
 * back to the zero vector when a rectangle is missing.
 */
#include "game/ui/map/MapNode.hpp"

#include <string>

#include "engine/assets/Reflect.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"

ENGINE_REGISTER_BEHAVIOUR(coldsnap::MapNode);

namespace coldsnap {

namespace {
void Show(engine::RectTransform* r, bool on) {
  if (r) r->GetGameObject().SetActive(on);
}
}  // namespace

// Looks up the node's own rectangle on first use and keeps the handle; a lookup that found nothing
// is tried again on the next call.
engine::RectTransform* MapNode::OwnRect() {
  if (!_rectTransform) _rectTransform = engine::Handle<engine::RectTransform>(GetGameObject().GetComponent<engine::RectTransform>());
  return _rectTransform.Get();
}

void MapNode::CloseAll() {
  Show(_completedParent.Get(), false);
  Show(_unreachedParent.Get(), false);
  Show(_currentParent.Get(), false);
  Show(_characterUnreachedParent.Get(), false);
}

void MapNode::ShowLevelLook(coldsnap::MapNodeType type, engine::RectTransform* parent, engine::Text* number,
                            engine::Image* boss, std::int32_t levelNumber) {
  // Hiding has to come first: the parent shown below is one of those CloseAll hides, so the other
  // order would leave the node blank.
  CloseAll();
  _mapNodeType = type;
  Show(parent, true);
  // Levels 5 and 10 of the first map end a run of fights with a boss: a mark instead of a number.
  const bool bossMark = levelNumber == 5 || levelNumber == 10;
  if (number) {
    if (bossMark) number->GetGameObject().SetActive(false);
    else number->SetText(std::to_string(levelNumber));
  }
  if (boss) boss->GetGameObject().SetActive(bossMark);
}

void MapNode::SetAsCompleted(std::int32_t levelNumber) {
  ShowLevelLook(coldsnap::MapNodeType::Completed, _completedParent.Get(), _txtLevelNumberCompleted.Get(),
                _imgBossCompleted.Get(), levelNumber);
}

void MapNode::SetAsUnreached(std::int32_t levelNumber) {
  ShowLevelLook(coldsnap::MapNodeType::Unreached, _unreachedParent.Get(), _txtLevelNumberUnreached.Get(),
                _imgBossUnreached.Get(), levelNumber);
}

void MapNode::SetAsCurrent(std::int32_t levelNumber) {
  ShowLevelLook(coldsnap::MapNodeType::Current, _currentParent.Get(), _txtLevelNumberCurrent.Get(),
                _imgBossCurrent.Get(), levelNumber);
}

void MapNode::SetAsCharacterUnreached() {
  CloseAll();
  _mapNodeType = coldsnap::MapNodeType::Character_Unreached;
  Show(_characterUnreachedParent.Get(), true);
}

engine::Vec2 MapNode::GetNodePosition() {
  engine::RectTransform* r = OwnRect();
  return r ? r->AnchoredPosition() : engine::Vec2(0);
}

// The offset is added to y only: a node at (150, 20) with an offset of 60 puts the marker at (150,
// 80).
engine::Vec2 MapNode::GetIndicatorPosition() { return GetNodePosition() + engine::Vec2(0, 1) * _indicatorOffset; }

engine::Vec2 MapNode::GetNodeCharacterRoadPosition() const {
  const engine::RectTransform* p = _characterRoadPosition.Get();
  return p ? p->AnchoredPosition() : engine::Vec2(0);
}

void MapNode::ReleaseParent() {
  engine::RectTransform* point = _characterRoadPosition.Get();
  engine::RectTransform* node = OwnRect();
  // A point that no longer hangs directly under the node has already been moved, so a repeated
  // call stops here instead of adding the node's offset twice.
  if (!point || !node || point->GetTransform().Parent() != &node->GetTransform()) return;
  // Both hang from their parent's middle, unscaled and unturned: the node's offset plus the
  // point's offset within the node is the point's offset beside it.
  const engine::Vec2 placed = node->AnchoredPosition() + point->AnchoredPosition();
  // The sum above is read while the point is still under the node and written once it is beside
  // it: node (150, 20) plus point (30, -10) gives (180, 10).
  point->GetTransform().SetParent(node->GetTransform().Parent(), false);
  point->SetAnchoredPosition(placed);
}

}  // namespace coldsnap
