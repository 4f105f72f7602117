#pragma once
#include <cstdint>

namespace coldsnap {

// The shared particle effects, played by kind through the ParticleManager.
enum class ParticleType : std::int32_t { SnowFlake = 0, DestroyedIce = 1, DestroyedBarrel = 2, BossBombFire = 3 };

}  // namespace coldsnap
