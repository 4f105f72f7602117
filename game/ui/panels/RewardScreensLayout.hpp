#pragma once
// The reward screens inside the level success panel, one set per reward flow: the skin progress
// (a three-step bar beside a small glove frame that grows into the glove offer) and the reward
// multiplier (the earnings box, the swinging arrow over its dial, claim and continue).
namespace engine {
class RectTransform;
}

namespace coldsnap {

class DynamicRewardsHandler;
class DynamicRewardsHandler_B;
class RewardedSkinProgress;
class RewardedSkinProgress_B;

class RewardScreensLayout {
 public:
  template <class Skin, class Rewards> struct Flow {
    engine::RectTransform& root;  // shown for the flow in use, hidden for the other
    Skin& skin;
    Rewards& rewards;
  };
  // Flow A: the glove offer for gold, for an advertisement or free, and a skip.
  static Flow<RewardedSkinProgress, DynamicRewardsHandler> BuildFlowA(engine::RectTransform& panel);
  // Flow B: the same multiplier; the completed progress presents a new character instead.
  static Flow<RewardedSkinProgress_B, DynamicRewardsHandler_B> BuildFlowB(engine::RectTransform& panel);

 private:
  static void BuildSkinProgress(RewardedSkinProgress& sp, engine::RectTransform& root);
  static void BuildMultiplier(DynamicRewardsHandler& dr, engine::RectTransform& root);
  static void PresentNewCharacter(RewardedSkinProgress_B& skin);
};

}  // namespace coldsnap
