/*
 * Turns a level index into a block of ten, which picks the two map pictures, and a position within
 * the block, which colours the segments. Injection draws the bar once through Initialize, and
 * SimulateLevel goes through the same path.
 */
#include "game/ui/map/MapProgressionHandler.hpp"

#include "engine/assets/Reflect.hpp"
#include "game/levels/LevelManager.hpp"

ENGINE_REGISTER_BEHAVIOUR(coldsnap::MapProgressionHandler);

namespace coldsnap {

void MapProgressionHandler::Installer(LevelManager& levelManager) {
  _levelManager = &levelManager;
  Initialize(levelManager.LevelIndex());
}

std::size_t MapProgressionHandler::PictureFor(std::int32_t levelIndex) const {
  if (_mapSprites.empty()) return 0;
  // The pictures repeat once they run out: with three of them, index 23 is block 2 and shows
  // picture 2, while index 30 is block 3 and shows picture 0 again.
  const std::int32_t block = levelIndex < 0 ? 0 : levelIndex / 10;
  return static_cast<std::size_t>(block) % _mapSprites.size();
}

void MapProgressionHandler::Initialize(std::int32_t levelIndex) {
  if (levelIndex < 0) levelIndex = 0;  // a stored index is never negative; a debug edit may be
  if (!_mapSprites.empty()) {
    const std::size_t m = PictureFor(levelIndex);
    const std::size_t next = m + 1 < _mapSprites.size() ? m + 1 : 0;
    if (engine::Image* image = _currentMapImage.Get()) image->SetSprite(_mapSprites[m]);
    if (engine::Image* image = _nextMapImage.Get()) image->SetSprite(_mapSprites[next]);
  }
  // Index 23 gives position 3: segments 0 to 2 are completed, 3 is in progress and the rest are
  // passive.
  const std::size_t position = static_cast<std::size_t>(levelIndex % 10);
  for (std::size_t i = 0; i < _progressionBarColors.size(); ++i) {
    ProgressionBarColor* segment = _progressionBarColors[i].Get();
    if (!segment) continue;
    if (i == position) segment->SetAsInProgress();
    else if (i < position) segment->SetAsCompleted();
    else segment->SetAsPassive();
  }
}

void MapProgressionHandler::SimulateLevel() {
  Initialize(index);
  ++index;
}

}  // namespace coldsnap
