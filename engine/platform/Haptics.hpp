#pragma once
// Haptic pulses. Phones buzz; on the desktop each pulse is a log line ("Haptics => light impact"),
// so runs and tests can see them. A switch turns every pulse off. Main thread only.
//
// The device (its switch and its counts) is an instance the run's project container owns; the
// static calls below are the way the game reaches it. With no device alive (code run outside a
// run, e.g. a unit test that builds none) a pulse does nothing.
#include "engine/core/LiveInstance.hpp"

namespace engine {

enum class HapticPulse { Light, Medium };

class HapticDevice : public LiveInstance<HapticDevice> {
 public:
  HapticDevice() = default;
  void SetActive(bool active) { active_ = active; }
  bool IsActive() const { return active_; }
  void Pulse(HapticPulse pulse);
  // Pulses given while active, per kind; for tests and tools.
  int PulseCount(HapticPulse pulse) const { return counts_[static_cast<int>(pulse)]; }

 private:
  bool active_ = true;
  int counts_[2] = {0, 0};
};

class Haptics {
 public:
  static void SetActive(bool active);
  // The live device's switch; true with no device (nothing is switched off).
  static bool IsActive();
  static void LightImpact() { Pulse(HapticPulse::Light); }
  static void MediumImpact() { Pulse(HapticPulse::Medium); }
  static void Pulse(HapticPulse pulse);
};

}  // namespace engine
