#pragma once
// The looks of one node of the road map.
#include <cstdint>

namespace coldsnap {

enum class MapNodeType : std::int32_t { Completed = 0, Unreached = 1, Current = 2, Character_Unreached = 3 };

}  // namespace coldsnap
