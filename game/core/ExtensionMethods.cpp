/*
 * Rescales a number by its fraction of the source range: Map(15, 0, 10, 100, 200) gives 250.
 */
#include "game/core/ExtensionMethods.hpp"

namespace coldsnap {

float ExtensionMethods::Map(float value, float fromSource, float toSource, float fromTarget, float toTarget) {
  const float span = toSource - fromSource;
  if (span == 0.0f) return fromTarget;
  return fromTarget + (value - fromSource) / span * (toTarget - fromTarget);
}

}  // namespace coldsnap
