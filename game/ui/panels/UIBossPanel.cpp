/*
 * Plays the boss announcement: an overlay fades in while a header and a title slide into place,
 * and Close runs the same moves backwards. Open records where both texts rest, and Close sends
 * them back there, so Open has to come first. Both report completion through a timer set slightly
 * longer than their tweens.
 */
#include "game/ui/panels/UIBossPanel.hpp"

#include "engine/assets/Reflect.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/UiTweens.hpp"
#include "game/levels/LevelManager.hpp"
#include "game/ui/UiManager.hpp"
#include "game/ui/hud/UIBossHealthBar.hpp"

ENGINE_REGISTER_BEHAVIOUR(coldsnap::UIBossPanel);

namespace coldsnap {

void UIBossPanel::Installer(LevelManager& levelManager, UiManager* uiManager) {
  _levelManager = &levelManager;
  _uiManager = uiManager;
}

void UIBossPanel::Initialize() { PanelBase::Initialize(); }

void UIBossPanel::Open(Callback onOpenCallback) {
  // The base gets no callback; it is held for the timer below, so the caller hears back after the
  // animation.
  PanelBase::Open();
  GetGameObject().SetActive(true);
  engine::RectTransform* header = _bossChallangeHeader.Get();
  engine::RectTransform* title = _freezeTheBossTitle.Get();
  // Read before the tweens start, since these are the positions Close returns to.
  if (header) _initialPos_BossChallangeHeader = engine::Vec3(header->AnchoredPosition(), 0);
  if (title) _initialPos_FreezeTheBossTitle = engine::Vec3(title->AnchoredPosition(), 0);
  if (UIBossHealthBar* bar = _uiBossHealthBar.Get()) bar->Close();
  if (engine::Image* overlay = _imgOverlay.Get()) engine::UiTweens::Fade(*overlay, 1, 0.5f);
  if (header) engine::UiTweens::AnchorPos(*header, {0, 650}, 0.5f).SetDelay(0.3f).SetEase(engine::Ease::InOutBack);
  if (title) engine::UiTweens::AnchorPos(*title, {0, -315}, 0.4f).SetDelay(0.3f).SetEase(engine::Ease::InOutBack);
  // The header is the last to arrive, at 0.3 + 0.5 = 0.8 s, so 0.82 s falls just after it.
  Invoke(0.82f, [cb = std::move(onOpenCallback)] {
    if (cb) cb();
  });
}

void UIBossPanel::Close(Callback onCloseCallback) {
  if (engine::Image* overlay = _imgOverlay.Get()) engine::UiTweens::Fade(*overlay, 0, 0.5f);
  if (engine::RectTransform* header = _bossChallangeHeader.Get())
    engine::UiTweens::AnchorPos(*header, engine::Vec2(_initialPos_BossChallangeHeader), 0.5f)
        .SetEase(engine::Ease::InOutBack);
  if (engine::RectTransform* title = _freezeTheBossTitle.Get())
    engine::UiTweens::AnchorPos(*title, engine::Vec2(_initialPos_FreezeTheBossTitle), 0.4f)
        .SetEase(engine::Ease::InOutBack);
  // Deactivating the object earlier would cut off the 0.5 s fade and slide. The lambda is mutable
  // because it moves the stored callback out.
  Invoke(0.51f, [this, cb = std::move(onCloseCallback)]() mutable {
    PanelBase::Close(std::move(cb));
    GetGameObject().SetActive(false);
  });
}

}  // namespace coldsnap
