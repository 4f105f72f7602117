/*
 * Sets up one hand in a single pass at Awake. The bones are built first, since the later steps
 * find them by name. Then either the glove is hung on the hand bone and the work ends, or the
 * bones get box meshes that share one material.
 */
#include "game/player/PlayerHandModel.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/anim/RigBuilder.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshBuilder.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"

ENGINE_REGISTER_BEHAVIOUR(coldsnap::PlayerHandModel);

namespace coldsnap {

void PlayerHandModel::Describe(engine::TypeBuilder<PlayerHandModel>& type) {
  type.Field("_left", &PlayerHandModel::_left).Field("_glove", &PlayerHandModel::_glove).Field("_color", &PlayerHandModel::_color);
}

void PlayerHandModel::Awake() {
  engine::RigBuilder::BuildHand(GetGameObject(), _left);
  if (engine::Animator* animator = GetComponent<engine::Animator>()) animator->SetMirror(_left);
  if (engine::Transform* glove = _glove.Get()) {
    if (engine::Transform* hand = engine::RigBuilder::FindBone(GetTransform(), "mixamorig:Hand")) glove->SetParent(hand, false);
    // A set glove rules out the boxes, even when the hand bone was not found.
    return;
  }
  auto material = std::make_shared<engine::Material>("Hand");
  material->SetMainColor(_color);
  for (const engine::BoneSpec& bone : engine::RigBuilder::HandBones()) {
    engine::Transform* t = engine::RigBuilder::FindBone(GetTransform(), bone.name);
    // A bone that already has a renderer keeps it.
    if (!t || t->GetGameObject().GetComponent<engine::MeshRenderer>()) continue;
    // The box sits half way to the first child, as the rig's sizes are authored.
    engine::Vec3 centre(0.0f);
    for (const engine::BoneSpec& child : engine::RigBuilder::HandBones())
      if (child.parent == bone.name) {
        // Only the first child listed counts: an offset of 0.2 along x puts the centre at 0.1, or
        // at −0.1 on the mirrored left hand. A bone without children keeps a zero centre, so its
        // box sits on the joint.
        centre = child.offset * 0.5f;
        if (_left) centre.x = -centre.x;
        break;
      }
    engine::MeshBuilder b;
    b.Box(centre, bone.size);
    t->GetGameObject().AddComponent<engine::MeshRenderer>(b.Build("Hand " + bone.name), material);
  }
}

}  // namespace coldsnap
