/*
 * Copies one placement's authored settings onto the enemy components beside it, once, in Awake.
 * The enemy's kind is settled first, because it decides where the delay and path go, and an
 * unknown kind ends the setup there. Freeze scale, skin and weapon follow independently: a bad
 * value logs a warning, leaves the template's setting and does not stop the others.
 */
#include "game/levels/EnemyStartSetup.hpp"

#include <cmath>

#include "engine/assets/Reflect.hpp"
#include "engine/core/Log.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/enemies/EnemyHandler.hpp"
#include "game/enemies/EnemySkinSelector.hpp"
#include "game/enemies/EnemyWeaponSelector.hpp"
#include "game/enemies/FlyingEnemyHandler.hpp"
#include "game/enemies/RangedEnemyHandler.hpp"
#include "game/enemies/SimplePath.hpp"

ENGINE_REGISTER_BEHAVIOUR(coldsnap::EnemyStartSetup);

namespace coldsnap {

void EnemyStartSetup::Describe(engine::TypeBuilder<EnemyStartSetup>& type) {
  type.Field("_startDelay", &EnemyStartSetup::_startDelay)
      .Field("_startWalkPath", &EnemyStartSetup::_startWalkPath)
      .Field("_skin", &EnemyStartSetup::_skin)
      .Field("_weapon", &EnemyStartSetup::_weapon)
      .Field("_freezeScale", &EnemyStartSetup::_freezeScale);
}

void EnemyStartSetup::Awake() {
  if (_applied) return;
  // Set before any work, so a setup that ends early is not tried again either.
  _applied = true;
  const std::string& name = GetGameObject().Name();
  const float delay = _startDelay < 0 ? 0 : _startDelay;
  // The first kind found wins; a negative delay has already been raised to 0.
  if (auto* ground = GetComponent<EnemyHandler>()) {
    ground->_startDelay = delay;
    if (_startWalkPath) ground->_startWalkPath = _startWalkPath;
  } else if (auto* thrower = GetComponent<RangedEnemyHandler>()) {
    thrower->_startDelay = delay;
  } else if (auto* flyer = GetComponent<FlyingEnemyHandler>()) {
    flyer->_startDelay = delay;
  } else {
    engine::Log::Warningf("EnemyStartSetup => \"{}\" has no enemy of a known kind; its settings are ignored", name);
    return;
  }
  // Scales of 0, -1, 5 or NaN are refused, while 4 is still accepted. At 0.5 a body part that
  // takes 2 s to freeze takes 1 s.
  if (std::isfinite(_freezeScale) && _freezeScale > 0 && _freezeScale <= 4) {
    if (auto* enemy = GetComponent<EnemyBase>()) enemy->SetFreezeScale(_freezeScale);
  } else {
    engine::Log::Warningf("EnemyStartSetup => \"{}\": _freezeScale {} is not within (0, 4]; the template's freeze time stays", name,
                          _freezeScale);
  }
  if (_startWalkPath && !GetComponent<EnemyHandler>())
    engine::Log::Warningf("EnemyStartSetup => \"{}\": only a ground enemy walks a start path; it is ignored", name);
  if (!_skin.empty()) {
    EnemySkinSelector* skins = GetComponent<EnemySkinSelector>();
    SkinClass* chosen = nullptr;
    // The name must match exactly, including case; if two skins share it, the later one is chosen.
    if (skins)
      for (const auto& h : skins->FatSkins())
        if (SkinClass* s = h.Get(); s && s->GetGameObject().Name() == _skin) chosen = s;
    if (chosen) skins->SelectSkin(chosen);
    else engine::Log::Warningf("EnemyStartSetup => \"{}\": _skin \"{}\" is not one of its skins; the template's stays", name, _skin);
  }
  if (!_weapon.empty()) {
    EnemyWeaponSelector* weapons = GetComponent<EnemyWeaponSelector>();
    WeaponClass* chosen = nullptr;
    // Same search as for the skin; an enemy without a weapon selector ends in the warning below.
    if (weapons)
      for (const auto& h : weapons->AllWeapons())
        if (WeaponClass* w = h.Get(); w && w->GetGameObject().Name() == _weapon) chosen = w;
    if (chosen) weapons->SelectWeapon(chosen);
    else engine::Log::Warningf("EnemyStartSetup => \"{}\": _weapon \"{}\" is not one of its weapons; the template's stays", name, _weapon);
  }
}

}  // namespace coldsnap
