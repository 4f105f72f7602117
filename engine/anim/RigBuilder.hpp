#pragma once
// Builds the bone hierarchies the game's clips are authored for, as child objects with identity
// rest rotations (clips key absolute local rotations, so a rest rotation of identity keeps them
// readable: +X pitches a bone forward-down, see the maths conventions).
//
// Humanoid (enemies): root at the feet, facing +Z, about 1.8 units tall, arms hanging down:
//   mixamorig:Hips ─ Spine ─ Spine1 (chest) ─ Neck ─ Head
//                                           ├ LeftShoulder ─ LeftArm ─ LeftForeArm ─ LeftHand
//                                           └ RightShoulder ─ RightArm ─ RightForeArm ─ RightHand
//                 ├ LeftUpLeg ─ LeftLeg ─ LeftFoot
//                 └ RightUpLeg ─ RightLeg ─ RightFoot
//   (every name carries the "mixamorig:" prefix). The character's left is -X.
// First-person hand (one per hand object; the root is the hand's pivot in view space, +Z ahead):
//   mixamorig:ForeArm ─ Hand ─ HandThumb1 ─ HandThumb2
//                            └ HandFingers1 ─ HandFingers2       (a mitten: the glove's fingers)
//   authored as the right hand; the left one is built mirrored (x negated) and its animator set
//   to mirror (Animator::SetMirror), so both play the same clips.
#include <string>
#include <vector>

#include "engine/core/Math.hpp"

namespace engine {

class GameObject;
class Transform;

struct BoneSpec {
  std::string name;
  std::string parent;  // empty: directly under the rig's root
  Vec3 offset;         // local position under the parent
  Vec3 size;           // a box around the bone for low-poly visuals and body-part colliders,
                       // centred half way to the first child (or at `offset` for end bones)
};

class RigBuilder {
 public:
  static const std::vector<BoneSpec>& HumanoidBones();
  static const std::vector<BoneSpec>& HandBones();

  // Creates the bones under `root` (which is usually the object carrying the Animator). Bones that
  // already exist by name are reused, so building twice is harmless. Returns the first bone.
  static Transform& BuildHumanoid(GameObject& root);
  static Transform& BuildHand(GameObject& root, bool left = false);

  // The bone named `name` under `root` (depth first), or nullptr.
  static Transform* FindBone(Transform& root, std::string_view name);

 private:
  static Transform& Build(GameObject& root, const std::vector<BoneSpec>& bones, bool mirror);
};

}  // namespace engine
