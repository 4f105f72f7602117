/*
 * Spawns one randomly chosen, randomly turned ice shard at a point and hands its IcePiece to the
 * caller, who must be ready for null.
 */
#include "game/player/attack/IceCreator.hpp"

#include "engine/assets/Template.hpp"
#include "engine/core/Random.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/player/attack/IcePiece.hpp"

ENGINE_REGISTER_BEHAVIOUR(coldsnap::IceCreator);

namespace coldsnap {

void IceCreator::Describe(engine::TypeBuilder<IceCreator>& type) {
  type.Field("_id", &IceCreator::_id)
      .Field("icePiecesPrefab", &IceCreator::icePiecesPrefab)
      .Field("_lineRenderer", &IceCreator::_lineRenderer)
      .Field("_endPoint", &IceCreator::_endPoint);
}

IcePiece* IceCreator::CreateIce(const engine::Vec3& point) {
  if (icePiecesPrefab.empty()) return nullptr;
  // The index is used unchecked, so this relies on Range leaving out its upper bound: with three
  // templates it must give 0, 1 or 2.
  const int index = engine::Random::Range(0, static_cast<int>(icePiecesPrefab.size()));
  const engine::Template* piece = icePiecesPrefab[static_cast<std::size_t>(index)];
  // An empty slot in the list yields no shard for this call; there is no second draw.
  if (!piece) return nullptr;
  const engine::Vec3 euler(static_cast<float>(engine::Random::Range(0, 360)), static_cast<float>(engine::Random::Range(0, 360)),
                           static_cast<float>(engine::Random::Range(0, 360)));
  engine::GameObject& copy = piece->Spawn(GetScene(), point, engine::Euler(euler));
  return copy.GetComponent<IcePiece>();
}

}  // namespace coldsnap
