// The reward cards between levels, played through the pointer: the free pick, the others turning
// by themselves, claims by advertisement, the continue button's two seconds, the bonus level.
#include "game/levels/Level.hpp"
#include "game/ui/hud/SkillButton.hpp"
#include "game/ui/popups/MasterSkillButton.hpp"
#include "game/ui/popups/MasterSkillPopup.hpp"
#include "tests/game/ui/GameUiFixture.hpp"
#include "tests/game/ui/ViewProbe.hpp"

namespace coldsnap::test {
namespace {

class RewardCards : public GameUiTest {
 protected:
  void BootAfterAWin(int level, bool adsAvailable = true) {
    firstLevelCompleted = true;
    Boot(level, adsAvailable);
  }
  MasterSkillPopup& Popup() { return *View<MasterSkillPopup>(); }
  std::vector<MasterSkillButton*> Cards() { return Popup().Cards(); }
  bool Usable(engine::Button* b) { return b && b->IsInteractable(); }
  bool Logged(const std::string& part) {
    for (const std::string& line : dir.Lines("events.jsonl"))
      if (line.find(part) != std::string::npos) return true;
    return false;
  }
};

TEST_F(RewardCards, TheFreePickTurnsOneCardTheOthersFollowAndContinueWaitsTwoSeconds) {
  BootAfterAWin(3);
  ASSERT_TRUE(Shown(&Popup()));
  EXPECT_FALSE(Shown(View<MainMenuPanel_B>()));
  EXPECT_TRUE(Logged(R"("name":"reward_cards","parameters":{"level_id":"4001"})"));
  Run(0.5f);  // popped in
  ASSERT_EQ(Cards().size(), 3u);
  for (MasterSkillButton* c : Cards()) {
    EXPECT_FALSE(c->SkillData());
    EXPECT_FALSE(Shown(c->FreeButton()));
    EXPECT_FALSE(Shown(c->NameLabel()));
  }
  EXPECT_FALSE(Usable(Popup().ContinueButton()));
  const int goldBefore = User().GetGold();

  Tap(*Cards()[2]->CardButton());  // a fresh install's first pick: the master skill, whatever card
  ASSERT_TRUE(Cards()[2]->SkillData());
  EXPECT_TRUE(Cards()[2]->SkillData()->IsCombat());
  EXPECT_TRUE(User().HasFirstSkillCollected());
  EXPECT_EQ(User().GetGold(), goldBefore);
  ASSERT_EQ(Popup().CollectedSkills().size(), 1u);
  Tap(*Cards()[0]->CardButton());  // no second free pick
  EXPECT_EQ(Popup().CollectedSkills().size(), 1u);
  Run(0.15f);  // half-way through the first half of the turn: still the back, "TAP!" and no name
  EXPECT_FALSE(Shown(Cards()[2]->NameLabel()));

  Run(1.05f);  // the others turned by themselves, offered for an advertisement
  for (MasterSkillButton* c : Cards()) EXPECT_TRUE(Shown(c->NameLabel()));
  for (int i : {0, 1}) {
    ASSERT_TRUE(Cards()[i]->SkillData());
    EXPECT_EQ(Cards()[i]->SkillData()->SkillType, SkillType::Gold);
    EXPECT_TRUE(Usable(Cards()[i]->FreeButton()));
  }
  Tap(*Popup().ContinueButton());  // 1.3 s after the pick: not yet
  EXPECT_TRUE(Shown(&Popup()));
  // Claiming one by advertisement pays its gold at once.
  const int amount = Cards()[0]->SkillData()->Amount;
  Tap(*Cards()[0]->FreeButton());
  Run(0.1f);
  EXPECT_EQ(User().GetGold(), goldBefore + amount);
  EXPECT_EQ(Popup().CollectedSkills().size(), 2u);
  EXPECT_FALSE(Shown(Cards()[0]->FreeButton()));
  EXPECT_TRUE(Logged(R"("name":"gold_skill","parameters":{"level_id":3,"balance":)" + std::to_string(goldBefore + amount) + "}"));
  RunUntil([&] { return Usable(Popup().ContinueButton()); }, 2);
  EXPECT_TRUE(Usable(Popup().ContinueButton()));

  SkillButton* skill = runtime->ActiveScene().FindFirst<SkillButton>(true);
  Tap(*Popup().ContinueButton());
  EXPECT_FALSE(Shown(&Popup()));
  EXPECT_TRUE(Shown(View<MainMenuPanel_B>()));
  ASSERT_TRUE(skill->ArmedSkill());
  EXPECT_EQ(skill->ArmedSkill()->SkillName, Cards()[2]->SkillData()->SkillName);
}

TEST_F(RewardCards, TheContinueButtonCannotBePressedBeforeTwoSecondsAfterThePick) {
  BootAfterAWin(3);
  Run(0.5f);
  Tap(*Cards()[1]->CardButton());
  const struct {
    float at;
    bool usable;
  } steps[] = {{0.5f, false}, {1.0f, false}, {1.9f, false}, {2.1f, true}};
  float t = 2 * kFrame;  // the tap's own two frames
  for (const auto& s : steps) {
    Run(s.at - t);
    t = s.at;
    EXPECT_EQ(Usable(Popup().ContinueButton()), s.usable) << s.at;
  }
}

TEST_F(RewardCards, AClaimWithoutAnAdvertisementLeavesTheCardOnOffer) {
  BootAfterAWin(3, false);
  Run(0.5f);
  Tap(*Cards()[0]->CardButton());
  Run(1.2f);
  const int gold = User().GetGold();
  Tap(*Cards()[1]->FreeButton());
  Tap(*Cards()[1]->CardButton());
  Run(0.2f);
  EXPECT_EQ(User().GetGold(), gold);
  EXPECT_EQ(Popup().CollectedSkills().size(), 1u);
  EXPECT_TRUE(Usable(Cards()[1]->FreeButton()));
}

TEST_F(RewardCards, LaterFreePicksRevealAnyOfTheThree) {
  int gold = 0;
  for (int run = 0; run < 12 && gold == 0; ++run) {
    BootAfterAWin(3);
    User().FirstSkillCollected();
    Run(0.5f);
    Tap(*Cards()[0]->CardButton());
    gold += Cards()[0]->SkillData()->SkillType == SkillType::Gold;
    TearDown();
  }
  EXPECT_GT(gold, 0);  // two in three picks are gold: twelve combat picks in a row would be a fault
}

TEST_F(RewardCards, OnABonusLevelNothingShowsAndAnEmptyListFollowsHalfASecondLater) {
  BootAfterAWin(5);  // level 6, a bonus level
  ASSERT_TRUE(Resolve<LevelManager>()->GetCurrentLevel()->IsBonusLevel());
  int closed = -1;
  Popup().OnCloseCallback.Subscribe([&](const std::vector<SkillDataAsset>& s) { closed = static_cast<int>(s.size()); });
  Popup().Open();
  Run(0.4f);
  EXPECT_FALSE(Shown(&Popup()));
  EXPECT_EQ(closed, -1);
  Run(0.15f);
  EXPECT_EQ(closed, 0);
  EXPECT_FALSE(Shown(&Popup()));
  EXPECT_FALSE(runtime->ActiveScene().FindFirst<SkillButton>(true)->ArmedSkill());
}

}  // namespace
}  // namespace coldsnap::test
