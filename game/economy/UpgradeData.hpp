#pragma once
// One step of a hand's glove sequence, as authored in the "UpgradeData" catalogue.
#include <cstdint>
#include <string>

#include "engine/assets/Reflect.hpp"
#include "game/economy/Glove.hpp"

namespace coldsnap {

struct UpgradeData {
  float Value = 0;              // authored strength; nothing reads it
  std::int32_t Cost = 0;        // gold price on the reward screen
  std::int32_t Power = 0;       // percent, shown as "+" power
  std::int32_t Accuracy = 0;    // percent, shown as "+" accuracy
  std::string GloveSprite;      // icon resource path
  std::string GloveSprite_B;    // preview icon of the new-character screen
  coldsnap::Glove Glove = coldsnap::Glove::Fire;
  coldsnap::GloveType GloveType = coldsnap::GloveType::None;

  static void Describe(engine::TypeBuilder<UpgradeData>& type);
};

}  // namespace coldsnap
