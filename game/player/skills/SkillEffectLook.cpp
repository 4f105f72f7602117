/*
 * Builds the visible part of a skill effect from a few authored numbers. On waking, the behaviour
 * makes a new material, fetches a mesh through MeshFor and puts both on the object's renderer.
 * MeshFor builds a mesh at its first request and keeps it in a cache for the rest of the run, so
 * objects with the same shape and parameters point at one mesh, which must not be edited for one
 * of them alone.
 */
#include "game/player/skills/SkillEffectLook.hpp"

#include <cmath>
#include <map>
#include <memory>
#include <tuple>
#include <utility>

#include "engine/render/Material.hpp"
#include "engine/render/MeshBuilder.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Primitives.hpp"
#include "engine/scene/GameObject.hpp"

ENGINE_REGISTER_BEHAVIOUR(coldsnap::SkillEffectLook);

namespace coldsnap {

namespace {

using engine::Vec3;

// Sweeps a 6-sided tube around a circle of radius 0.5 in 40 steps. A thickness of 0.15 gives a
// tube radius of 0.075, so the outer edge lies at 0.575.
std::shared_ptr<engine::Mesh> Ring(float thickness) {
  engine::MeshBuilder b;
  const int major = 40, minor = 6;
  const float r = 0.5f, t = 0.5f * thickness;
  auto at = [&](int i, int j) {
    // The remainder wraps the last step onto the first: i = 40 yields exactly the points of i = 0,
    // which closes the seam without a gap.
    const float a = 2 * engine::kPi * static_cast<float>(i % major) / major;
    const float c = 2 * engine::kPi * static_cast<float>(j % minor) / minor;
    const float d = r + t * std::cos(c);
    return Vec3(d * std::cos(a), t * std::sin(c), d * std::sin(a));
  };
  for (int i = 0; i < major; ++i)
    for (int j = 0; j < minor; ++j) {
      // The facing direction of a quad runs from the tube's centre line, taken halfway through the
      // segment, to the middle of the quad, and so points out of the tube.
      const Vec3 centre = Vec3(std::cos(2 * engine::kPi * (i + 0.5f) / major), 0, std::sin(2 * engine::kPi * (i + 0.5f) / major)) * r;
      const Vec3 mid = (at(i, j) + at(i + 1, j + 1)) * 0.5f;
      b.Polygon({at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)}, mid - centre);
    }
  return b.Build("SkillRing");
}

std::shared_ptr<engine::Mesh> Disc() {
  engine::MeshBuilder b;
  std::vector<Vec3> rim;
  for (int i = 0; i < 24; ++i) {
    const float a = 2 * engine::kPi * static_cast<float>(i) / 24;
    rim.emplace_back(0.5f * std::cos(a), 0, 0.5f * std::sin(a));
  }
  // The same rim is added twice with opposite normals, so that the disc has a face both above and
  // below.
  b.Polygon(rim, {0, 1, 0});
  b.Polygon(rim, {0, -1, 0});
  return b.Build("SkillDisc");
}

// An open hand about 1 m long, palm down (-Y), wrist at -Z, fingers reaching +Z.
std::shared_ptr<engine::Mesh> Hand() {
  engine::MeshBuilder b;
  b.Box({0, 0, -0.1f}, {0.5f, 0.16f, 0.46f});    // palm
  b.Box({0, 0.01f, -0.42f}, {0.36f, 0.13f, 0.22f});  // wrist
  const float xs[4] = {-0.18f, -0.06f, 0.06f, 0.18f};
  const float ls[4] = {0.26f, 0.34f, 0.36f, 0.3f};
  for (int f = 0; f < 4; ++f) {
    const float len = ls[f];
    engine::Mat4 m = glm::translate(engine::Mat4(1.0f), Vec3(xs[f], 0, 0.13f));
    // Fans the fingers out evenly: -12, -4, 4 and 12 degrees for f = 0 to 3.
    m = glm::rotate(m, glm::radians(8.0f * (f - 1.5f)), Vec3(0, 1, 0));
    b.SetTransform(m);
    b.Box({0, 0, len * 0.5f}, {0.1f, 0.11f, len});
    // The tip starts from the finger's own matrix, so it sits at the finger's end and keeps its
    // fan angle. A positive turn about X then bends +Z towards -Y, the palm side.
    engine::Mat4 tip = glm::translate(m, Vec3(0, 0, len));
    tip = glm::rotate(tip, glm::radians(20.0f), Vec3(1, 0, 0));  // curled a little, as if about to grab
    b.SetTransform(tip);
    b.Box({0, 0, len * 0.3f}, {0.09f, 0.1f, len * 0.6f});
  }
  engine::Mat4 thumb = glm::translate(engine::Mat4(1.0f), Vec3(-0.26f, -0.01f, -0.14f));
  thumb = glm::rotate(thumb, glm::radians(-50.0f), Vec3(0, 1, 0));
  b.SetTransform(thumb);
  b.Box({0, 0, 0.14f}, {0.11f, 0.11f, 0.3f});
  // The thumb's matrix would otherwise stay set on the builder.
  b.ResetTransform();
  return b.Build("SkillHand");
}

std::shared_ptr<engine::Mesh> Crown(int count, float width) {
  engine::MeshBuilder b;
  const auto cone = engine::Primitives::Cone();
  for (int i = 0; i < count; ++i) {
    const float a = 360.0f * static_cast<float>(i) / static_cast<float>(count);
    // Varies the heights in a fixed pattern, so equal counts give equal crowns: 0.7, 1.0, 1.3,
    // then 0.7 again.
    const float tall = 0.7f + 0.3f * static_cast<float>((i * 7) % 3);
    // The matrices act on the cone in reverse order of writing: it is lifted half a unit, scaled,
    // leaned, pushed out to the ring and last turned to its place. Lifting before scaling makes
    // the lift grow with the height, so a cone centred on its origin keeps its base on the ring.
    engine::Mat4 m = glm::rotate(engine::Mat4(1.0f), glm::radians(a), Vec3(0, 1, 0));
    m = glm::translate(m, Vec3(0, 0, 0.5f));
    m = glm::rotate(m, glm::radians(25.0f), Vec3(1, 0, 0));  // leaning outwards
    m = glm::scale(m, Vec3(width, tall, width));
    m = glm::translate(m, Vec3(0, 0.5f, 0));
    b.SetTransform(m);
    b.Append(*cone);
  }
  return b.Build("SkillCrown");
}

std::shared_ptr<engine::Mesh> Flame() {
  engine::MeshBuilder b;
  const auto cone = engine::Primitives::Cone();
  const struct {
    Vec3 at;
    float width, height, lean;
  } tongues[] = {{{0, 0, 0}, 0.6f, 1.0f, 0}, {{-0.22f, 0, 0.05f}, 0.4f, 0.65f, -12}, {{0.2f, 0, -0.05f}, 0.42f, 0.72f, 14}};
  for (const auto& t : tongues) {
    engine::Mat4 m = glm::translate(engine::Mat4(1.0f), t.at);
    // The side tongues lean inwards over the middle one: a negative angle about Z tips the left
    // one towards +X, a positive angle tips the right one towards -X.
    m = glm::rotate(m, glm::radians(t.lean), Vec3(0, 0, 1));
    m = glm::scale(m, Vec3(t.width, t.height, t.width));
    m = glm::translate(m, Vec3(0, 0.5f, 0));
    b.SetTransform(m);
    b.Append(*cone);
  }
  return b.Build("SkillFlame");
}

std::shared_ptr<engine::Mesh> MeshFor(int shape, float thickness, int count) {
  static std::map<std::tuple<int, int, int>, std::shared_ptr<engine::Mesh>> cache;
  // Thickness is keyed in whole thousandths, so 0.15 and 0.1504 both become 150 and share
  // whichever mesh was built first. Shapes that ignore a parameter use 0 for it, which avoids
  // duplicate meshes.
  const int milli = shape == 1 || shape == 6 ? static_cast<int>(thickness * 1000) : 0;
  auto& mesh = cache[{shape, milli, shape == 6 ? count : 0}];
  if (mesh) return mesh;
  switch (shape) {
    case 1: mesh = Ring(thickness); break;
    case 2: mesh = Disc(); break;
    case 3: mesh = engine::Primitives::Cone(); break;
    case 4: mesh = engine::Primitives::Box(); break;
    case 5: mesh = Hand(); break;
    // A count of zero or less still gives one shard rather than an empty mesh.
    case 6: mesh = Crown(count > 0 ? count : 1, thickness); break;
    case 7: mesh = Flame(); break;
    case 8: mesh = engine::Primitives::Cylinder(); break;
    default: mesh = engine::Primitives::MakeSphere(14, 10); break;
  }
  return mesh;
}

}  // namespace

void SkillEffectLook::Describe(engine::TypeBuilder<SkillEffectLook>& type) {
  type.Field("shape", &SkillEffectLook::shape)
      .Field("shader", &SkillEffectLook::shader)
      .Field("color", &SkillEffectLook::color)
      .Field("emission", &SkillEffectLook::emission)
      .Field("rim", &SkillEffectLook::rim)
      .Field("rimPower", &SkillEffectLook::rimPower)
      .Field("transparent", &SkillEffectLook::transparent)
      .Field("thickness", &SkillEffectLook::thickness)
      .Field("count", &SkillEffectLook::count);
}

void SkillEffectLook::Awake() {
  // Values other than 0 and 2 are drawn unlit.
  const engine::Shader s = shader == 0 ? engine::Shader::Lit : shader == 2 ? engine::Shader::Ice : engine::Shader::Unlit;
  auto material = std::make_shared<engine::Material>("SkillEffect", s);
  material->SetMainColor(color);
  material->SetColor("_EmissionColor", emission);
  if (s == engine::Shader::Ice) material->SetColor("_Light", engine::Color::White());
  if (rim.a > 0) {
    material->SetColor("_RimColor", rim);
    material->SetFloat("_RimPower", rimPower);
  }
  // Ice goes to the transparent queue even when the authored flag is off.
  if (transparent || s == engine::Shader::Ice) material->SetQueue(engine::RenderQueue::Transparent);
  // An existing renderer is reused, and its mesh and material are replaced.
  engine::MeshRenderer* r = GetGameObject().GetComponent<engine::MeshRenderer>();
  if (!r) r = &GetGameObject().AddComponent<engine::MeshRenderer>();
  r->SetMesh(MeshFor(shape, thickness, count));
  r->SetSharedMaterial(std::move(material));
}

}  // namespace coldsnap
