#pragma once
// On a hand model: shows the glove of the hand's current upgrade, or, on a user-interface preview
// copy, the glove of the next upgrade. In play it switches whenever either hand is upgraded.
#include <vector>

#include "engine/assets/Reflect.hpp"
#include "engine/core/Handle.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/economy/Glove.hpp"
#include "game/player/GloveData.hpp"

namespace coldsnap {

class UpgradeManager;
class UserDataManager;

class HandGloves : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<HandGloves>& type);
  // Either collaborator may be absent (a preview scene); without the upgrade manager no glove is found.
  void Installer(UpgradeManager* upgradeManager, UserDataManager* userDataManager);

  // Activates this object and shows the chosen upgrade's glove. No upgrade, or no glove of its
  // look in the list: the default glove stays hidden and the glove shown before stays.
  void EnableGlove();
  void EnableGlove(int upgradeLevel) {
    (void)upgradeLevel;
    EnableGlove();
  }
  void DisableGlove() { GetGameObject().SetActive(false); }

  // Authored.
  bool _isItInRenderTexture = false;
  Glove _gloveType = Glove::Fire;
  engine::Handle<engine::GameObject> _defaultGlove;
  std::vector<GloveData> _gloveData;

 private:
  UpgradeManager* _upgradeManager = nullptr;
  UserDataManager* _userDataManager = nullptr;
};

}  // namespace coldsnap
