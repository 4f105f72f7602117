#include "game/autoplay/HumanHand.hpp"

#include <algorithm>
#include <cmath>

namespace coldsnap {

HumanHand::HumanHand(HumanProfile profile, std::uint64_t seed) : _profile(profile), _state(seed) {}

double HumanHand::Uniform() {
  // splitmix64: small, fast and the same everywhere (the standard distributions are not).
  std::uint64_t z = (_state += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  z ^= z >> 31;
  return static_cast<double>(z >> 11) * (1.0 / 9007199254740992.0);
}

double HumanHand::Gaussian() {
  const double u = std::max(Uniform(), 1e-12), v = Uniform();
  return std::sqrt(-2.0 * std::log(u)) * std::cos(6.283185307179586 * v);
}

engine::Vec2 HumanHand::Step(float dt, std::uint64_t target, engine::Vec2 wanted, float screenWidth) {
  if (!_placed) {
    _finger = wanted;
    _placed = true;
  }
  if (target != _target) {
    _target = target;
    if (target != 0) {
      _waiting = static_cast<float>(_profile.reactionMin + (_profile.reactionMax - _profile.reactionMin) * Uniform());
      _offset = engine::Vec2(static_cast<float>(Gaussian()), static_cast<float>(Gaussian())) * _profile.aimError;
    }
  }
  if (target == 0) return _finger;  // nothing to aim at: the hand rests
  if (_waiting > 0) {
    _waiting -= dt;
    return _finger;  // still taking it in
  }
  // The misjudgement shrinks as the eye tracks. The tremor wanders smoothly around zero (a mean-
  // reverting walk that settles within about a sixth of a second) with the profile's spread.
  _offset *= std::exp(-_profile.trackingRate * dt);
  constexpr float kSettle = 6.0f;  // 1/s
  const float kick = _profile.tremor * std::sqrt(2.0f * kSettle * dt);
  _tremor += -_tremor * (kSettle * dt) +
             engine::Vec2(static_cast<float>(Gaussian()), static_cast<float>(Gaussian())) * kick;
  const engine::Vec2 aim = wanted + (_offset + _tremor) * screenWidth;
  const engine::Vec2 to = aim - _finger;
  const float far = glm::length(to), reach = _profile.maxDragSpeed * screenWidth * dt;
  _finger = far <= reach ? aim : _finger + to * (reach / far);
  return _finger;
}

}  // namespace coldsnap
