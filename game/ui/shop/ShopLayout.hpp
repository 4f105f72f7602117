#pragma once
// Builds the shop panel's layout (GameUiLayout lists it among the views).
#include <vector>

#include "engine/core/Handle.hpp"

namespace engine {
class RectTransform;
}

namespace coldsnap {

class UIView;

class ShopLayout {
 public:
  static constexpr int kCellsPerTab = 8;
  static void Build(engine::RectTransform& canvas, std::vector<engine::Handle<UIView>>& views);
};

}  // namespace coldsnap
