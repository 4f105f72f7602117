#pragma once
// The new-character presentation of the B reward flow: the character of the next offer, the glove's
// hand background and its power and accuracy gains.
#include <vector>

#include "engine/core/Handle.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/ui/Text.hpp"
#include "game/economy/UpgradeData.hpp"

namespace coldsnap {

class UpgradeManager;

class NewCharacterUnlocked : public engine::Behaviour {
 public:
  void Installer(UpgradeManager* upgradeManager);
  void Initialize(const UpgradeData* nextUpgradeData);

 private:
  friend class GameUiLayout;
  friend struct ViewProbe;  // tests read the authored references
  std::vector<engine::Handle<engine::GameObject>> _characterSkins;
  engine::Handle<engine::GameObject> _previewIceBg, _previewIceBgEffect, _previewFireBg, _previewFireBgEffect;
  engine::Handle<engine::Text> _previewIcon;  // the glove's icon
  engine::Handle<engine::Text> _txtPower, _txtAccuracy;
  UpgradeManager* _upgradeManager = nullptr;
};

}  // namespace coldsnap
