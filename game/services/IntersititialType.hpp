#pragma once
#include <cstdint>

namespace coldsnap {

// Which interstitial policy is in force.
enum class IntersititialType : std::int32_t { Freq = 0, InterStage = 1 };

}  // namespace coldsnap
