#include "engine/platform/Haptics.hpp"

#include "engine/core/Log.hpp"

namespace engine {
namespace {
bool gActive = true;
int gCounts[2] = {0, 0};
}  // namespace

void Haptics::SetActive(bool active) { gActive = active; }
bool Haptics::IsActive() { return gActive; }

void Haptics::Pulse(HapticPulse pulse) {
  if (!gActive) return;
  ++gCounts[static_cast<int>(pulse)];
  Log::Info(pulse == HapticPulse::Light ? "Haptics => light impact" : "Haptics => medium impact");
}

int Haptics::PulseCount(HapticPulse pulse) { return gCounts[static_cast<int>(pulse)]; }
void Haptics::ResetCounts() { gCounts[0] = gCounts[1] = 0; }

}  // namespace engine
