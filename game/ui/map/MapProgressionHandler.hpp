#pragma once
// The simple progression bar: ten segments for the ten levels of the current map block (done,
// being played, still ahead) between the picture of the current map and of the next one. Drawn
// once, from the stored level index, when the level manager is injected.
#include <cstdint>
#include <vector>

#include "engine/core/Handle.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Sprite.hpp"
#include "game/ui/map/ProgressionBarColor.hpp"

namespace coldsnap {

class LevelManager;

class MapProgressionHandler : public engine::Behaviour {
 public:
  void Installer(LevelManager& levelManager);
  void Initialize(std::int32_t levelIndex);
  // Debugging: draws the bar for `index`, then counts `index` on by one.
  void SimulateLevel();

  // The picture a level index's block shows (its next block's is Picture(index + 10)).
  std::size_t PictureFor(std::int32_t levelIndex) const;

  // Authored by the layout.
  std::vector<engine::Handle<ProgressionBarColor>> _progressionBarColors;
  std::vector<engine::Sprite> _mapSprites;
  engine::Handle<engine::Image> _currentMapImage, _nextMapImage;
  std::int32_t index = 0;

 private:
  engine::Handle<LevelManager> _levelManager;
};

}  // namespace coldsnap
