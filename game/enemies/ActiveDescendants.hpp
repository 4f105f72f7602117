#pragma once
// The components of type T on `root` and its descendants whose own active flags, up to `root`, are
// all set. Unlike an active-only search this also works inside Awake, while the hierarchy's active
// state is still being propagated downwards.
#include <vector>

#include "engine/scene/GameObject.hpp"

namespace coldsnap {

struct ActiveDescendants {
  template <class T> static std::vector<T*> Of(engine::GameObject& root) {
    std::vector<T*> out;
    for (T* c : root.GetComponentsInChildren<T>(true)) {
      bool active = true;
      for (const engine::Transform* t = &c->GetTransform(); t && t != &root.GetTransform(); t = t->Parent())
        active = active && t->GetGameObject().ActiveSelf();
      if (active) out.push_back(c);
    }
    return out;
  }
};

}  // namespace coldsnap
