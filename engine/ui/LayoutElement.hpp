#pragma once
// Overrides what a layout group reads from a child: preferred and flexible sizes (negative: not
// set), or leaves the child out of the layout altogether.
#include "engine/core/Math.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {

class LayoutElement final : public Behaviour {
 public:
  Vec2 PreferredSize() const { return preferred_; }
  void SetPreferredSize(Vec2 s) { preferred_ = s; }
  Vec2 FlexibleSize() const { return flexible_; }
  void SetFlexibleSize(Vec2 s) { flexible_ = s; }
  bool IgnoreLayout() const { return ignore_; }
  void SetIgnoreLayout(bool v) { ignore_ = v; }

 private:
  Vec2 preferred_{-1, -1};
  Vec2 flexible_{-1, -1};
  bool ignore_ = false;
};

}  // namespace engine
