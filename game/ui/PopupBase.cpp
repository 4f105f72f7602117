/*
 * Switches the view's object on and off; both callbacks are dropped, so callers cannot wait for
 * one.
 */
#include "game/ui/PopupBase.hpp"

#include "engine/scene/GameObject.hpp"

namespace coldsnap {

void PopupBase::Open(Callback /*onOpenCallback*/) { GetGameObject().SetActive(true); }

void PopupBase::Close(Callback /*onCloseCallback*/) { GetGameObject().SetActive(false); }

}  // namespace coldsnap
