#pragma once
// A remembered search for a scene's first T (depth first, as Scene::FindFirst): the tree is searched
// again only after it changed (Scene::Revision), so asking every frame costs a comparison. The
// answer is held as a handle: it reads as empty if the object died.
#include <cstdint>

#include "engine/core/Handle.hpp"
#include "engine/scene/Scene.hpp"

namespace engine {

enum class Match { Kind, Exact };  // a T or a subclass; exactly a T

template <class T, Match M = Match::Kind>
class SceneLookup {
 public:
  explicit SceneLookup(bool includeInactive = false) : includeInactive_(includeInactive) {}

  T* First(const Scene& scene) {
    if (scene.Revision() != revision_) {
      T* found = M == Match::Exact ? scene.FindFirstExact<T>(includeInactive_) : scene.FindFirst<T>(includeInactive_);
      found_ = Handle<T>(found);
      revision_ = scene.Revision();
    }
    return found_.Get();
  }

 private:
  bool includeInactive_;
  std::uint64_t revision_ = 0;  // no scene has revision 0
  Handle<T> found_;
};

}  // namespace engine
