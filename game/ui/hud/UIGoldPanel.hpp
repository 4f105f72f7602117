#pragma once
// The gold counter: shows the player's gold and counts smoothly (0.7 s) from the amount shown to
// each new amount.
#include <cstdint>

#include "engine/core/Event.hpp"
#include "engine/core/Handle.hpp"
#include "engine/tween/TweenRef.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

namespace coldsnap {

class UserDataManager;

class UIGoldPanel : public engine::Behaviour {
 public:
  void Installer(UserDataManager& userDataManager);
  void OnEnable() override;
  void OnDestroy() override;
  void Initialize();
  void OnUserGoldChanged(std::int32_t goldAmount);

  std::int32_t ShownGold() const { return _tempGold; }

 private:
  friend class GameUiLayout;
  friend struct ViewProbe;  // tests read the authored references
  engine::Handle<engine::Text> _goldText;
  engine::Handle<engine::RectTransform> _panel;
  engine::TweenRef _tween;
  std::int32_t _tempGold = 0;
  UserDataManager* _userDataManager = nullptr;
  engine::SubscriptionId _subscription{};
  bool _subscribed = false;
};

}  // namespace coldsnap
