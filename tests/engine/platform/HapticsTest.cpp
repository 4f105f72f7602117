/*
 * Checks that static haptic calls reach the most recently created living device, which counts its
 * pulses and holds its own on/off switch. Devices nest by lifetime: destroying the inner one hands
 * the calls back to the outer. With no device the calls have no effect.
 */
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "engine/platform/Haptics.hpp"

namespace {

TEST(Haptics, PulsesOnlyWhileActiveAndSaySoInTheLog) {
  engine::LogCapture log;
  engine::HapticDevice device;
  engine::Haptics::SetActive(false);
  engine::Haptics::LightImpact();
  EXPECT_FALSE(device.IsActive());
  engine::Haptics::SetActive(true);
  engine::Haptics::LightImpact();
  engine::Haptics::MediumImpact();
  engine::Haptics::MediumImpact();
  // The light pulse sent while the switch was off is not counted, nor made up later.
  EXPECT_EQ(device.PulseCount(engine::HapticPulse::Light), 1);
  EXPECT_EQ(device.PulseCount(engine::HapticPulse::Medium), 2);
  EXPECT_TRUE(log.Contains("Haptics => medium impact"));
}

TEST(Haptics, TheNewestDeviceTakesThePulsesAndTheOneBeforeComesBackWhenItGoes) {
  engine::HapticDevice outer;
  {
    auto inner = std::make_unique<engine::HapticDevice>();
    engine::Haptics::SetActive(false);  // the inner run's switch only
    engine::Haptics::MediumImpact();
    inner->SetActive(true);
    engine::Haptics::MediumImpact();
    EXPECT_EQ(inner->PulseCount(engine::HapticPulse::Medium), 1);
  }
  // The outer device never saw the SetActive(false) above, so it is still on.
  EXPECT_TRUE(engine::Haptics::IsActive());
  engine::Haptics::MediumImpact();
  EXPECT_EQ(outer.PulseCount(engine::HapticPulse::Medium), 1);
}

TEST(Haptics, WithoutADevicePulsesAndTheSwitchDoNothing) {
  engine::LogCapture log;
  engine::Haptics::SetActive(false);
  engine::Haptics::MediumImpact();
  EXPECT_TRUE(engine::Haptics::IsActive());
  EXPECT_FALSE(log.Contains("Haptics =>"));
  engine::HapticDevice fresh;  // a later run starts with the switch on
  EXPECT_TRUE(fresh.IsActive());
}

}  // namespace
