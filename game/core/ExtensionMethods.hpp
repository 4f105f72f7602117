#pragma once

namespace coldsnap {

struct ExtensionMethods {
  // Maps `value` linearly from [fromSource, toSource] onto [fromTarget, toTarget], without clamping.
  // A zero-width source range gives fromTarget rather than a division by zero.
  static float Map(float value, float fromSource, float toSource, float fromTarget, float toTarget);
};

}  // namespace coldsnap
