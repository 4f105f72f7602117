#pragma once
// The full-screen simulated advertisement of a windowed run, in front of every other canvas. A
// rewarded one pays only once it has been watched for `kRewardSeconds`; its close button works at
// any time and closing early forfeits the reward. An interstitial can be closed at once. Times are
// unscaled, so a paused game does not stall it.
#include <functional>

#include "engine/core/Handle.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"

namespace engine {
class Runtime;
}

namespace coldsnap {

class AdOverlay : public engine::Behaviour {
 public:
  static constexpr float kRewardSeconds = 5.0f;

  // Builds the (hidden) overlay in the runtime's persistent scene.
  static AdOverlay& Create(engine::Runtime& runtime);

  void ShowRewarded(const std::string& source, std::function<void(bool)> done);
  void ShowInterstitial(const std::string& source, std::function<void()> done);
  // The service's privacy and consent screen; `done` when the player closes it.
  void ShowConsent(int pageNumber, std::function<void()> done);
  void Close();
  bool IsShowing() const { return _showing; }
  // True once closing pays: an interstitial at once, a rewarded one after kRewardSeconds.
  bool CloseWouldReward() const { return !_rewarded || _watched >= kRewardSeconds; }
  engine::Button* CloseButton() const { return _closeButton.Get(); }
  void Update() override;

 private:
  void Refresh();

  engine::Handle<engine::Text> _title, _status;
  engine::Handle<engine::Button> _closeButton;
  std::function<void(bool)> _rewardedDone;
  std::function<void()> _interstitialDone;
  float _watched = 0;
  bool _rewarded = false;
  bool _consent = false;
  bool _showing = false;
};

}  // namespace coldsnap
