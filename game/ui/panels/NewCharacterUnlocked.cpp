/*
 * Fills the new-character view from one upgrade record: it turns on the character whose place in
 * the list equals the upgrade manager's index, shows the backdrop of the glove's hand, and writes
 * the two gains. Installer has to come before Initialize, which reads the stored managers and
 * passes them on to the glove preview.
 */
#include "game/ui/panels/NewCharacterUnlocked.hpp"

#include <string>

#include "engine/assets/Reflect.hpp"
#include "engine/core/Log.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/core/UserDataManager.hpp"
#include "game/economy/UpgradeManager.hpp"

ENGINE_REGISTER_BEHAVIOUR(coldsnap::NewCharacterUnlocked);

namespace coldsnap {

void NewCharacterUnlocked::Installer(UpgradeManager* upgradeManager, UserDataManager* userDataManager) {
  _upgradeManager = upgradeManager;
  _userDataManager = userDataManager;
}

void NewCharacterUnlocked::Initialize(const UpgradeData* nextUpgradeData) {
  if (!nextUpgradeData) {
    engine::Log::Warning("Next upgrade data is null on NewCharacterUnlocked screen.");
    return;
  }
  // Without an upgrade manager the first character is chosen; an index outside the list leaves
  // every character hidden.
  const int character = _upgradeManager ? _upgradeManager->GetAvailableNextCharacterIndex() : 0;
  for (std::size_t i = 0; i < _characterSkins.size(); ++i)
    if (engine::GameObject* g = _characterSkins[i].Get()) g->SetActive(static_cast<int>(i) == character);
  // Both hands' backdrops go off first, so a later call for the other hand cannot leave the
  // earlier pair showing.
  for (auto* h : {&_previewIceBg, &_previewIceBgEffect, &_previewFireBg, &_previewFireBgEffect})
    if (engine::GameObject* g = h->Get()) g->SetActive(false);
  const bool ice = nextUpgradeData->Glove == Glove::Ice;
  engine::GameObject* bg = ice ? _previewIceBg.Get() : _previewFireBg.Get();
  engine::GameObject* effect = ice ? _previewIceBgEffect.Get() : _previewFireBgEffect.Get();
  if (bg) bg->SetActive(true);
  if (effect) effect->SetActive(true);
  if (GlovePreview* p = _previewIcon.Get()) p->Show(nextUpgradeData->Glove, _upgradeManager, _userDataManager);
  if (engine::Text* t = _txtPower.Get()) t->SetText("+" + std::to_string(nextUpgradeData->Power) + "%");
  if (engine::Text* t = _txtAccuracy.Get()) t->SetText("+" + std::to_string(nextUpgradeData->Accuracy) + "%");
}

}  // namespace coldsnap
