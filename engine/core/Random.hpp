#pragma once
// Random ranges on one seedable generator, so headless runs and tests are repeatable.
#include <cstdint>
#include "engine/core/Math.hpp"

namespace engine {

class Random {
 public:
  // The seed the generator starts a process with.
  static constexpr std::uint64_t kStartSeed = 0xC01D5A4Full;
  static void Seed(std::uint64_t seed);
  static float Range(float minInclusive, float maxInclusive);
  static int Range(int minInclusive, int maxExclusive);  // returns min when max <= min
  static float Value();                                   // [0, 1]
  static Vec3 InsideUnitSphere();
  static Vec3 OnUnitSphere();
};

}  // namespace engine
