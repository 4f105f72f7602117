#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "engine/platform/Haptics.hpp"

namespace {

TEST(Haptics, PulsesOnlyWhileActiveAndSaySoInTheLog) {
  engine::LogCapture log;
  engine::Haptics::ResetCounts();
  engine::Haptics::SetActive(false);
  engine::Haptics::LightImpact();
  engine::Haptics::SetActive(true);
  engine::Haptics::LightImpact();
  engine::Haptics::MediumImpact();
  engine::Haptics::MediumImpact();
  EXPECT_EQ(engine::Haptics::PulseCount(engine::HapticPulse::Light), 1);
  EXPECT_EQ(engine::Haptics::PulseCount(engine::HapticPulse::Medium), 2);
  EXPECT_TRUE(log.Contains("Haptics => medium impact"));
}

}  // namespace
