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

float HumanHand::BeamLearnt() const {
  if (_profile.beamLearning <= 0) return 1;
  return 1 - std::exp(-_profile.beamLearning * _beamSeen);
}

engine::Vec2 HumanHand::Steer(float dt, bool beamSeen, engine::Vec2 byView, engine::Vec2 byBeam) {
  if (beamSeen) _beamSeen += dt;
  const float learnt = BeamLearnt();
  return byView + (byBeam - byView) * learnt;
}

engine::Vec2 HumanHand::Move(float dt, std::uint64_t target, engine::Vec2 off, float follow, float screenWidth) {
  if (target != _target) {
    _target = target;
    _waiting = 0;
    if (target != 0) {
      _waiting = static_cast<float>(_profile.reactionMin + (_profile.reactionMax - _profile.reactionMin) * Uniform());
      _offset = engine::Vec2(static_cast<float>(Gaussian()), static_cast<float>(Gaussian())) * _profile.aimError;
    }
  }
  if (target == 0) return engine::Vec2(0);  // nothing to aim at: the hand rests
  if (_waiting > 0) {
    _waiting -= dt;
    return engine::Vec2(0);  // still taking it in
  }
  // The misjudgement shrinks as the eye tracks. The tremor wanders smoothly around zero (a mean-
  // reverting walk that settles within about a sixth of a second) with the profile's spread.
  _offset *= std::exp(-_profile.trackingRate * dt);
  constexpr float kSettle = 6.0f;  // 1/s
  const float kick = _profile.tremor * std::sqrt(2.0f * kSettle * dt);
  _tremor += -_tremor * (kSettle * dt) +
             engine::Vec2(static_cast<float>(Gaussian()), static_cast<float>(Gaussian())) * kick;
  const engine::Vec2 move = (off + (_offset + _tremor) * screenWidth) * follow;
  const float far = glm::length(move), reach = _profile.maxDragSpeed * screenWidth * dt;
  return far <= reach ? move : move * (reach / far);
}

}  // namespace coldsnap
