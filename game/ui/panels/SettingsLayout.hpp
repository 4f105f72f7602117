#pragma once
// Builds the settings panel's layout (GameUiLayout lists it among the views).
#include <vector>

#include "engine/core/Handle.hpp"

namespace engine {
class RectTransform;
}

namespace coldsnap {

class UIView;

class SettingsLayout {
 public:
  static void Build(engine::RectTransform& canvas, std::vector<engine::Handle<UIView>>& views);
};

}  // namespace coldsnap
