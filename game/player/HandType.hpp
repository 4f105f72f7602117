#pragma once
#include <cstdint>

namespace coldsnap {

// Which of the player's two hands. Stored as a 32-bit value in templates (Fire 0, Ice 1).
enum class HandType : std::int32_t { Fire = 0, Ice = 1 };

}  // namespace coldsnap
