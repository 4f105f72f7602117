#pragma once
#include <cstdint>

namespace coldsnap {

// The hand a glove step belongs to.
enum class Glove : std::int32_t { Fire = 0, Ice = 1 };

// The glove model; the hands pick their look by it. Stored and authored as its integer value.
enum class GloveType : std::int32_t {
  Fire1 = 1, Fire2 = 2, Fire3 = 3, Fire4 = 4, Fire5 = 5, Fire6 = 6, Fire7 = 7, Fire8 = 8, Fire9 = 9,
  Ice1 = 21, Ice2 = 22, Ice3 = 23, Ice4 = 24, Ice5 = 25, Ice6 = 26, Ice7 = 27, Ice8 = 28, Ice9 = 29,
  None = 100,
};

}  // namespace coldsnap
