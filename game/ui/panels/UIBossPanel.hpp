#pragma once
// The boss introduction: an overlay fades in while a header and a title slide into place; closing
// slides them back to where they rest and fades out. Open reports when it has finished opening
// (0.82 s); Close runs its callback once, when the outro is done (0.51 s).
#include "engine/core/Handle.hpp"
#include "engine/core/Math.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/ui/PanelBase.hpp"

namespace coldsnap {

class LevelManager;
class UIBossHealthBar;
class UiManager;

class UIBossPanel : public PanelBase {
 public:
  void Installer(LevelManager& levelManager, UiManager* uiManager);
  void Initialize() override;
  void Open(Callback onOpenCallback = {}) override;
  void Close(Callback onCloseCallback = {}) override;

 private:
  friend class BossIntroLayout;
  friend struct ViewProbe;  // tests read the authored references
  engine::Handle<UIBossHealthBar> _uiBossHealthBar;
  engine::Handle<engine::Image> _imgOverlay;
  engine::Handle<engine::RectTransform> _bossChallangeHeader;
  engine::Handle<engine::RectTransform> _freezeTheBossTitle;
  engine::Handle<LevelManager> _levelManager;
  engine::Handle<UiManager> _uiManager;
  engine::Vec3 _initialPos_BossChallangeHeader{0};
  engine::Vec3 _initialPos_FreezeTheBossTitle{0};
};

}  // namespace coldsnap
