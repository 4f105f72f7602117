// The two map displays as the interface builds them, drawn for a level index on a bare canvas: the
// bar's segments and pictures, the road map's nodes, boss marks, milestones, road fill, marker and
// where the character stands and walks. One whole-game boot checks they are drawn from the stored
// index and that the bar is bound in the scene container.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/assets/Assets.hpp"
#include "engine/core/Log.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/UiBuilder.hpp"
#include "game/ui/map/MapLayout.hpp"
#include "game/ui/map/MapProgressionHandler.hpp"
#include "game/ui/map/MapProgressionHandler_B.hpp"
#include "game/ui/map/MapRoad.hpp"
#include "game/ui/panels/MainMenuPanel_B.hpp"
#include "tests/game/ui/GameUiFixture.hpp"

namespace coldsnap::test {
namespace {

bool Shown(const engine::RectTransform* r) { return r && r->GetGameObject().ActiveInHierarchy(); }
bool Shown(const engine::Graphic* g) { return g && g->GetGameObject().ActiveInHierarchy(); }

struct MapCase {
  int index;
  int current;          // node of the block being played
  int firstNumber;      // level number of node 0
  std::string name;     // map name shown
  float fill;           // road fill target
  std::vector<bool> milestones;
  int previous;         // node the character sets off from
  std::vector<int> bossNodes;  // nodes showing the boss mark
};

void PrintTo(const MapCase& c, std::ostream* os) { *os << "level index " << c.index; }

class MapProgression : public ::testing::TestWithParam<MapCase> {
 protected:
  void SetUp() override {
    rt.Emplace<engine::Assets>();  // the character's controller loads from the store, as in the game
    canvas = &engine::UiBuilder::CreateCanvas(rt.ActiveScene(), "Canvas");
    bar = &MapLayout::BuildProgressionBar(canvas->Rect(), {0, 300});
    road = &MapLayout::BuildRoadMap(canvas->Rect(), {0, 85});
  }
  void Run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) rt.Frame(1.0f / 60);
  }
  engine::Runtime rt;
  engine::Canvas* canvas = nullptr;
  MapProgressionHandler* bar = nullptr;
  MapProgressionHandler_B* road = nullptr;
};

TEST_P(MapProgression, BarShowsTheBlockAndItsPictures) {
  const MapCase& c = GetParam();
  bar->Initialize(c.index);
  ASSERT_EQ(bar->_progressionBarColors.size(), 10u);
  for (int i = 0; i < 10; ++i) {
    const ProgressionBarColor& s = *bar->_progressionBarColors[static_cast<std::size_t>(i)];
    const engine::Color want = i == c.current ? s._inProgressColor : i < c.current ? s._completedColor : s._passiveColor;
    EXPECT_EQ(s._image->GetColor(), want) << "segment " << i;
  }
  const std::size_t pictures = bar->_mapSprites.size();
  const std::size_t m = static_cast<std::size_t>(c.index / 10) % pictures;
  EXPECT_EQ(bar->_currentMapImage->GetSprite().gradientBottom, bar->_mapSprites[m].gradientBottom);
  EXPECT_EQ(bar->_nextMapImage->GetSprite().gradientBottom, bar->_mapSprites[(m + 1) % pictures].gradientBottom);
}

TEST_P(MapProgression, RoadMapShowsNodesMilestonesFillAndTheWalk) {
  const MapCase& c = GetParam();
  road->Initialize(c.index);
  ASSERT_EQ(road->_levelNodes.size(), 10u);
  for (int k = 0; k < 10; ++k) {
    MapNode& node = *road->_levelNodes[static_cast<std::size_t>(k)];
    const MapNodeType want = k == c.current ? MapNodeType::Current : k < c.current ? MapNodeType::Completed : MapNodeType::Unreached;
    EXPECT_EQ(node.MapNodeType(), want) << "node " << k;
    engine::RectTransform* look = want == MapNodeType::Current     ? node._currentParent.Get()
                                  : want == MapNodeType::Completed ? node._completedParent.Get()
                                                                   : node._unreachedParent.Get();
    engine::Text* number = want == MapNodeType::Current     ? node._txtLevelNumberCurrent.Get()
                           : want == MapNodeType::Completed ? node._txtLevelNumberCompleted.Get()
                                                            : node._txtLevelNumberUnreached.Get();
    engine::Image* boss = want == MapNodeType::Current     ? node._imgBossCurrent.Get()
                          : want == MapNodeType::Completed ? node._imgBossCompleted.Get()
                                                           : node._imgBossUnreached.Get();
    EXPECT_TRUE(Shown(look)) << "node " << k;
    int looksShown = 0;
    for (auto* r : {node._currentParent.Get(), node._completedParent.Get(), node._unreachedParent.Get(), node._characterUnreachedParent.Get()})
      looksShown += Shown(r);
    EXPECT_EQ(looksShown, 1) << "node " << k;
    const bool bossMark = std::find(c.bossNodes.begin(), c.bossNodes.end(), k) != c.bossNodes.end();
    EXPECT_EQ(Shown(boss), bossMark) << "node " << k;
    EXPECT_EQ(Shown(number), !bossMark) << "node " << k;
    if (!bossMark) {
      EXPECT_EQ(number->GetText(), std::to_string(c.firstNumber + k)) << "node " << k;
    }
  }
  EXPECT_EQ(road->CurrentNode(), road->_levelNodes[static_cast<std::size_t>(c.current)].Get());
  ASSERT_EQ(road->_characterNodes.size(), c.milestones.size());
  for (std::size_t m = 0; m < c.milestones.size(); ++m) {
    MapNode& milestone = *road->_characterNodes[m];
    EXPECT_EQ(Shown(milestone._characterUnreachedParent.Get()), c.milestones[m]) << "milestone " << m;
  }
  EXPECT_EQ(road->_txtMapName->GetText(), c.name);
  EXPECT_FLOAT_EQ(road->RoadTargetFill(), c.fill);

  // The marker is over the current node at once; the character starts on the previous node's road
  // point and walks to the current one, where it stands idle.
  MapNode& current = *road->CurrentNode();
  MapNode& previous = *road->_levelNodes[static_cast<std::size_t>(c.previous)];
  EXPECT_EQ(road->_roadMapIndicator->AnchoredPosition(), current.GetIndicatorPosition());
  EXPECT_GT(road->_roadMapIndicator->AnchoredPosition().y, current.GetNodePosition().y);
  MapCharacter& walker = *road->_mapCharacter;
  previous.ReleaseParent();
  EXPECT_EQ(walker.AnchoredPosition(), previous.GetNodeCharacterRoadPosition());
  if (c.previous != c.current) {
    EXPECT_TRUE(walker.IsMoving());
  }
  Run(0.5f);
  if (c.previous != c.current) {
    const float left = glm::length(walker.AnchoredPosition() - current.GetNodeCharacterRoadPosition());
    const float total = glm::length(previous.GetNodeCharacterRoadPosition() - current.GetNodeCharacterRoadPosition());
    EXPECT_GT(left, 0.1f);
    EXPECT_LT(left, total);  // on the way
  }
  Run(3);
  EXPECT_FALSE(walker.IsMoving());
  EXPECT_EQ(walker.AnchoredPosition(), current.GetNodeCharacterRoadPosition());
  EXPECT_EQ(walker.SelectedAnimator()->CurrentStateName(), "Idle");
  // The road eases to its fill and the painted pieces follow it: full below the current node,
  // empty above it.
  Run(4);
  EXPECT_NEAR(road->_roadImageFill->FillAmount(), c.fill, 0.01f);
  const MapRoad& painted = *road->_roadImageFill->GetGameObject().GetComponentInParent<MapRoad>();
  for (const MapRoad::Piece& piece : painted._pieces) {
    if (piece.to <= c.fill - 0.01f) {
      EXPECT_FLOAT_EQ(piece.image->FillAmount(), 1);
    }
    if (piece.from >= c.fill + 0.01f) {
      EXPECT_FLOAT_EQ(piece.image->FillAmount(), 0);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Indices, MapProgression,
    ::testing::Values(
        // The first level: node 0 current, nothing done, every milestone ahead, the road empty.
        MapCase{0, 0, 1, "ICE HARBOR", 0, {true, true, true}, 0, {4, 9}},
        // The last of the first block: its fill wraps to 0 (f = 0), only the third milestone passed.
        MapCase{9, 9, 1, "ICE HARBOR", 0, {false, false, false}, 8, {4, 9}},
        // The second block: its own look, numbers 11 to 20, no boss marks (only levels 5 and 10).
        MapCase{10, 0, 11, "FROST CITY", 0, {true, true, true}, 0, {}},
        MapCase{14, 4, 11, "FROST CITY", 0.455f, {false, true, true}, 3, {}},
        // The end of the cycle's last block.
        MapCase{69, 9, 61, "FROST CITY", 0, {false, false, false}, 8, {}}),
    [](const ::testing::TestParamInfo<MapCase>& info) { return "Index" + std::to_string(info.param.index); });

// The top of the stored index range: the block's last level numbers do not fit 32 bits and stop
// at the largest; the road fill still follows the position in the block.
TEST(MapProgressionTop, TheLastIndexDrawsWithoutOverflow) {
  engine::Runtime rt;
  engine::Canvas& canvas = engine::UiBuilder::CreateCanvas(rt.ActiveScene(), "Canvas");
  MapProgressionHandler_B& road = MapLayout::BuildRoadMap(canvas.Rect(), {0, 0});
  MapProgressionHandler& bar = MapLayout::BuildProgressionBar(canvas.Rect(), {0, 0});
  constexpr std::int32_t top = 2147483647;
  road.Initialize(top);
  bar.Initialize(top);
  EXPECT_EQ(road.CurrentNode(), road._levelNodes[7].Get());
  EXPECT_EQ(road._levelNodes[6]->_txtLevelNumberCompleted->GetText(), "2147483647");
  EXPECT_EQ(road._levelNodes[9]->_txtLevelNumberUnreached->GetText(), "2147483647");
  EXPECT_FLOAT_EQ(road.RoadTargetFill(), MapProgressionHandler_B::kRoadFill[8]);
}

TEST(MapCharacterLook, ALookPastTheLastShowsTheFirstWithAWarning) {
  engine::Runtime rt;
  rt.Emplace<engine::Assets>();
  engine::Canvas& canvas = engine::UiBuilder::CreateCanvas(rt.ActiveScene(), "Canvas");
  MapProgressionHandler_B& road = MapLayout::BuildRoadMap(canvas.Rect(), {0, 0});
  MapCharacter& walker = *road._mapCharacter;
  ASSERT_EQ(walker._animators.size(), 4u);
  walker.Show(2);
  EXPECT_EQ(walker.SelectedAnimator(), walker._animators[2].Get());
  engine::LogCapture log;
  walker.Show(4);
  EXPECT_TRUE(log.Contains("Index out of range."));
  EXPECT_EQ(walker.SelectedAnimator(), walker._animators[0].Get());
  int shown = 0;
  for (auto& a : walker._animators) shown += a->GetGameObject().ActiveSelf();
  EXPECT_EQ(shown, 1);
}

TEST(MapCharacterLook, DirectionTriggersFollowTheAngleOfTheWalk) {
  engine::Runtime rt;
  rt.Emplace<engine::Assets>();
  engine::Canvas& canvas = engine::UiBuilder::CreateCanvas(rt.ActiveScene(), "Canvas");
  MapProgressionHandler_B& road = MapLayout::BuildRoadMap(canvas.Rect(), {0, 0});
  MapCharacter& walker = *road._mapCharacter;
  walker.Show(0);
  // Node 3 to 4 climbs to the upper left, 2 to 3 to the upper right.
  struct Step {
    int from, to;
    const char* state;
  };
  for (const Step& s : {Step{3, 4, "Right"}, Step{2, 3, "Left"}}) {
    walker.SetPositionImmediately(*road._levelNodes[static_cast<std::size_t>(s.from)]);
    walker.MoveToTargetNode(*road._levelNodes[static_cast<std::size_t>(s.to)]);
    for (int i = 0; i < 20; ++i) rt.Frame(1.0f / 60);
    EXPECT_EQ(walker.SelectedAnimator()->CurrentStateName(), s.state) << s.from << " to " << s.to;
  }
}

class MapInTheGame : public GameUiTest {};

TEST_F(MapInTheGame, BothDisplaysAreDrawnFromTheStoredIndexAndTheBarIsBound) {
  Boot(12);
  auto* bar = Resolve<MapProgressionHandler>();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->_progressionBarColors[2]->_image->GetColor(), bar->_progressionBarColors[2]->_inProgressColor);
  auto* menu = View<MainMenuPanel_B>();
  ASSERT_TRUE(Shown(menu));
  auto* road = menu->GetGameObject().GetComponentInChildren<MapProgressionHandler_B>();
  ASSERT_NE(road, nullptr);
  EXPECT_EQ(road->CurrentNode(), road->_levelNodes[2].Get());
  EXPECT_EQ(road->_txtMapName->GetText(), "FROST CITY");
  EXPECT_FALSE(log.Contains("Index out of range."));
}

}  // namespace
}  // namespace coldsnap::test
