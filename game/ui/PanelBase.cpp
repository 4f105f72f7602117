/*
 * Forwards both calls to UIView, so a close callback runs after deactivation.
 */
#include "game/ui/PanelBase.hpp"

namespace coldsnap {

void PanelBase::Open(Callback onOpenCallback) { UIView::Open(std::move(onOpenCallback)); }

void PanelBase::Close(Callback onCloseCallback) { UIView::Close(std::move(onCloseCallback)); }

}  // namespace coldsnap
