/*
 * Shows and hides a view through its object's activation; Close deactivates first, so its callback
 * already finds the view hidden.
 */
#include "game/ui/UIView.hpp"

#include "engine/scene/GameObject.hpp"

namespace coldsnap {

void UIView::Initialize() { GetGameObject().SetActive(false); }

void UIView::Open(Callback /*onOpenCallback*/) { GetGameObject().SetActive(true); }

void UIView::Close(Callback onCloseCallback) {
  GetGameObject().SetActive(false);
  if (onCloseCallback) onCloseCallback();
}

}  // namespace coldsnap
