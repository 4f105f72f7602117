#pragma once
#include <cstdint>

namespace coldsnap {

// Every sound request names one. The values go in steps of 5.
enum class AudioType : std::int32_t { None = 0, FireShoot = 5, FrostExplosion = 10, FrostBeam = 15 };

}  // namespace coldsnap
