/*
 * Turns a skin and a body shape into coloured box meshes, one per bone. The shape picks scale
 * factors, these size a list of bone-space boxes, and each box becomes a mesh whose colours and
 * details follow from its bone name and the skin's palette. The finished set is cached per skin
 * and shape, so enemies with the same pair share meshes. Bone names tie it together: they choose
 * the detailing here and the parent bone in SkinLook.
 */
#include "game/enemies/looks/HumanoidLook.hpp"

#include <map>

#include "engine/render/MeshBuilder.hpp"
#include "game/enemies/looks/SkinPalette.hpp"

namespace coldsnap {

namespace {

using engine::Color;
using engine::Vec3;

// Factors on the Medium body, where 1 leaves a measure as it is; belly scales the depth of the
// lower torso alone.
struct Shape {
  float torsoWidth, torsoDepth, belly, limb;
};

Shape ShapeOf(SkinClassEnum shape) {
  switch (shape) {
    case SkinClassEnum::Fat: return {1.3f, 1.35f, 1.6f, 1.2f};
    case SkinClassEnum::Skinny: return {0.82f, 0.85f, 0.85f, 0.78f};
    // Medium lands here, and so does a value outside the enum, which still gets a drawable body.
    default: return {1, 1, 1, 1};
  }
}

// SkinLook finds rig bones by this full name, so the prefix has to match the rig's.
std::string Bone(const std::string& name) { return "mixamorig:" + name; }

}  // namespace

std::vector<BodyBox> HumanoidLook::Boxes(SkinClassEnum shape) {
  const Shape s = ShapeOf(shape);
  // The belly factor also shifts the Spine box: for Fat by 0.015 × 0.6 × 4 = 0.036 m forward, with
  // a depth of 0.21 × 1.6 = 0.336 m, so the front lies at 0.204 m and the back at only −0.132 m.
  // Head, hands and feet take no factor and keep one size on every shape.
  std::vector<BodyBox> boxes = {
      {Bone("Hips"), {0, -0.01f, 0}, {0.34f * s.torsoWidth, 0.18f, 0.22f * s.torsoDepth}},
      {Bone("Spine"), {0, 0.09f, 0.015f * (s.belly - 1) * 4}, {0.32f * s.torsoWidth, 0.21f, 0.21f * s.belly}},
      {Bone("Spine1"), {0, 0.11f, 0}, {0.42f * s.torsoWidth, 0.26f, 0.24f * s.torsoDepth}},
      {Bone("Neck"), {0, 0.05f, 0}, {0.1f * s.limb, 0.1f, 0.1f * s.limb}},
      {Bone("Head"), {0, 0.14f, 0.01f}, {0.27f, 0.28f, 0.27f}},
  };
  // These boxes are centred on x = 0 and hang down the bone's −Y, so one set of numbers serves
  // both sides.
  for (const char* side : {"Left", "Right"}) {
    const std::string p = side;
    boxes.push_back({Bone(p + "Arm"), {0, -0.14f, 0}, {0.12f * s.limb, 0.3f, 0.12f * s.limb}});
    boxes.push_back({Bone(p + "ForeArm"), {0, -0.125f, 0}, {0.105f * s.limb, 0.26f, 0.105f * s.limb}});
    boxes.push_back({Bone(p + "Hand"), {0, -0.07f, 0.005f}, {0.1f, 0.14f, 0.07f}});
    boxes.push_back({Bone(p + "UpLeg"), {0, -0.22f, 0}, {0.17f * s.limb, 0.46f, 0.17f * s.limb}});
    boxes.push_back({Bone(p + "Leg"), {0, -0.215f, 0}, {0.14f * s.limb, 0.45f, 0.14f * s.limb}});
    boxes.push_back({Bone(p + "Foot"), {0, -0.03f, 0.05f}, {0.13f, 0.09f, 0.27f}});
  }
  return boxes;
}

namespace {

// The head with face and headwear, in the head bone's space (+Z is the face).
void BuildHead(engine::MeshBuilder& b, const BodyBox& box, const SkinPalette& pal) {
  const Vec3 c = box.center, s = box.size;
  // Face and hat parts are placed from these two planes; with the head box from Boxes, front is
  // 0.01 + 0.135 = 0.145 and top is 0.14 + 0.14 = 0.28.
  const float front = c.z + s.z / 2;
  const float top = c.y + s.y / 2;
  b.SetColor(pal.skin).Box(c, s);
  b.SetColor(pal.skin * 0.9f).Box({0, c.y - 0.005f, front + 0.015f}, {0.05f, 0.06f, 0.04f});  // nose
  b.SetColor(Color::FromHex(0xC9786A)).Box({0, c.y - 0.075f, front + 0.003f}, {0.09f, 0.02f, 0.01f});  // mouth
  if (pal.sunglasses) {
    b.SetColor(Color::FromHex(0x101014)).Box({0, c.y + 0.03f, front + 0.008f}, {s.x + 0.01f, 0.05f, 0.02f});
  } else {
    b.SetColor(Color::White());
    for (float x : {-0.06f, 0.06f}) b.Box({x, c.y + 0.03f, front + 0.004f}, {0.055f, 0.045f, 0.01f});
    b.SetColor(Color::FromHex(0x1A1A1A));
    // Both pupils sit 5 mm towards +X from their whites, so the eyes look the same way, and they
    // reach 6 mm further out so the whites do not cover them.
    for (float x : {-0.055f, 0.065f}) b.Box({x, c.y + 0.025f, front + 0.01f}, {0.025f, 0.03f, 0.01f});
    b.SetColor(pal.hair * 0.8f);
    for (float x : {-0.06f, 0.06f}) b.Box({x, c.y + 0.075f, front + 0.006f}, {0.07f, 0.015f, 0.012f});  // brows
  }
  b.SetColor(pal.skin * 0.92f);
  for (float x : {-(s.x / 2 + 0.015f), s.x / 2 + 0.015f}) b.Box({x, c.y + 0.01f, c.z - 0.01f}, {0.03f, 0.07f, 0.05f});  // ears
  switch (pal.headwear) {
    case Headwear::Hair:
      b.SetColor(pal.hair).Box({0, top + 0.025f, c.z - 0.01f}, {s.x + 0.03f, 0.06f, s.z + 0.02f});
      b.Box({0, c.y + 0.03f, c.z - s.z / 2 - 0.012f}, {s.x + 0.02f, s.y * 0.75f, 0.03f});
      break;
    case Headwear::Bald:
      b.SetColor(pal.hair).Box({0, c.y + 0.02f, c.z - s.z / 2 - 0.006f}, {s.x * 0.9f, 0.06f, 0.015f});
      break;
    case Headwear::Cap:
      b.SetColor(pal.hat).Box({0, top + 0.03f, c.z}, {s.x + 0.035f, 0.08f, s.z + 0.035f});
      b.Box({0, top + 0.0f, front + 0.07f}, {s.x * 0.85f, 0.02f, 0.14f});
      break;
    case Headwear::FlatCap:
      b.SetColor(pal.hat).Box({0, top + 0.015f, c.z + 0.02f}, {s.x + 0.05f, 0.05f, s.z + 0.07f});
      b.Box({0, top - 0.005f, front + 0.04f}, {s.x * 0.8f, 0.02f, 0.08f});
      break;
    case Headwear::Beanie:
      b.SetColor(pal.hat).Box({0, top + 0.035f, c.z}, {s.x + 0.035f, 0.1f, s.z + 0.035f});
      // The fold is 1 cm wider than the beanie, so it wraps the outside and stays visible.
      b.SetColor(pal.hat * 0.8f).Box({0, top - 0.02f, c.z}, {s.x + 0.045f, 0.04f, s.z + 0.045f});
      b.SetColor(pal.hat).Box({0, top + 0.1f, c.z}, {0.06f, 0.05f, 0.06f});  // bobble
      break;
    case Headwear::Headband:
      b.SetColor(pal.hair).Box({0, top + 0.025f, c.z - 0.01f}, {s.x + 0.03f, 0.06f, s.z + 0.02f});
      b.SetColor(pal.hat).Box({0, c.y + 0.1f, c.z}, {s.x + 0.03f, 0.04f, s.z + 0.03f});
      b.Box({0.04f, c.y + 0.08f, c.z - s.z / 2 - 0.04f}, {0.03f, 0.1f, 0.03f});  // knot tails
      break;
  }
}

void BuildTorso(engine::MeshBuilder& b, const BodyBox& box, const SkinPalette& pal, bool chest) {
  const Vec3 c = box.center, s = box.size;
  b.SetColor(pal.top).Box(c, s);
  // The bands are centred at 20, 50 and 80 percent of the box height and stand out 6 mm on each
  // side, so they do not share a surface with the shirt.
  if (pal.stripes) {
    b.SetColor(pal.accent);
    for (int i = 0; i < 3; ++i)
      b.Box({c.x, c.y - s.y / 2 + s.y * (0.2f + 0.3f * static_cast<float>(i)), c.z}, {s.x + 0.012f, 0.03f, s.z + 0.012f});
  }
  if (chest) {
    b.SetColor(pal.accent).Box({0, c.y + s.y / 2 - 0.02f, c.z + s.z / 2 - 0.03f}, {s.x * 0.4f, 0.05f, 0.08f});  // collar
    b.SetColor(pal.skin).Box({0, c.y + s.y / 2 + 0.004f, c.z + 0.02f}, {0.12f, 0.01f, 0.1f});               // neckline
  }
}

std::shared_ptr<engine::Mesh> BuildPiece(const BodyBox& box, const SkinPalette& pal) {
  engine::MeshBuilder b;
  const std::string& bone = box.bone;
  // Matches the end of the name, so Left and Right share a branch. The size check comes first
  // because a name shorter than the suffix would make the subtraction wrap and compare throw.
  auto is = [&](const char* suffix) { return bone.size() >= std::string(suffix).size() &&
                                             bone.compare(bone.size() - std::string(suffix).size(), std::string::npos, suffix) == 0; };
  // Order matters where one suffix ends another: "LeftForeArm" also ends in "Arm", so ForeArm has
  // to be tested first, or bare forearms would come out in the shirt colour.
  if (is("Head")) {
    BuildHead(b, box, pal);
  } else if (is("Spine1")) {
    BuildTorso(b, box, pal, true);
  } else if (is("Spine")) {
    BuildTorso(b, box, pal, false);
  } else if (is("Hips")) {
    b.SetColor(pal.bottom).Box(box.center, box.size);
    b.SetColor(pal.accent * 0.7f).Box({0, box.center.y + box.size.y / 2 - 0.02f, box.center.z},
                                      {box.size.x + 0.012f, 0.035f, box.size.z + 0.012f});  // belt
  } else if (is("Neck")) {
    b.SetColor(pal.skin).Box(box.center, box.size);
  } else if (is("ForeArm")) {
    b.SetColor(pal.longSleeves ? pal.top : pal.skin).Box(box.center, box.size);
    // The cuff is 10 percent wider than the sleeve and sits at its wrist end; a sleeve 0.26 long
    // gets one 0.039 high.
    if (pal.longSleeves) b.SetColor(pal.accent).Box({0, box.center.y - box.size.y / 2 + 0.02f, 0}, box.size * Vec3(1.1f, 0.15f, 1.1f));
  } else if (is("Arm")) {
    b.SetColor(pal.top).Box(box.center, box.size);
  } else if (is("Hand")) {
    b.SetColor(pal.skin).Box(box.center, box.size);
  } else if (is("UpLeg") || is("Leg")) {
    b.SetColor(pal.bottom).Box(box.center, box.size);
  } else if (is("Foot")) {
    b.SetColor(pal.shoes).Box(box.center, box.size);
    b.SetColor(pal.shoes * 0.6f).Box({0, box.center.y - box.size.y / 2 + 0.01f, box.center.z}, box.size * Vec3(1.05f, 0.22f, 1.04f));
  } else {
    b.SetColor(pal.top).Box(box.center, box.size);
  }
  return b.Build("Skin " + bone);
}

}  // namespace

// The returned reference stays valid: std::map does not move its entries when others are added,
// and nothing here removes one.
const std::vector<HumanoidLook::Piece>& HumanoidLook::Pieces(SkinEnum skin, SkinClassEnum shape) {
  static std::map<std::pair<int, int>, std::vector<Piece>> cache;
  auto key = std::make_pair(static_cast<int>(skin), static_cast<int>(shape));
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  const SkinPalette& pal = SkinPalette::For(skin);
  std::vector<Piece> pieces;
  for (const BodyBox& box : Boxes(shape)) pieces.push_back({box.bone, BuildPiece(box, pal)});
  return cache.emplace(key, std::move(pieces)).first->second;
}

}  // namespace coldsnap
