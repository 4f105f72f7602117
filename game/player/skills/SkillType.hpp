#pragma once
#include <cstdint>

namespace coldsnap {

// What a master skill does: pays gold at once, or waits on the skill button to shatter (Fire) or
// freeze (Ice) the enemies of the next level.
enum class SkillType : std::int32_t { Gold = 0, Fire = 1, Ice = 2 };

}  // namespace coldsnap
