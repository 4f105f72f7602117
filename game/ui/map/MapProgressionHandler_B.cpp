/*
 * Draws the ten-level block around a level index and then eases the road fill and the marker
 * towards it. Initialize sets the looks of the nodes and milestones at once, but for the road it
 * stores only a target fill; Update closes the remaining gap frame by frame. The marker is placed
 * directly on its target when drawn. The current node found in the loop decides where marker and
 * character go, so without one both are left as they were.
 */
#include "game/ui/map/MapProgressionHandler_B.hpp"

#include <algorithm>
#include <cstdint>

#include "engine/assets/Reflect.hpp"
#include "engine/runtime/Runtime.hpp"
#include "game/core/UserDataManager.hpp"
#include "game/levels/LevelManager.hpp"

ENGINE_REGISTER_BEHAVIOUR(coldsnap::MapProgressionHandler_B);

namespace coldsnap {

namespace {
// An index past the end takes the last entry, so a list with one look serves every block; an empty
// list gives null and the caller leaves its widget unchanged.
template <class T> const T* Pick(const std::vector<T>& looks, std::size_t i) {
  if (looks.empty()) return nullptr;
  return &looks[i < looks.size() ? i : looks.size() - 1];
}
}  // namespace

void MapProgressionHandler_B::Installer(LevelManager& levelManager, UserDataManager& userDataManager) {
  _levelManager = &levelManager;
  _userDataManager = &userDataManager;
  Initialize();
}

float MapProgressionHandler_B::RoadFillFor(std::int32_t levelIndex) {
  if (levelIndex < 0) levelIndex = 0;
  // The sum is widened first because adding one to the largest 32-bit index would overflow. Index
  // 4 reads slot 5, a fill of 0.455.
  return kRoadFill[static_cast<std::size_t>((static_cast<std::int64_t>(levelIndex) + 1) % 10)];
}

void MapProgressionHandler_B::Initialize() { Initialize(_levelManager ? _levelManager->LevelIndex() : 0); }

void MapProgressionHandler_B::Initialize(std::int32_t levelIndex) {
  if (levelIndex < 0) levelIndex = 0;
  const std::int32_t p = levelIndex % 10;
  // The first map has a look of its own; every later block shares the second.
  const std::size_t look = levelIndex < 10 ? 0 : 1;
  if (engine::Image* bg = _imgMapBackground.Get())
    if (const engine::Sprite* s = Pick(_mapBackgrounds, look)) bg->SetSprite(*s);
  if (engine::Text* name = _txtMapName.Get()) {
    if (const engine::Color* c = Pick(_mapColors, look)) name->SetColor(*c);
    if (const std::string* n = Pick(_mapNames, look)) name->SetText(*n);
  }

  // Cleared before the loop so that a missing node at the current position cannot leave the handle
  // on the node of an earlier draw.
  _currentNode = {};
  for (std::size_t k = 0; k < _levelNodes.size(); ++k) {
    MapNode* node = _levelNodes[k].Get();
    if (!node) continue;
    // Counted wide: at the top of the index range the block's last numbers pass the 32-bit range.
    const std::int64_t wide = static_cast<std::int64_t>(levelIndex / 10) * 10 + static_cast<std::int64_t>(k) + 1;
    const auto number = static_cast<std::int32_t>(std::min<std::int64_t>(wide, INT32_MAX));
    const auto kk = static_cast<std::int32_t>(k);
    if (kk > p) node->SetAsUnreached(number);
    else if (kk == p) {
      node->SetAsCurrent(number);
      _currentNode = engine::Handle<MapNode>(node);
    } else node->SetAsCompleted(number);
  }
  // At position 4 the walk starts from node 3. At position 0 there is no earlier node in the
  // block, so the start is node 0 itself.
  const std::size_t previousIndex = p >= 2 ? static_cast<std::size_t>(p - 1) : 0;
  MapNode* previous = previousIndex < _levelNodes.size() ? _levelNodes[previousIndex].Get() : nullptr;

  // A milestone shows until the character reaches it: after the third, sixth and ninth level.
  for (std::size_t m = 0; m < _characterNodes.size(); ++m) {
    MapNode* milestone = _characterNodes[m].Get();
    if (!milestone) continue;
    // At position 4 the first milestone (limit 3) is closed, while the second (limit 6) and third
    // (limit 9) still show. Entries beyond the third are closed too.
    if (m < 3 && p < static_cast<std::int32_t>(m + 1) * 3) milestone->SetAsCharacterUnreached();
    else milestone->CloseAll();
  }

  _roadTargetFillValue = RoadFillFor(levelIndex);

  MapNode* current = _currentNode.Get();
  if (!current) return;
  _roadMapIndicatorPosition = current->GetIndicatorPosition();
  if (engine::RectTransform* marker = _roadMapIndicator.Get()) marker->SetAnchoredPosition(_roadMapIndicatorPosition);

  MapCharacter* character = _mapCharacter.Get();
  if (!character) return;
  character->Show(_userDataManager ? _userDataManager->GetRewardedSelectedCharacterIndex() : 0);
  // The road point has to leave the node before the distance is measured, since its anchored
  // position is relative to its parent.
  current->ReleaseParent();
  if (glm::length(character->AnchoredPosition() - current->GetNodeCharacterRoadPosition()) >= kWalkReach || !previous) {
    character->SetPositionImmediately(*current);
  } else {
    character->SetPositionImmediately(*previous);
    character->MoveToTargetNode(*current);
  }
}

void MapProgressionHandler_B::Update() {
  // Each frame covers a share of the remaining gap: at speed 2 a frame of 0.1 seconds closes a
  // fifth of it. The cap at 1 keeps a long frame from overshooting the target.
  const float dt = GetRuntime().GetTime().DeltaTime();
  if (engine::Image* road = _roadImageFill.Get())
    road->SetFillAmount(road->FillAmount() + (_roadTargetFillValue - road->FillAmount()) * std::min(1.0f, dt * _fillLerpSpeed));
  if (engine::RectTransform* marker = _roadMapIndicator.Get()) {
    const engine::Vec2 at = marker->AnchoredPosition();
    marker->SetAnchoredPosition(at + (_roadMapIndicatorPosition - at) * std::min(1.0f, dt * _indicatorLerpSpeed));
  }
}

}  // namespace coldsnap
