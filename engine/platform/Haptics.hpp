#pragma once
// Haptic pulses. Phones buzz; on the desktop each pulse is a log line ("Haptics => light impact"),
// so runs and tests can see them. A global switch turns every pulse off. Main thread only.
namespace engine {

enum class HapticPulse { Light, Medium };

class Haptics {
 public:
  static void SetActive(bool active);
  static bool IsActive();
  static void LightImpact() { Pulse(HapticPulse::Light); }
  static void MediumImpact() { Pulse(HapticPulse::Medium); }
  static void Pulse(HapticPulse pulse);
  // Pulses given since start-up (or the last reset) while active, per kind; for tests and tools.
  static int PulseCount(HapticPulse pulse);
  static void ResetCounts();
};

}  // namespace engine
