/*
 * Exposes the asset's two fields to reflection under the key names its files use.
 */
#include "game/enemies/SkinType_SO.hpp"

#include "engine/assets/Reflect.hpp"

namespace coldsnap {

void SkinType_SO::Describe(engine::TypeBuilder<SkinType_SO>& type) {
  type.Field("skinClass", &SkinType_SO::skinClass).Field("skinType", &SkinType_SO::skinType);
}

}  // namespace coldsnap
