// The values the renderer reads from a material are resolved once and follow every later change.
#include "engine/render/Material.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Material, ResolvedDrawValuesStartAtTheDefaultsAndFollowEveryChange) {
  Material m("Glove");
  const Material::DrawValues* v = &m.Resolved();
  EXPECT_FALSE(v->hasRim);
  EXPECT_FALSE(v->hasRimPower);
  EXPECT_EQ(v->color.ToVec4(), Color::White().ToVec4());
  EXPECT_EQ(v->light.ToVec4(), Color::White().ToVec4());
  EXPECT_EQ(v->emission.ToVec4(), Color::Black().ToVec4());
  EXPECT_EQ(v->load, 0.0f);

  // Each change after a read shows in the next read (a glove's glow fades by "_Glow" every frame).
  m.SetColor("_EmissionColor", Color(1, 0.5f, 0, 1));
  EXPECT_FLOAT_EQ(m.Resolved().emission.g, 0.5f);
  m.SetFloat("_Glow", 0.5f);
  EXPECT_FLOAT_EQ(m.Resolved().emission.r, 0.5f);
  EXPECT_FLOAT_EQ(m.Resolved().emission.g, 0.25f);
  m.SetColor("_RimColor", Color(0, 1, 1, 0.8f));
  m.SetFloat("_RimPower", 3);
  m.SetFloat("_Load", 0.4f);
  m.SetMainColor(Color(0.2f, 0.3f, 0.4f, 0.5f));
  v = &m.Resolved();
  EXPECT_TRUE(v->hasRim);
  EXPECT_FLOAT_EQ(v->rim.a, 0.8f);
  EXPECT_TRUE(v->hasRimPower);
  EXPECT_FLOAT_EQ(v->rimPower, 3);
  EXPECT_FLOAT_EQ(v->load, 0.4f);
  EXPECT_FLOAT_EQ(v->color.a, 0.5f);

  // A clone resolves its own changes without touching the original.
  auto copy = m.Clone("Glove (Instance)");
  copy->SetFloat("_Load", 1);
  EXPECT_FLOAT_EQ(copy->Resolved().load, 1);
  EXPECT_FLOAT_EQ(m.Resolved().load, 0.4f);
}

}  // namespace
}  // namespace engine
