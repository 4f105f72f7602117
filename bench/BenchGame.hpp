#pragma once
// The whole game in a hidden 540x960 window on the offscreen driver (llvmpipe with two threads, as
// in RenderBench), for the benchmarks that time real frames: booted at a level index, played by
// the built-in player or through a scripted pointer, every frame's rasterisation counted. Headless,
// it runs without a window or GL: the game's logic, physics and animation alone.
#include <string>

#include "engine/input/ScriptedPointerSource.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Window.hpp"
#include "engine/runtime/Runtime.hpp"

namespace coldsnap {
class Level;
class LevelManager;
}  // namespace coldsnap

namespace bench {

// Process CPU time in seconds, the rasteriser's threads included.
double CpuSeconds();

struct BenchGame {
  engine::Runtime rt;
  engine::Window* window = nullptr;  // none when headless
  engine::Renderer* renderer = nullptr;
  engine::ScriptedPointerSource* pointer = nullptr;  // none when the built-in player plays
  bool ok = false;  // false: no GL context, or the game did not start
  int sceneFrames = 0;  // frames since the active scene was last replaced

  // The app's folder is "coldsnap_bench" under the temp directory, emptied first.
  BenchGame(int levelIndex, bool autoplay, bool headless = false);

  // One frame of 1/60 s, finished and swapped; `screenshot` (a PNG path) is written before the swap.
  // Headless: the fixed frame time alone.
  void Frame(const std::string& screenshot = {});
  // Runs frames until `ready` holds (false after `limit` frames).
  template <class F> bool Until(F ready, int limit) {
    for (int i = 0; i < limit; ++i) {
      if (ready()) return true;
      Frame();
    }
    return ready();
  }
  // The splash, the main menu, a person's start tap through the pointer, half a second of the level.
  void TapToStart();
  coldsnap::LevelManager* Levels() const;
  coldsnap::Level* CurrentLevel() const;
};

}  // namespace bench
