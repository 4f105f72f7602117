#pragma once
// Places the active children of its object in a row (horizontal) or a column (vertical, top to
// bottom), inside the padding, `spacing` apart, aligned by `childAlignment`. With control of the
// child size a child gets its preferred size (LayoutElement, else its graphic's content size, else
// its current size) and, with force-expand, a share of the spare room. Children are re-anchored to
// the top-left corner. The UI system rebuilds every active group each frame before ray casting and
// drawing; call Rebuild() to read positions at once.
#include "engine/scene/Behaviour.hpp"
#include "engine/ui/TextAnchor.hpp"

namespace engine {

class RectTransform;

class LayoutGroup : public Behaviour {
 public:
  struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
  };

  Padding GetPadding() const { return padding_; }
  void SetPadding(Padding p) { padding_ = p; }
  float Spacing() const { return spacing_; }
  void SetSpacing(float s) { spacing_ = s; }
  TextAnchor ChildAlignment() const { return alignment_; }
  void SetChildAlignment(TextAnchor a) { alignment_ = a; }
  void SetControlChildSize(bool width, bool height) { controlWidth_ = width, controlHeight_ = height; }
  void SetChildForceExpand(bool width, bool height) { expandWidth_ = width, expandHeight_ = height; }
  bool Vertical() const { return vertical_; }

  void Rebuild();

 protected:
  explicit LayoutGroup(bool vertical) : vertical_(vertical) {}

 private:
  bool vertical_;
  Padding padding_;
  float spacing_ = 0;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  bool controlWidth_ = false, controlHeight_ = false;
  bool expandWidth_ = false, expandHeight_ = false;
};

}  // namespace engine
