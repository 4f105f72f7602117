#pragma once
// Evaluates every active and enabled Animator once per frame in the animation phase (after late
// update, before render). An animator joins when first enabled; one that dies drops out.
// Created on demand as a runtime service.
#include <vector>

#include "engine/core/Handle.hpp"

namespace engine {

class Animator;
class Runtime;

class AnimationSystem {
 public:
  explicit AnimationSystem(Runtime& runtime);
  ~AnimationSystem();
  AnimationSystem(const AnimationSystem&) = delete;
  AnimationSystem& operator=(const AnimationSystem&) = delete;

  static AnimationSystem& Ensure(Runtime& runtime);

  void Register(Animator& animator);
  // The phase step: each animator advances by its own clock (scaled or unscaled frame time).
  void Update();
  std::size_t Count() const { return animators_.size(); }

 private:
  Runtime* runtime_;
  int hook_ = -1;
  std::vector<Handle<Animator>> animators_;
};

}  // namespace engine
