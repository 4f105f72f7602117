#pragma once
// The gold counter: shows the player's gold and counts smoothly (0.7 s) from the amount shown to
// each new amount. With a gain label it also names each change ("+50", "-300") beside the number
// while it counts, then fades the label out.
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
  // The amount the counter is counting to (or shows, once it is there).
  std::int32_t TargetGold() const { return _targetGold; }
  bool IsCounting() const { return _tempGold != _targetGold; }
  // The amount the last change started from.
  std::int32_t LastChangeFrom() const { return _lastFrom; }
  // Counts the last change once more, from where it started, naming it again (for a change that
  // was counted while something covered the counter).
  void RecountLastChange();

  static constexpr float kCountSeconds = 0.7f;

 private:
  void ShowGain(std::int32_t change);
  friend class MainMenuLayout;
  friend class LevelSuccessLayout;
  friend struct ViewProbe;  // tests read the authored references
  engine::Handle<engine::Text> _goldText;
  engine::Handle<engine::RectTransform> _panel;
  engine::Handle<engine::Text> _gainText;  // optional
  engine::TweenRef _tween;
  std::int32_t _tempGold = 0;
  std::int32_t _targetGold = 0;
  std::int32_t _lastFrom = 0;
  UserDataManager* _userDataManager = nullptr;
  engine::SubscriptionId _subscription{};
  bool _subscribed = false;
};

}  // namespace coldsnap
