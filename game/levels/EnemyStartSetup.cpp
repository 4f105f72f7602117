#include "game/levels/EnemyStartSetup.hpp"

#include "engine/assets/Reflect.hpp"
#include "engine/core/Log.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/enemies/EnemyHandler.hpp"
#include "game/enemies/EnemySkinSelector.hpp"
#include "game/enemies/EnemyWeaponSelector.hpp"
#include "game/enemies/SimplePath.hpp"

ENGINE_REGISTER_BEHAVIOUR(coldsnap::EnemyStartSetup);

namespace coldsnap {

void EnemyStartSetup::Describe(engine::TypeBuilder<EnemyStartSetup>& type) {
  type.Field("_startDelay", &EnemyStartSetup::_startDelay)
      .Field("_startWalkPath", &EnemyStartSetup::_startWalkPath)
      .Field("_skin", &EnemyStartSetup::_skin)
      .Field("_weapon", &EnemyStartSetup::_weapon);
}

void EnemyStartSetup::Awake() {
  if (_applied) return;
  _applied = true;
  const std::string& name = GetGameObject().Name();
  EnemyHandler* enemy = GetComponent<EnemyHandler>();
  if (!enemy) {
    engine::Log::Warningf("EnemyStartSetup => \"{}\" has no EnemyHandler; its settings are ignored", name);
    return;
  }
  enemy->_startDelay = _startDelay < 0 ? 0 : _startDelay;
  if (_startWalkPath) enemy->_startWalkPath = _startWalkPath;
  if (!_skin.empty()) {
    EnemySkinSelector* skins = enemy->SkinSelector();
    SkinClass* chosen = nullptr;
    if (skins)
      for (const auto& h : skins->FatSkins())
        if (SkinClass* s = h.Get(); s && s->GetGameObject().Name() == _skin) chosen = s;
    if (chosen) skins->SelectSkin(chosen);
    else engine::Log::Warningf("EnemyStartSetup => \"{}\": _skin \"{}\" is not one of its skins; the template's stays", name, _skin);
  }
  if (!_weapon.empty()) {
    EnemyWeaponSelector* weapons = enemy->WeaponSelector();
    WeaponClass* chosen = nullptr;
    if (weapons)
      for (const auto& h : weapons->AllWeapons())
        if (WeaponClass* w = h.Get(); w && w->GetGameObject().Name() == _weapon) chosen = w;
    if (chosen) weapons->SelectWeapon(chosen);
    else engine::Log::Warningf("EnemyStartSetup => \"{}\": _weapon \"{}\" is not one of its weapons; the template's stays", name, _weapon);
  }
}

}  // namespace coldsnap
