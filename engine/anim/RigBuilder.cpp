/*
 * Turns flat bone tables into trees of child objects for skeletal animation. The two table
 * functions return lists that are built once and shared, and the two public build calls pass one
 * of them to Build. Build walks the table in order, finds each parent by name with FindBone,
 * creates or reuses the bone and resets its local pose. Only names link the entries, so a renamed
 * bone must be changed wherever another entry uses it as parent.
 */
#include "engine/anim/RigBuilder.hpp"

#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"

namespace engine {

const std::vector<BoneSpec>& RigBuilder::HumanoidBones() {
  static const std::vector<BoneSpec> bones = [] {
    std::vector<BoneSpec> b = {
        {"mixamorig:Hips", "", {0, 0.95f, 0}, {0.34f, 0.16f, 0.2f}},
        {"mixamorig:Spine", "mixamorig:Hips", {0, 0.12f, 0}, {0.3f, 0.18f, 0.18f}},
        {"mixamorig:Spine1", "mixamorig:Spine", {0, 0.18f, 0}, {0.38f, 0.24f, 0.22f}},
        {"mixamorig:Neck", "mixamorig:Spine1", {0, 0.22f, 0}, {0.09f, 0.1f, 0.09f}},
        {"mixamorig:Head", "mixamorig:Neck", {0, 0.1f, 0}, {0.22f, 0.25f, 0.24f}},
    };
    // Both sides share one set of numbers, with x carrying the sign. The left arm sits at 0.07 *
    // -1 + 0.13 * -1 = -0.2 from the chest, the right one at +0.2.
    for (int side = 0; side < 2; ++side) {
      const std::string s = side == 0 ? "Left" : "Right";
      const float x = side == 0 ? -1.0f : 1.0f;
      const std::string p = "mixamorig:" + s;
      b.push_back({p + "Shoulder", "mixamorig:Spine1", {0.07f * x, 0.17f, 0}, {0.13f, 0.08f, 0.1f}});
      b.push_back({p + "Arm", p + "Shoulder", {0.13f * x, 0, 0}, {0.1f, 0.28f, 0.1f}});
      b.push_back({p + "ForeArm", p + "Arm", {0, -0.28f, 0}, {0.09f, 0.25f, 0.09f}});
      b.push_back({p + "Hand", p + "ForeArm", {0, -0.25f, 0}, {0.08f, 0.16f, 0.05f}});
      b.push_back({p + "UpLeg", "mixamorig:Hips", {0.1f * x, -0.04f, 0}, {0.15f, 0.44f, 0.15f}});
      b.push_back({p + "Leg", p + "UpLeg", {0, -0.44f, 0}, {0.12f, 0.43f, 0.12f}});
      b.push_back({p + "Foot", p + "Leg", {0, -0.43f, 0}, {0.11f, 0.07f, 0.24f}});
    }
    return b;
  }();
  return bones;
}

const std::vector<BoneSpec>& RigBuilder::HandBones() {
  static const std::vector<BoneSpec> bones = {
      {"mixamorig:ForeArm", "", {0.28f, -0.5f, 0.05f}, {0.09f, 0.09f, 0.3f}},
      {"mixamorig:Hand", "mixamorig:ForeArm", {0, 0, 0.3f}, {0.1f, 0.04f, 0.1f}},
      {"mixamorig:HandThumb1", "mixamorig:Hand", {-0.045f, 0, 0.03f}, {0.03f, 0.03f, 0.04f}},
      {"mixamorig:HandThumb2", "mixamorig:HandThumb1", {0, 0, 0.04f}, {0.03f, 0.03f, 0.035f}},
      {"mixamorig:HandFingers1", "mixamorig:Hand", {0, 0, 0.09f}, {0.095f, 0.035f, 0.05f}},
      {"mixamorig:HandFingers2", "mixamorig:HandFingers1", {0, 0, 0.05f}, {0.095f, 0.03f, 0.045f}},
  };
  return bones;
}

// The root itself is compared first, and where two objects share a name the first in depth-first
// order wins.
Transform* RigBuilder::FindBone(Transform& root, std::string_view name) {
  if (root.GetGameObject().Name() == name) return &root;
  for (Transform* c : root.Children())
    if (Transform* t = FindBone(*c, name)) return t;
  return nullptr;
}

Transform& RigBuilder::Build(GameObject& root, const std::vector<BoneSpec>& bones, bool mirror) {
  Scene& scene = root.GetScene();
  Transform& rootT = root.GetTransform();
  Transform* first = nullptr;
  for (const BoneSpec& def : bones) {
    Transform* parent = def.parent.empty() ? &rootT : FindBone(rootT, def.parent);
    if (!parent) parent = &rootT;  // the tables list parents first; this only guards edits
    // A reused bone stays under its present parent; only its position, rotation and scale are
    // reset below.
    Transform* bone = FindBone(rootT, def.name);
    if (!bone) bone = &scene.CreateObject(def.name, parent).GetTransform();
    Vec3 offset = def.offset;
    // With mirror set, the forearm's x of 0.28 becomes -0.28 and the thumb's -0.045 becomes 0.045.
    if (mirror) offset.x = -offset.x;
    bone->SetLocalPosition(offset);
    bone->SetLocalRotation(kIdentity);
    bone->SetLocalScale(Vec3(1));
    if (!first) first = bone;
  }
  // The table needs at least one entry, since first is set only inside the loop.
  return *first;
}

Transform& RigBuilder::BuildHumanoid(GameObject& root) { return Build(root, HumanoidBones(), false); }

Transform& RigBuilder::BuildHand(GameObject& root, bool left) { return Build(root, HandBones(), left); }

}  // namespace engine
