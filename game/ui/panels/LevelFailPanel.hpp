#pragma once
// Shown over the gameplay panel when a level is lost: retry the same level (possibly after an
// interstitial) or, after a rewarded advertisement, skip to the next one. The next scene starts
// loading as the panel opens.
#include "engine/core/Handle.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/ui/PanelBase.hpp"

namespace coldsnap {

class InterstitialController;
class LevelManager;
class SceneLoader;

class LevelFailPanel : public PanelBase {
 public:
  void Installer(InterstitialController& interstitialController, LevelManager& levelManager, SceneLoader& sceneLoader);
  void Initialize() override;
  void Open(Callback onOpenCallback = {}) override;
  void OnRetryButtonClicked();
  void OnSkipButtonClicked();
  void NextLevel();

 private:
  friend class LevelFailLayout;
  friend struct ViewProbe;  // tests read the authored references
  engine::Handle<engine::Button> _skipButton;
  engine::Handle<engine::Button> _retryButton;
  engine::Handle<engine::Text> _levelText;
  engine::Handle<engine::Image> _imgOverlay;
  engine::Handle<engine::RectTransform> _levelFailedRectTransform;
  engine::Vec3 _minimumScale{0.0001f};
  InterstitialController* _interstitialController = nullptr;
  engine::Handle<LevelManager> _levelManager;
  SceneLoader* _sceneLoader = nullptr;
  bool _wired = false;
  bool _leaving = false;
};

}  // namespace coldsnap
