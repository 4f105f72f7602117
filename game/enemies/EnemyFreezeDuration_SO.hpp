#pragma once
// Data asset: the seconds of beam exposure that freeze one body part completely. Each enemy
// template refers to one by resource path.
#include "engine/assets/Reflect.hpp"

namespace coldsnap {

struct EnemyFreezeDuration_SO {
  float value = 5;

  static void Describe(engine::TypeBuilder<EnemyFreezeDuration_SO>& type) {
    type.Field("value", &EnemyFreezeDuration_SO::value);
  }
};

}  // namespace coldsnap
