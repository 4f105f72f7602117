/*
 * Dresses the rig in a skin's meshes while the skin object is enabled. The first enabling builds
 * the pieces and hangs them on the rig's bones; later changes just toggle them. Pieces on bones
 * are not children of the skin object, so they have to be switched explicitly.
 */
#include "game/enemies/looks/SkinLook.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/anim/RigBuilder.hpp"
#include "engine/assets/Reflect.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "game/enemies/SkinClass.hpp"
#include "game/enemies/looks/HumanoidLook.hpp"
#include "game/enemies/looks/LookMaterials.hpp"

ENGINE_REGISTER_BEHAVIOUR(coldsnap::SkinLook);

namespace coldsnap {

void SkinLook::OnEnable() {
  Build();
  ShowPieces(true);
}

void SkinLook::OnDisable() { ShowPieces(false); }

void SkinLook::ShowPieces(bool show) {
  // A piece can be destroyed along with its bone while this list still holds it, so each handle is
  // checked first.
  for (const auto& p : _pieces)
    if (engine::GameObject* g = p.Get(); g && !g->IsDestroying()) g->SetActive(show);
}

void SkinLook::Build() {
  if (_built) return;
  // Set before any work, so reopening the skin does not add a second set of pieces.
  _built = true;
  const SkinClass* skin = GetComponent<SkinClass>();
  if (!skin || !skin->skinTypeSO)
    engine::Log::Warningf("SkinLook => \"{}\" has no skin type asset; showing the default skin", GetTransform().Path());
  // The rig is under the object that animates it; a skin outside any rig keeps its pieces itself.
  engine::Animator* animator = GetComponentInParent<engine::Animator>(true);
  engine::Transform& rig = animator ? animator->GetTransform() : GetTransform();
  const SkinEnum type = skin ? skin->GetSkinType() : SkinType_SO{}.skinType;
  const SkinClassEnum shape = skin ? skin->GetSkinClass() : SkinType_SO{}.skinClass;
  for (const auto& piece : HumanoidLook::Pieces(type, shape)) {
    // A bone the rig lacks leaves its piece on the skin object, still drawn but not following that
    // bone.
    engine::Transform* bone = engine::RigBuilder::FindBone(rig, piece.bone);
    engine::GameObject& g = GetScene().CreateObject(GetGameObject().Name() + " " + piece.bone, bone ? bone : &GetTransform());
    g.AddComponent<engine::MeshRenderer>(piece.mesh, LookMaterials::Body());
    _pieces.emplace_back(g);
  }
}

}  // namespace coldsnap
