/*
 * Picks the mesh for a weapon object from its WeaponClass on waking and draws it with the shared
 * body material. An object without a WeaponClass gets the axe, the same answer WeaponClass gives
 * without an asset.
 */
#include "game/enemies/looks/WeaponLook.hpp"

#include "engine/assets/Reflect.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/enemies/WeaponClass.hpp"
#include "game/enemies/looks/LookMaterials.hpp"
#include "game/enemies/looks/WeaponMeshes.hpp"

ENGINE_REGISTER_BEHAVIOUR(coldsnap::WeaponLook);

namespace coldsnap {

void WeaponLook::Awake() {
  const WeaponClass* weapon = GetComponent<WeaponClass>();
  const WeaponEnum type = weapon ? weapon->GetWeaponType() : WeaponEnum::Axe;
  auto* renderer = GetComponent<engine::MeshRenderer>();
  if (!renderer) renderer = &GetGameObject().AddComponent<engine::MeshRenderer>();
  renderer->SetMesh(WeaponMeshes::For(type));
  renderer->SetSharedMaterial(LookMaterials::Body());
}

}  // namespace coldsnap
