/*
 * Models the hand weapons in code and hands out one shared mesh per type. The first request builds
 * the whole table; later ones index it by enum value. Weapons are modelled in the hand's space,
 * running along +Z from the fist, and are put together from box shafts, flat extruded blades and
 * small boxes, while the bat is a turned profile.
 */
#include "game/enemies/looks/WeaponMeshes.hpp"

#include <array>

#include "engine/render/MeshBuilder.hpp"

namespace coldsnap {

namespace {

using engine::Color;
using engine::Vec3;

const Color kWood = Color::FromHex(0x9A6534), kDarkWood = Color::FromHex(0x6B4423), kSteel = Color::FromHex(0xB8C0C8),
            kDark = Color::FromHex(0x3A3F45), kEdge = Color::FromHex(0xE8EEF2), kGrip = Color::FromHex(0x2A2A2A);
// Shaft and Blade add this themselves, so blade points are given relative to the fist, while boxes
// placed directly have to add it.
constexpr float kGripY = -0.08f;  // the fist's centre below the hand bone

// A straight shaft from z0 to z1 along +Z through the fist.
void Shaft(engine::MeshBuilder& b, const Color& c, float z0, float z1, float thick) {
  // The sledgehammer's −0.1 to 0.55 gives a centre of 0.225 and a length of 0.65; the negative
  // start lets the handle stick out behind the fist.
  b.SetColor(c).Box({0, kGripY, (z0 + z1) / 2}, {thick, thick, z1 - z0});
}

// A flat blade in the YZ plane: a polygon of (y, z) points, `thick` across X.
void Blade(engine::MeshBuilder& b, const Color& c, const std::vector<engine::Vec2>& yz, float thick) {
  b.SetColor(c);
  // Each (y, z) point arrives as p.x and p.y and becomes two corners, half the thickness to either
  // side of x = 0.
  std::vector<Vec3> front, back;
  for (const auto& p : yz) {
    front.push_back({thick / 2, kGripY + p.x, p.y});
    back.push_back({-thick / 2, kGripY + p.x, p.y});
  }
  b.Polygon(front, {1, 0, 0});
  b.Polygon(back, {-1, 0, 0});
  for (std::size_t i = 0; i < yz.size(); ++i) {
    // The modulo joins the last point back to the first and closes the rim; five points give five
    // side quads.
    const std::size_t j = (i + 1) % yz.size();
    b.Polygon({front[i], front[j], back[j], back[i]}, Vec3(0, front[i].y + front[j].y - 2 * kGripY, front[i].z + front[j].z) * 0.5f);
  }
}

std::shared_ptr<engine::Mesh> Build(WeaponEnum w) {
  engine::MeshBuilder b;
  switch (w) {
    case WeaponEnum::Hammer:  // sledgehammer: long handle, heavy block head
      Shaft(b, kWood, -0.1f, 0.55f, 0.04f);
      b.SetColor(kDark).Box({0, kGripY, 0.6f}, {0.1f, 0.22f, 0.11f});
      b.SetColor(kSteel).Box({0, kGripY + 0.115f, 0.6f}, {0.11f, 0.02f, 0.12f});
      break;
    case WeaponEnum::HeavyAxe:  // two-handed axe with a wide double blade
      Shaft(b, kDarkWood, -0.12f, 0.7f, 0.045f);
      b.SetColor(kDark).Box({0, kGripY, 0.66f}, {0.06f, 0.08f, 0.1f});
      Blade(b, kSteel, {{0.04f, 0.6f}, {0.2f, 0.54f}, {0.24f, 0.66f}, {0.2f, 0.78f}, {0.04f, 0.72f}}, 0.025f);
      Blade(b, kSteel, {{-0.04f, 0.6f}, {-0.04f, 0.72f}, {-0.17f, 0.76f}, {-0.2f, 0.66f}, {-0.17f, 0.56f}}, 0.025f);
      break;
    case WeaponEnum::Shovel:
      Shaft(b, kWood, -0.05f, 0.62f, 0.035f);
      b.SetColor(kGrip).Box({0, kGripY, -0.09f}, {0.03f, 0.12f, 0.03f});
      b.SetColor(Color::FromHex(0x4F7F4A)).Box({0, kGripY, 0.66f}, {0.04f, 0.05f, 0.08f});
      Blade(b, Color::FromHex(0x5E9A58), {{-0.1f, 0.68f}, {0.1f, 0.68f}, {0.1f, 0.86f}, {0.0f, 0.94f}, {-0.1f, 0.86f}}, 0.02f);
      break;
    case WeaponEnum::Axe:
      Shaft(b, kWood, -0.08f, 0.46f, 0.035f);
      b.SetColor(kDark).Box({0, kGripY, 0.42f}, {0.05f, 0.07f, 0.08f});
      Blade(b, kSteel, {{0.03f, 0.36f}, {0.17f, 0.33f}, {0.2f, 0.44f}, {0.17f, 0.52f}, {0.03f, 0.48f}}, 0.022f);
      // This strip is 2 mm thicker than the steel it overlaps, so the bright edge stands out by 1
      // mm on both faces.
      Blade(b, kEdge, {{0.19f, 0.35f}, {0.215f, 0.44f}, {0.19f, 0.51f}, {0.175f, 0.44f}}, 0.024f);
      break;
    case WeaponEnum::ChoppingKnife:  // cleaver: a short handle and a broad rectangular blade
      Shaft(b, kGrip, -0.04f, 0.08f, 0.035f);
      Blade(b, kSteel, {{-0.03f, 0.08f}, {0.1f, 0.08f}, {0.1f, 0.33f}, {-0.03f, 0.33f}}, 0.015f);
      Blade(b, kEdge, {{-0.045f, 0.09f}, {-0.03f, 0.09f}, {-0.03f, 0.33f}, {-0.045f, 0.32f}}, 0.012f);
      break;
    case WeaponEnum::RamboKnife:  // big hunting knife with a guard
      Shaft(b, kGrip, -0.05f, 0.08f, 0.04f);
      b.SetColor(kDark).Box({0, kGripY, 0.09f}, {0.03f, 0.13f, 0.025f});
      Blade(b, kSteel, {{-0.035f, 0.1f}, {0.035f, 0.1f}, {0.04f, 0.3f}, {0.0f, 0.4f}, {-0.03f, 0.33f}}, 0.016f);
      break;
    case WeaponEnum::Bar:  // crowbar: red steel rod with a hooked end
      Shaft(b, Color::FromHex(0xC8302A), -0.1f, 0.5f, 0.03f);
      b.SetColor(Color::FromHex(0xC8302A)).Box({0, kGripY + 0.05f, 0.52f}, {0.03f, 0.11f, 0.03f});
      // The tip runs from z = 0.525 back to 0.455, towards the hand, which makes the hook.
      b.SetColor(kSteel).Box({0, kGripY + 0.1f, 0.49f}, {0.03f, 0.03f, 0.07f});
      break;
    case WeaponEnum::Machete:
      Shaft(b, kGrip, -0.05f, 0.08f, 0.035f);
      Blade(b, kSteel, {{-0.03f, 0.08f}, {0.04f, 0.08f}, {0.06f, 0.45f}, {0.0f, 0.55f}, {-0.04f, 0.48f}}, 0.014f);
      break;
    case WeaponEnum::Baseball: {
      b.SetColor(Color::FromHex(0xD9B77A));
      // The profile is turned around Y, so this lays it along +Z: its −0.3 to 0.4 ends up at z =
      // −0.1 to 0.6, with the thick end away from the hand.
      b.SetTransform(engine::TRS({0, kGripY, 0.2f}, engine::Euler(90, 0, 0), Vec3(1)));
      b.Revolve({{0.0f, -0.3f}, {0.03f, -0.3f}, {0.02f, -0.26f}, {0.02f, -0.1f}, {0.045f, 0.2f}, {0.05f, 0.38f}, {0.0f, 0.4f}}, 7);
      // Without the reset the grip box below would be rotated and shifted like the bat.
      b.ResetTransform();
      b.SetColor(kGrip).Box({0, kGripY, -0.04f}, {0.045f, 0.045f, 0.1f});
      break;
    }
    default:
      // Taken just for values outside the enum; Axe has its own case, so the call goes one level
      // deep.
      return Build(WeaponEnum::Axe);
  }
  return b.Build("Weapon");
}

}  // namespace

const std::shared_ptr<engine::Mesh>& WeaponMeshes::For(WeaponEnum weapon) {
  static const auto all = [] {
    std::array<std::shared_ptr<engine::Mesh>, kWeaponCount> a;
    // The slot number is cast to the type, so the enum has to stay gapless from 0 to kWeaponCount
    // − 1.
    for (int i = 0; i < kWeaponCount; ++i) a[static_cast<std::size_t>(i)] = Build(static_cast<WeaponEnum>(i));
    return a;
  }();
  const int i = static_cast<int>(weapon);
  // A value such as 12 or −1 answers the axe in slot 3 instead of reading outside the array.
  return all[static_cast<std::size_t>(i >= 0 && i < kWeaponCount ? i : static_cast<int>(WeaponEnum::Axe))];
}

}  // namespace coldsnap
