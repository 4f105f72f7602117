#pragma once
// A component the built-in player asks for every frame, looked up once per scene: a search walks the
// whole tree, which cost the level check more than the game's own frame. Held by handle, so a
// destroyed component (or a reloaded scene) is looked for afresh; inactive ones are found too, and
// the caller asks whether it is active.
#include "engine/core/Handle.hpp"
#include "engine/scene/Scene.hpp"

namespace coldsnap {

template <class T> class SceneLookup {
 public:
  T* Get(engine::Scene& scene) {
    if (T* found = _found.Get(); found && _scene == &scene) return found;
    _scene = &scene;
    T* found = scene.FindFirst<T>(true);
    _found = engine::Handle<T>(found);
    return found;
  }

 private:
  const engine::Scene* _scene = nullptr;
  engine::Handle<T> _found;
};

}  // namespace coldsnap
