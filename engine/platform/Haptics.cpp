/*
 * Counts and logs each pulse on the live device, and drops it when no device is alive or its
 * switch is off; the static calls look the device up afresh each time.
 */
#include "engine/platform/Haptics.hpp"

#include "engine/core/Log.hpp"

namespace engine {

void HapticDevice::Pulse(HapticPulse pulse) {
  if (!active_) return;
  ++counts_[static_cast<int>(pulse)];
  Log::Info(pulse == HapticPulse::Light ? "Haptics => light impact" : "Haptics => medium impact");
}

void Haptics::SetActive(bool active) {
  if (HapticDevice* d = HapticDevice::Current()) d->SetActive(active);
}

bool Haptics::IsActive() {
  const HapticDevice* d = HapticDevice::Current();
  return !d || d->IsActive();
}

void Haptics::Pulse(HapticPulse pulse) {
  if (HapticDevice* d = HapticDevice::Current()) d->Pulse(pulse);
}

}  // namespace engine
