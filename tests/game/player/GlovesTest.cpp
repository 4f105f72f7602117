/*
 * Checks how a glove's glow follows its hand and which glove look a hand model wears. The glow
 * tests build a hand with a glove below it through GlowingGlove, step frames, and read the value
 * and the driven material back. The look tests build a GloveModel, whose visible children are
 * turned into a short string, and then raise the ice skill through the fixture. The fixture must
 * outlive the models and effects, which are held by plain pointers and references into its scene.
 */
#include <gtest/gtest.h>

#include "game/player/GloveEffect.hpp"
#include "game/player/GloveEffectV2.hpp"
#include "game/player/HandGloves.hpp"
#include "tests/game/player/attack/HandsFixture.hpp"

namespace coldsnap::test {
namespace {

// Attacks do nothing here, so the glow tests work with just the hand's enabled state.
class StillHand : public IHand {
 public:
  void PlayAttack() override {}
  void StopAttack() override {}
};

// A hand with one glove mesh whose glass material is `materialName`, glowing 0..1 at 1 per second.
template <class Effect> Effect& GlowingGlove(HandsFixture& f, HandType type, const char* materialName, StillHand*& hand) {
  auto& h = f.Scene().CreateObject("Hand");
  hand = &h.AddComponent<StillHand>();
  hand->handType = type;
  f.run.InjectDouble(*hand);
  // Parenting is the one link this helper makes between glove and hand; the effect gets no
  // reference to the hand.
  auto& glove = f.Scene().CreateObject("Glove", &h.GetTransform());
  auto& renderer = glove.AddComponent<engine::MeshRenderer>(engine::Primitives::Box(),
                                                             std::make_shared<engine::Material>(materialName));
  auto& effect = glove.AddComponent<Effect>();
  effect._skinnedMeshRenderer = engine::Handle<engine::MeshRenderer>(renderer);
  effect._speed = 1;
  effect._minValue = 0;
  effect._maxValue = 1;
  return effect;
}

// At speed 1, 32 frames add 0.5, so a frame is 1/64 s. Another 64 would reach 1.5 without the
// upper bound. Falling takes 16 frames for the same 0.5, which is 2 per second.
TEST(GloveEffect, GlowRisesWhileTheHandIsActiveAndFallsTwiceAsFast) {
  HandsFixture f;
  StillHand* hand = nullptr;
  GloveEffect& glow = GlowingGlove<GloveEffect>(f, HandType::Ice, "GlassIce", hand);
  f.Frame();  // started: listening to the hand
  hand->Enable();
  f.Frames(32);
  EXPECT_FLOAT_EQ(glow.Value(), 0.5f);
  f.Frames(64);
  EXPECT_FLOAT_EQ(glow.Value(), 1.0f) << "held at the top";
  ASSERT_NE(glow.DrivenMaterial(), nullptr);
  EXPECT_FLOAT_EQ(glow.DrivenMaterial()->GetFloat("_Glow"), 1.0f);
  hand->Disable();
  f.Frames(16);
  EXPECT_FLOAT_EQ(glow.Value(), 0.5f);
  f.Frames(16);
  EXPECT_FLOAT_EQ(glow.Value(), 0.0f);
  f.Frames(16);
  EXPECT_FLOAT_EQ(glow.Value(), 0.0f) << "held at the bottom";
}

TEST(GloveEffect, PicksTheGlassOfItsOwnHandByNameWhileTheSecondFormTakesAnyMaterial) {
  struct Case {
    HandType type;
    const char* material;
    bool v2;
    bool driven;
  };
  for (const Case c : {Case{HandType::Fire, "GlassFire", false, true}, Case{HandType::Fire, "GlassIce", false, false},
                       Case{HandType::Ice, "GlassIce", false, true}, Case{HandType::Ice, "Leather", true, true}}) {
    SCOPED_TRACE(c.material);
    HandsFixture f;
    StillHand* hand = nullptr;
    // Both branches must yield the same reference type, so this relies on GloveEffectV2 converting
    // to GloveEffect&.
    GloveEffect& glow = c.v2 ? GlowingGlove<GloveEffectV2>(f, c.type, c.material, hand)
                             : GlowingGlove<GloveEffect>(f, c.type, c.material, hand);
    f.Frame();
    EXPECT_EQ(glow.DrivenMaterial() != nullptr, c.driven);
  }
}

class GloveModel {
 public:
  GloveModel(HandsFixture& f, Glove hand, bool preview) {
    auto& root = f.Scene().CreateObject("Model");
    gloves = &root.AddComponent<HandGloves>();
    gloves->_gloveType = hand;
    gloves->_isItInRenderTexture = preview;
    auto& d = f.Scene().CreateObject("Default", &root.GetTransform());
    gloves->_defaultGlove = engine::Handle<engine::GameObject>(d);
    // Ice looks are numbered from 21 and fire looks from 1. With i == 4 skipped, ice gets 21 to 24
    // and 26 to 29, while the object names keep the plain numbers Look1 to Look9.
    const int first = hand == Glove::Ice ? 21 : 1;
    for (int i = 0; i < 9; ++i) {
      if (i == 4) continue;  // this model lacks the fifth look
      auto& g = f.Scene().CreateObject("Look" + std::to_string(i + 1), &root.GetTransform());
      gloves->_gloveData.push_back(GloveData{static_cast<GloveType>(first + i), {engine::Handle<engine::GameObject>(g)}});
    }
    // Injection comes last because it already picks a look: the tests read Shown() without running
    // a frame, so the glove list must be filled by now.
    f.run.InjectOne(*gloves);
  }
  // The looks shown, by number, and whether the default glove is.
  std::string Shown() const {
    // Dropping the four letters of "Look" leaves the number, so "1" means Look1 alone and "D" the
    // default glove. Two looks left on together would show up as two digits.
    std::string s = gloves->_defaultGlove->ActiveSelf() ? "D" : "";
    for (const GloveData& g : gloves->_gloveData)
      if (g.GloveObjects[0]->ActiveSelf()) s += g.GloveObjects[0]->Name().substr(4);
    return s;
  }
  HandGloves* gloves;
};

// A preview shows one look beyond the owned one: 2 while the hand in play wears 1. After the
// upgrade a refreshed preview would show 3, so the final "2" proves it did not re-run.
TEST(HandGloves, WearsTheOwnedGloveInPlayAndTheNextOneInAPreview) {
  HandsFixture f;
  GloveModel ice(f, Glove::Ice, false), fire(f, Glove::Fire, false), icePreview(f, Glove::Ice, true);
  EXPECT_EQ(ice.Shown(), "1");
  EXPECT_EQ(fire.Shown(), "1");
  icePreview.gloves->EnableGlove();
  EXPECT_EQ(icePreview.Shown(), "2");
  f.upgrades->UpgradeIceSkill();  // the record raises OnIceSkillUpgraded: every model in play re-runs
  EXPECT_EQ(ice.Shown(), "2");
  EXPECT_EQ(fire.Shown(), "1");
  EXPECT_EQ(icePreview.Shown(), "2") << "previews change only when a screen asks";
}

TEST(HandGloves, AMissingLookKeepsThePreviousGloveAndNoUpgradeShowsNothing) {
  HandsFixture f;
  GloveModel ice(f, Glove::Ice, false);
  // Four upgrades lead from look 1 to look 5, which has no entry, so look 4 from the third upgrade
  // stays on.
  for (int i = 0; i < 4; ++i) f.upgrades->UpgradeIceSkill();
  EXPECT_EQ(ice.Shown(), "4") << "the fifth look is not in the model";
  // A scene without the upgrades and the record.
  TestRun bare;
  engine::Runtime rt;
  auto& root = rt.ActiveScene().CreateObject("Model");
  auto& gloves = root.AddComponent<HandGloves>();
  auto& d = rt.ActiveScene().CreateObject("Default", &root.GetTransform());
  gloves._defaultGlove = engine::Handle<engine::GameObject>(d);
  bare.SceneContainer(rt.ActiveScene());
  bare.InjectOne(gloves);
  // The default glove is hidden too, but the model's root stays active.
  EXPECT_FALSE(d.ActiveSelf());
  EXPECT_TRUE(root.ActiveSelf());
}

}  // namespace
}  // namespace coldsnap::test
