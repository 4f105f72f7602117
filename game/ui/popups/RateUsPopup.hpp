#pragma once
// Asks for a store rating once, on completing the second level. Four or five stars open the app's
// store page; one to three thank the player, lock the stars and close 1.5 s later.
#include <string>
#include <vector>

#include "engine/core/Handle.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/ui/PopupBase.hpp"

namespace engine {
class Application;
}

namespace coldsnap {

class RateUsPopup : public PopupBase {
 public:
  static constexpr const char* kDefaultStorePage = "https://play.google.com/store/apps/details?id=com.coldsnap.game";

  void Installer(engine::Application* application);
  void Initialize() override;
  void RatePanel();
  void DisableAllButtons();
  void OnStar(int position);

  // The store page address; a setting of the scene.
  std::string _storePageUrl = kDefaultStorePage;

 private:
  friend class RateUsLayout;
  friend struct ViewProbe;  // tests read the authored references
  std::vector<engine::Handle<engine::Button>> _starButtons;
  engine::Handle<engine::Text> _thankYouText;
  engine::Handle<engine::Button> _closeButton;
  engine::Handle<engine::RectTransform> _title;
  engine::Application* _application = nullptr;
  bool _wired = false;
};

}  // namespace coldsnap
