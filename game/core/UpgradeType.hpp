#pragma once
#include <cstdint>

namespace coldsnap {

// Which hand an upgrade belongs to. Stored as its integer value.
enum class UpgradeType : std::int32_t { Ice = 0, FireRate = 1 };

}  // namespace coldsnap
