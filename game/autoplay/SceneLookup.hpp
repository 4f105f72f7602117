#pragma once
// What the built-in player looks up in the scene, kept between frames.
//
// SceneLookup: a component the built-in player asks for every frame, looked up once per scene: a search walks the
// whole tree, which cost the level check more than the game's own frame. Held by handle, so a
// destroyed component (or a reloaded scene) is looked for afresh; inactive ones are found too, and
// the caller asks whether it is active.
#include <cstdint>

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

// The result of a search of the scene's tree, kept until the tree changes (Scene::Revision, which
// is unique across scenes): screens change their trees rarely, and a search walks all of it. What
// it holds stays valid while the revision does (a destroy changes it first).
template <class R> class SceneSearch {
 public:
  template <class F> const R& Get(const engine::Scene& scene, F&& search) {
    if (scene.Revision() != _revision) {
      _result = search();
      _revision = scene.Revision();
    }
    return _result;
  }
  void Forget() { _revision = 0; }

 private:
  std::uint64_t _revision = 0;  // revisions start at 1
  R _result{};
};

}  // namespace coldsnap
