/*
 * Draws every number from one shared Mersenne Twister, so a result depends on the seed and on how
 * many draws came before it.
 */
#include "engine/core/Random.hpp"

#include <cmath>
#include <random>

namespace engine {
namespace {
std::mt19937_64& rng() {
  static std::mt19937_64 g(Random::kStartSeed);
  return g;
}
}  // namespace

void Random::Seed(std::uint64_t seed) { rng().seed(seed); }
float Random::Value() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(rng()); }
float Random::Range(float a, float b) { return a + (b - a) * Value(); }
int Random::Range(int a, int b) {
  if (b <= a) return a;
  return std::uniform_int_distribution<int>(a, b - 1)(rng());
}
// An even height z with an even angle t covers the sphere evenly; max() keeps rounding from giving
// sqrt a negative.
Vec3 Random::OnUnitSphere() {
  float z = Range(-1.0f, 1.0f), t = Range(0.0f, 2.0f * kPi);
  float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return {r * std::cos(t), r * std::sin(t), z};
}
// The cube root spreads points evenly by volume: a draw of 0.125 gives radius 0.5, which holds an
// eighth of the ball.
Vec3 Random::InsideUnitSphere() { return OnUnitSphere() * std::cbrt(Value()); }

}  // namespace engine
