#pragma once
// Skin progress of the B reward flow: instead of the gold and free offers, a new character is
// presented with a rewarded offer and a skip, 1.5 s after the progress has run.
#include "game/ui/panels/RewardedSkinProgress.hpp"

namespace coldsnap {

class NewCharacterUnlocked;

class RewardedSkinProgress_B : public RewardedSkinProgress {
 public:
  void Initialize(bool isProgressCompleted, const UpgradeData* nextUpgradeData) override;
  void Close() override;

 private:
  friend class RewardScreensLayout;
  friend struct ViewProbe;  // tests read the authored references
  engine::Handle<engine::Button> _btnGetRV;
  engine::Handle<NewCharacterUnlocked> _newCharacterUnlocked;
  engine::Handle<engine::RectTransform> _newCharacterUnlockedTitle;
  engine::Handle<engine::RectTransform> _specialGloveParent;
  bool _wiredB = false;
};

}  // namespace coldsnap
