/*
 * Checks, without a window, that a renderer's own material stays apart from the shared one, that
 * frames run without a GL context, and that the stock solids face outward.
 */
#include <gtest/gtest.h>

#include "engine/runtime/Runtime.hpp"
#include "engine/render/MeshBuilder.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Primitives.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/scene/GameObject.hpp"

using namespace engine;

TEST(MeshRenderer, MaterialInstanceIsPrivateNamedAndMadeOnce) {
  Runtime rt;
  auto ice = std::make_shared<Material>("Ice", Shader::Ice);
  ice->SetColor("_Light", Color::Cyan());
  auto& a = rt.ActiveScene().CreateObject("A").AddComponent<MeshRenderer>(Primitives::Sphere(), ice);
  auto& b = rt.ActiveScene().CreateObject("B").AddComponent<MeshRenderer>(Primitives::Sphere(), ice);

  Material& inst = a.GetMaterial();
  EXPECT_EQ(inst.Name(), "Ice (Instance)");
  EXPECT_EQ(&a.GetMaterial(), &inst);  // not "Ice (Instance) (Instance)"
  EXPECT_EQ(inst.GetColor("_Light"), Color::Cyan());
  EXPECT_EQ(inst.Queue(), RenderQueue::Transparent);
  // Writes reach only a's instance: ice keeps cyan and gains no "_Load", so b, which still shares
  // ice, is unaffected.
  inst.SetColor("_Light", Color::Red());
  inst.SetFloat("_Load", 0.5f);
  EXPECT_EQ(ice->GetColor("_Light"), Color::Cyan());
  EXPECT_FALSE(ice->HasFloat("_Load"));
  EXPECT_EQ(b.SharedMaterial(), ice);
  EXPECT_FLOAT_EQ(inst.GetFloat("_Glow", 1.0f), 1.0f);  // absent: the caller's fallback
  // Reassigning a shared material drops the instance.
  a.SetSharedMaterial(ice);
  EXPECT_FALSE(a.HasMaterialInstance());
}

TEST(MeshRenderer, HeadlessFramesMakeNoDrawCalls) {
  Runtime rt;
  Renderer& r = rt.Emplace<Renderer>(rt);
  for (int i = 0; i < 5; ++i)
    rt.ActiveScene().CreateObject("Box").AddComponent<MeshRenderer>(Primitives::Box(), std::make_shared<Material>());
  // No Window was created, so there is no GL context; the frame must still run through with five
  // mesh renderers in the scene.
  rt.Frame(1.0f / 60.0f);
  EXPECT_FALSE(r.HasContext());
  EXPECT_EQ(r.LastFrameStats().drawCalls, 0);
}

TEST(MeshBuilder, FacesPointOutwardWithFlatNormals) {
  // Every stock solid is closed and convex-ish around its origin: each face's normal must point
  // away from the centre, and agree with its winding (cross(b - a, c - a)).
  for (const auto& mesh : {Primitives::Box(), Primitives::Sphere(), Primitives::Capsule(), Primitives::Cylinder(),
                           Primitives::Cone()}) {
    SCOPED_TRACE(mesh->Name());
    const auto& v = mesh->Vertices();
    const auto& idx = mesh->Indices();
    // An empty mesh would skip the loop below and pass unchecked.
    ASSERT_GT(idx.size(), 0u);
    for (std::size_t i = 0; i < idx.size(); i += 3) {
      const Vertex &a = v[idx[i]], &b = v[idx[i + 1]], &c = v[idx[i + 2]];
      const Vec3 wind = glm::cross(b.position - a.position, c.position - a.position);
      // The cross product's length is twice the triangle's area, so a triangle collapsed to a line
      // gives 0 and fails too, as does reversed winding.
      EXPECT_GT(glm::dot(wind, a.normal), 0);
      EXPECT_EQ(a.normal, b.normal);  // flat
      // A face in the plane x = 0.5 with normal (1, 0, 0) gives 0.5; with its normal turned inward
      // it would give -0.5.
      EXPECT_GT(glm::dot((a.position + b.position + c.position) / 3.0f, a.normal), 0);
    }
  }
  const Bounds box = Primitives::Box()->GetBounds();
  EXPECT_EQ(box.Size(), Vec3(1.0f));
  // The cylinder is 2 units tall and the box 1, so equal scales do not give equal heights.
  EXPECT_NEAR(Primitives::Cylinder()->GetBounds().Size().y, 2.0f, 1e-5f);
}
