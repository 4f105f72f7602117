#pragma once
// A ready-made shattered body: loose pieces that fly apart from a hit point and are removed 15 s
// later.
#include <vector>

#include "engine/core/Handle.hpp"
#include "engine/core/Math.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {
template <class T> class TypeBuilder;
}

namespace coldsnap {

class BodyPiece;

class BodyParticle : public engine::Behaviour {
 public:
  static constexpr float kLifetimeSeconds = 15;

  static void Describe(engine::TypeBuilder<BodyParticle>& type);

  void SetColor(const engine::Color& freezeColor);
  // Throws every piece from `hitPoint`; the whole set is destroyed 15 s later.
  void Play(const engine::Vec3& hitPoint);

  void Awake() override;

  const std::vector<engine::Handle<BodyPiece>>& BodyPieces() const { return _bodyPieces; }

  // Authored.
  float explosionForce = 300;  // newtons at the centre, for one physics step
  float explosionRadius = 3;   // metres

 private:
  std::vector<engine::Handle<BodyPiece>> _bodyPieces;
};

}  // namespace coldsnap
