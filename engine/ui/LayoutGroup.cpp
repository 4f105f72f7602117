/*
 * Lays out a group in two passes: the first collects a preferred and a flexible size for each
 * child taking part, the second gives out slots along the main axis and writes anchors, size and
 * position back to the children. Rows and columns share the code by indexing vectors with a main
 * and a cross axis.
 */
#include "engine/ui/LayoutGroup.hpp"

#include <vector>

#include "engine/scene/GameObject.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/LayoutElement.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

namespace {
struct Item {
  RectTransform* rect;
  Vec2 preferred;
  Vec2 flexible;
};
}  // namespace

void LayoutGroup::Rebuild() {
  RectTransform* self = GetGameObject().GetComponent<RectTransform>();
  if (!self) return;
  std::vector<Item> items;
  for (Transform* c : GetTransform().Children()) {
    GameObject& g = c->GetGameObject();
    RectTransform* r = g.GetComponent<RectTransform>();
    if (!r || !g.ActiveSelf()) continue;
    const LayoutElement* le = g.GetComponent<LayoutElement>();
    if (le && le->Enabled() && le->IgnoreLayout()) continue;
    Vec2 pref = r->Size();
    if (const Graphic* gr = g.GetComponent<Graphic>()) {
      const Vec2 content = gr->PreferredSize();
      if (content.x >= 0 && controlWidth_) pref.x = content.x;
      if (content.y >= 0 && controlHeight_) pref.y = content.y;
    }
    Vec2 flex{expandWidth_ ? 1.0f : 0.0f, expandHeight_ ? 1.0f : 0.0f};
    if (le && le->Enabled()) {
      // This sets the slot even when the group does not control the child's size; the child then
      // keeps its own size and is aligned inside that slot.
      if (le->PreferredSize().x >= 0) pref.x = le->PreferredSize().x;
      if (le->PreferredSize().y >= 0) pref.y = le->PreferredSize().y;
      if (le->FlexibleSize().x >= 0) flex.x = le->FlexibleSize().x;
      if (le->FlexibleSize().y >= 0) flex.y = le->FlexibleSize().y;
    }
    items.push_back({r, pref, flex});
  }
  // Also keeps the unsigned size() - 1 below from wrapping around.
  if (items.empty()) return;

  const int a = vertical_ ? 1 : 0;  // main axis
  const int c = 1 - a;              // cross axis
  const Vec2 size = self->Size();
  const Vec2 inner{size.x - padding_.left - padding_.right, size.y - padding_.top - padding_.bottom};
  const bool controlMain = vertical_ ? controlHeight_ : controlWidth_;
  const bool controlCross = vertical_ ? controlWidth_ : controlHeight_;
  const bool expandCross = vertical_ ? expandWidth_ : expandHeight_;
  const float alignMain = vertical_ ? AnchorFractionDown(alignment_) : AnchorFractionX(alignment_);
  const float alignCross = vertical_ ? AnchorFractionX(alignment_) : AnchorFractionDown(alignment_);

  float total = spacing_ * static_cast<float>(items.size() - 1), flexSum = 0;
  for (const Item& it : items) {
    total += it.preferred[a];
    flexSum += it.flexible[a];
  }
  // Negative when the children do not fit. They are not shrunk; the alignment shares out the
  // overflow, so -40 at a fraction of 0.5 starts the row at -20.
  const float spare = inner[a] - total;
  // Spare room goes to flexible children; without any it shifts the row by the alignment.
  float cursor = (spare > 0 && flexSum > 0) ? 0.0f : spare * alignMain;
  for (const Item& it : items) {
    float slot = it.preferred[a];
    // With 300 inside, spacing 10 and preferred sizes 100 and 50, the spare room is 140; flexible
    // sizes 1 and 3 add 35 and 105, giving slots of 135 and 155 that fill the row.
    if (spare > 0 && flexSum > 0) slot += spare * it.flexible[a] / flexSum;
    float mainSize = controlMain ? slot : it.rect->Size()[a];
    float crossSize = it.rect->Size()[c];
    if (controlCross) crossSize = expandCross ? inner[c] : it.preferred[c];
    const float mainPos = cursor + (slot - mainSize) * alignMain;
    const float crossPos = (inner[c] - crossSize) * alignCross;
    cursor += slot + spacing_;

    // Offsets from the inner top-left corner, measured right and down.
    Vec2 offset, childSize;
    offset[a] = mainPos;
    offset[c] = crossPos;
    childSize[a] = mainSize;
    childSize[c] = crossSize;
    RectTransform& r = *it.rect;
    // With both anchors on one point the size delta is the whole size, so a child that was
    // stretched no longer follows its parent's size. Its size therefore has to be read before
    // this.
    r.SetAnchors({0, 1}, {0, 1});
    r.SetSizeDelta(childSize);
    const Vec2 pv = r.Pivot();
    // The position is that of the pivot, and y is negated because offsets run down while the
    // canvas runs up: top padding 10, offset 0, height 40 and pivot 0.5 give -30.
    r.SetAnchoredPosition({padding_.left + offset.x + pv.x * childSize.x, -(padding_.top + offset.y + (1 - pv.y) * childSize.y)});
  }
}

}  // namespace engine
