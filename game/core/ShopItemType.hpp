#pragma once
#include <cstdint>

namespace coldsnap {

// Which hand a shop skin belongs to. Stored as its integer value.
enum class ShopItemType : std::int32_t { Fire = 0, Ice = 1 };

}  // namespace coldsnap
