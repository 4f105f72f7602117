// Animators and curves authored in templates.
#include <gtest/gtest.h>

#include "engine/anim/AnimFieldCodecs.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/RigBuilder.hpp"
#include "engine/assets/Assets.hpp"
#include "engine/assets/Reflect.hpp"
#include "engine/core/Log.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/scene/GameObject.hpp"

namespace {

using namespace engine;

// Gives the template loader a behaviour whose only authored data is a curve, so the curve's JSON
// form is decoded through an ordinary field.
class CurveHolder : public Behaviour {
 public:
  static void Describe(TypeBuilder<CurveHolder>& t) { t.Field("curve", &CurveHolder::curve); }
  AnimationCurve curve;
};
// The JSON below picks this class by the string "CurveHolder", which works only for a registered
// behaviour type.
ENGINE_REGISTER_BEHAVIOUR(CurveHolder);

TEST(AnimTemplate, SpawnedAnimatorPlaysItsAuthoredControllerAndCurvesLoad) {
  Assets assets;
  auto t = assets.ParseTemplate("Hand.json", R"({"name": "FireHand", "behaviours": [
      {"type": "Animator", "fields": {"controller": "Anim/Hands", "mirror": true, "cycleOffset": 0.5}},
      {"type": "CurveHolder", "fields": {"curve": {"keys": [[0, 0], [2, 10]], "interpolation": "linear"}}}]})");
  ASSERT_TRUE(t) << t.Error();
  Runtime rt;
  GameObject& hand = (*t)->Spawn(rt.ActiveScene());
  // The template holds no bones of its own. They are built under the spawned object after its
  // Animator exists, but before the first frame runs.
  RigBuilder::BuildHand(hand, /*left=*/true);
  auto* animator = hand.GetComponent<Animator>();
  ASSERT_NE(animator, nullptr);
  ASSERT_NE(animator->Controller(), nullptr);
  EXPECT_EQ(animator->Controller()->name, "Hands");
  // The keys run from 0 to 10 over 2 s, so linear interpolation at 0.5 s gives 10 * 0.5 / 2 = 2.5.
  EXPECT_NEAR(hand.GetComponent<CurveHolder>()->curve.Evaluate(0.5f), 2.5f, 1e-5f);

  Transform& fore = *RigBuilder::FindBone(hand.GetTransform(), "mixamorig:ForeArm");
  animator->SetBool("IsActive", true);
  // 40 frames of 1/60 s are about 0.67 s, which has to be enough for layer 1 to reach its raised
  // state.
  for (int i = 0; i < 40; ++i) rt.Frame(1.0f / 60.0f);
  EXPECT_EQ(animator->CurrentStateName(1), "Raised");
  EXPECT_LT(fore.LocalPosition().x, 0) << "mirrored to the left";
}

TEST(AnimTemplate, BadAnimationFieldsAreRefusedAtLoad) {
  Assets assets;
  struct Case { const char* fields; const char* message; } cases[] = {
      {R"({"type": "Animator", "fields": {"controller": "Anim/Nope"}})",
       "Hand.json: /behaviours/0/fields/controller: cannot load the controller \"Anim/Nope\" "
       "(assets/resources/Anim/Nope.json: /: no resource 'Anim/Nope' (cannot open the file))"},
      {R"({"type": "Animator", "fields": {"controller": "../Anim/Hands"}})",
       "Hand.json: /behaviours/0/fields/controller: invalid resource path '../Anim/Hands'"},
      {R"({"type": "CurveHolder", "fields": {"curve": {"keys": [[1, 0], [0, 1]]}}})",
       "Hand.json: /behaviours/0/fields/curve/keys/1/0: key times must rise"},
  };
  for (const auto& c : cases) {
    // A fresh capture for each case, so that a refusal logged by an earlier case cannot satisfy
    // the check below.
    LogCapture log;
    // The fragment becomes the only entry of the behaviours array, which is why the expected
    // messages point at /behaviours/0.
    auto t = assets.ParseTemplate("Hand.json", std::string(R"({"name": "H", "behaviours": [)") + c.fields + "]}");
    ASSERT_FALSE(t) << c.fields;
    EXPECT_EQ(t.Error(), c.message);
    EXPECT_TRUE(log.Contains(t.Error()));
  }
}

}  // namespace
