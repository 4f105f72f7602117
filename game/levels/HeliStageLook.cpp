/*
 * Builds the helicopter's meshes from coloured boxes in Awake and turns the rotor in Update. The
 * body is drawn on this object, while rotor and ladder become children that move with it. The
 * handle to the rotor is all that Update needs from the building step. The ladder comes last
 * because its early returns skip everything after them.
 */
#include "game/levels/HeliStageLook.hpp"

#include <cmath>

#include "engine/render/Material.hpp"
#include "engine/render/MeshBuilder.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/time/Time.hpp"

ENGINE_REGISTER_BEHAVIOUR(coldsnap::HeliStageLook);

namespace coldsnap {

void HeliStageLook::Describe(engine::TypeBuilder<HeliStageLook>& type) {
  type.Field("_ladder", &HeliStageLook::_ladder).Field("_rotorSpeed", &HeliStageLook::_rotorSpeed);
}

namespace {
// The white main colour lets the colours set on the boxes show unchanged.
std::shared_ptr<engine::Material> VertexColoured(const char* name) {
  auto m = std::make_shared<engine::Material>(name);
  m->SetMainColor(engine::Color::White());
  return m;
}
}  // namespace

void HeliStageLook::Awake() {
  using engine::Color;
  using engine::Vec3;
  engine::MeshBuilder body;
  body.SetColor(Color::FromHex(0xE8B23A));  // rescue yellow
  body.Box({0, 0, 0}, {1.6f, 1.4f, 3.0f});
  body.Box({0, 0.25f, -2.6f}, {0.35f, 0.35f, 2.6f});  // tail boom (the helicopter faces +Z)
  body.Box({0, 0.75f, -3.8f}, {0.1f, 1.0f, 0.6f});    // fin
  body.SetColor(Color::FromHex(0x7FC8E8));            // glass nose
  body.Box({0, 0.15f, 1.65f}, {1.4f, 0.9f, 0.35f});
  body.SetColor(Color::FromHex(0x3A3A40));            // skids and mast
  body.Box({-0.7f, -0.95f, 0}, {0.1f, 0.1f, 2.8f});
  body.Box({0.7f, -0.95f, 0}, {0.1f, 0.1f, 2.8f});
  // The struts span y -0.95 to -0.65, reaching from the skids' centre into the body, whose
  // underside is at -0.7.
  body.Box({-0.7f, -0.8f, 0.6f}, {0.08f, 0.3f, 0.08f});
  body.Box({0.7f, -0.8f, 0.6f}, {0.08f, 0.3f, 0.08f});
  body.Box({-0.7f, -0.8f, -0.6f}, {0.08f, 0.3f, 0.08f});
  body.Box({0.7f, -0.8f, -0.6f}, {0.08f, 0.3f, 0.08f});
  body.Box({0, 0.85f, 0}, {0.15f, 0.3f, 0.15f});
  GetGameObject().AddComponent<engine::MeshRenderer>(body.Build("Helicopter"), VertexColoured("Helicopter"));

  engine::GameObject& rotor = GetScene().CreateObject("Rotor", &GetTransform());
  // The mast ends at y 1.0 and the blades are 0.05 thick, so their underside at 0.995 just meets
  // it.
  rotor.GetTransform().SetLocalPosition({0, 1.02f, 0});
  engine::MeshBuilder blades;
  blades.SetColor(Color::FromHex(0x2A2A2E));
  blades.Box({0, 0, 0}, {7.0f, 0.05f, 0.3f});
  blades.Box({0, 0, 0}, {0.3f, 0.05f, 7.0f});
  rotor.AddComponent<engine::MeshRenderer>(blades.Build("Rotor"), VertexColoured("Rotor"));
  _rotor = engine::Handle<engine::Transform>(&rotor.GetTransform());

  // Rope rails and rungs from under the body down to the ladder's foot.
  const engine::Transform* foot = _ladder.Get();
  if (!foot) return;
  // Taken into local space because the mesh is a child of this object. It is measured once; moving
  // the foot later does not reshape the ladder.
  const Vec3 end = GetTransform().InverseTransformPoint(foot->Position());
  const float top = -1.0f;
  const float length = top - end.y;
  // A foot level with the top, above it or barely below it leaves no room for a ladder.
  if (length <= 0.1f) return;
  engine::MeshBuilder ladder;
  ladder.SetColor(Color::FromHex(0x8A5A2B));
  ladder.Box({end.x - 0.25f, (top + end.y) / 2, end.z}, {0.05f, length, 0.05f});
  ladder.Box({end.x + 0.25f, (top + end.y) / 2, end.z}, {0.05f, length, 0.05f});
  // With the foot at y -4 the rails are 3 long and centred at -2.5, and nine rungs run from -3.85
  // up to -1.05.
  for (float y = end.y + 0.15f; y < top; y += 0.35f) ladder.Box({end.x, y, end.z}, {0.5f, 0.05f, 0.06f});
  engine::GameObject& mesh = GetScene().CreateObject("LadderMesh", &GetTransform());
  mesh.AddComponent<engine::MeshRenderer>(ladder.Build("Ladder"), VertexColoured("Ladder"));
}

void HeliStageLook::Update() {
  // Scaled by frame time, so 900 degrees per second gives 15 degrees per frame at 60 frames per
  // second.
  if (engine::Transform* rotor = _rotor.Get()) rotor->Rotate({0, _rotorSpeed * GetTime().DeltaTime(), 0});
}

}  // namespace coldsnap
