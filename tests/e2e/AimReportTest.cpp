// The aim report lets a test outside the process (the browser test) steer a real finger: a finger
// that only reads the reported lines, the way that test does, freezes level 1's runner.
#include "game/autoplay/AimReport.hpp"

#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "engine/runtime/Runtime.hpp"
#include "engine/ui/Graphic.hpp"
#include "tests/game/ui/GameUiFixture.hpp"

namespace coldsnap {
namespace {

struct Aim {
  engine::Vec2 enemy{0}, beam{0};
};

// The last "Aim =>" line logged, in pointer pixels (the report counts from the top left).
bool LastAim(const engine::LogCapture& log, engine::Vec2 screen, Aim& aim) {
  for (auto it = log.Lines().rbegin(); it != log.Lines().rend(); ++it) {
    const auto at = it->find("Aim => ");
    if (at == std::string::npos) continue;
    float ex, ey, bx, by;
    if (std::sscanf(it->c_str() + at, "Aim => enemy %f %f beam %f %f", &ex, &ey, &bx, &by) != 4) return false;
    aim.enemy = {ex, screen.y - ey};
    aim.beam = {bx, screen.y - by};
    return true;
  }
  return false;
}

class AimReportTest : public test::GameUiTest {
 protected:
  void SetUp() override {
    beforeStart = [](engine::Runtime& rt) { rt.Emplace<AimReport>(rt); };
    Boot(0, false);
  }
};

TEST_F(AimReportTest, AFingerSteeredByTheReportAloneFreezesLevelOnesRunner) {
  const engine::Vec2 screen{540, 960};
  EXPECT_EQ(runtime->Find<AimReport>()->Line(), "") << "nothing to aim at on the menu";
  TapAt(screen * 0.5f);  // the start tap
  engine::Vec2 finger = screen * 0.5f;
  pointer->PressAt(finger);
  bool reported = false, onTarget = false, onScreen = true;
  for (int i = 0; i < 60 * 20 && !log.Contains("Level Success => 1001") && !log.Contains("Level Fail"); ++i) {
    runtime->Frame(kFrame);
    Aim aim;
    if (!LastAim(log, screen, aim)) continue;
    reported = true;
    onScreen = onScreen && aim.enemy.x >= 0 && aim.enemy.x <= screen.x && aim.enemy.y >= 0 && aim.enemy.y <= screen.y;
    const engine::Vec2 off = aim.enemy - aim.beam;
    onTarget = onTarget || glm::length(off) < 10;
    finger = glm::clamp(finger + off * 0.2f, engine::Vec2(0), screen);
    pointer->MoveTo(finger);
  }
  pointer->Release();
  EXPECT_TRUE(reported);
  EXPECT_TRUE(onScreen) << "the runner ahead is reported inside the screen";
  EXPECT_TRUE(onTarget) << "the beam reached the reported enemy";
  EXPECT_TRUE(log.Contains("Level Success => 1001"));
  EXPECT_FALSE(log.Contains("Level Fail"));
}

}  // namespace
}  // namespace coldsnap
