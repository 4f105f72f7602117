#pragma once
// The new-character presentation of the B reward flow: the character of the next offer, the glove's
// hand background, the glove itself (rendered, its icon until drawn) and its power and accuracy gains.
#include <vector>

#include "engine/core/Handle.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/ui/Text.hpp"
#include "game/economy/UpgradeData.hpp"
#include "game/ui/panels/GlovePreview.hpp"

namespace coldsnap {

class UpgradeManager;
class UserDataManager;

class NewCharacterUnlocked : public engine::Behaviour {
 public:
  void Installer(UpgradeManager* upgradeManager, UserDataManager* userDataManager);
  void Initialize(const UpgradeData* nextUpgradeData);

 private:
  friend class RewardScreensLayout;
  friend struct ViewProbe;  // tests read the authored references
  std::vector<engine::Handle<engine::GameObject>> _characterSkins;
  engine::Handle<engine::GameObject> _previewIceBg, _previewIceBgEffect, _previewFireBg, _previewFireBgEffect;
  engine::Handle<GlovePreview> _previewIcon;  // the glove's picture
  engine::Handle<engine::Text> _txtPower, _txtAccuracy;
  UpgradeManager* _upgradeManager = nullptr;
  UserDataManager* _userDataManager = nullptr;
};

}  // namespace coldsnap
