#pragma once
// The master skill popup's layout: the dimmed backdrop, the heading, three face-down cards with
// their claim buttons, and the continue button.
#include <vector>

#include "engine/core/Handle.hpp"

namespace engine {
class RectTransform;
}

namespace coldsnap {

class MasterSkillButton;
class MasterSkillPopup;
class UIView;

struct MasterSkillPopupLayout {
  static MasterSkillPopup& Build(engine::RectTransform& canvas, std::vector<engine::Handle<UIView>>& views);

 private:
  static MasterSkillButton& Card(engine::RectTransform& area, int index);
};

}  // namespace coldsnap
