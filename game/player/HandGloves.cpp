/*
 * Picks a glove from the upgrade data and switches the glove objects to match. In play Installer
 * shows it at once and again after each upgrade event; a preview copy shows its glove only when
 * EnableGlove is called.
 */
#include "game/player/HandGloves.hpp"

#include "game/core/UserDataManager.hpp"
#include "game/economy/UpgradeManager.hpp"

ENGINE_REGISTER_BEHAVIOUR(coldsnap::HandGloves);

namespace coldsnap {

void HandGloves::Describe(engine::TypeBuilder<HandGloves>& type) {
  type.Field("_isItInRenderTexture", &HandGloves::_isItInRenderTexture)
      .Field("_gloveType", &HandGloves::_gloveType)
      .Field("_defaultGlove", &HandGloves::_defaultGlove)
      .Field("_gloveData", &HandGloves::_gloveData);
}

void HandGloves::Installer(UpgradeManager* upgradeManager, UserDataManager* userDataManager) {
  _upgradeManager = upgradeManager;
  _userDataManager = userDataManager;
  // The pointers are stored before this return because a later EnableGlove on a preview copy reads
  // them.
  if (_isItInRenderTexture) return;
  EnableGlove();
  if (_userDataManager) {
    // Either hand's upgrade re-runs this model's choice (it is unchanged for the other hand).
    // Owned by this behaviour, so the subscriptions go with it.
    _userDataManager->OnFireSkillUpgraded.Subscribe(*this, [this](std::int32_t level) { EnableGlove(level); });
    _userDataManager->OnIceSkillUpgraded.Subscribe(*this, [this](std::int32_t level) { EnableGlove(level); });
  }
}

void HandGloves::EnableGlove() {
  GetGameObject().SetActive(true);
  if (engine::GameObject* d = _defaultGlove.Get()) d->SetActive(false);
  const UpgradeData* upgrade = nullptr;
  if (_upgradeManager) {
    const bool ice = _gloveType == Glove::Ice;
    if (_isItInRenderTexture)
      upgrade = ice ? _upgradeManager->GetNextIceUpgradeData() : _upgradeManager->GetNextFireUpgradeData();
    else
      upgrade = ice ? _upgradeManager->GetIceUpgradeData() : _upgradeManager->GetFireUpgradeData();
  }
  if (!upgrade) return;
  // The search comes before any glove is switched off, so a failed search leaves the current one
  // showing. With two entries of the same look, the first wins.
  const GloveData* found = nullptr;
  for (const GloveData& g : _gloveData)
    if (g.GloveType == upgrade->GloveType) {
      found = &g;
      break;
    }
  if (!found) return;
  // Everything goes off before the chosen glove goes on, so an object listed under several gloves
  // ends up active if the chosen one uses it.
  for (const GloveData& g : _gloveData) g.Disable();
  if (engine::GameObject* d = _defaultGlove.Get()) d->SetActive(false);
  found->Enable();
}

}  // namespace coldsnap
