#pragma once
// The engine's showcase (`--demo`): a rooftop at noon with a low-poly skyline in the fog, an AC
// unit, vents, a water tower, a frozen ice crystal with a bright rim, a freezing beam and snow
// sparkles. Builds into the runtime's active scene and installs the lighting, fog and sky.
// Needs a Renderer service for anything to appear; headless it builds the same objects.
#include "engine/core/Handle.hpp"

namespace engine {

class Runtime;
class GameObject;
class Camera;
class ParticleSystem;

struct DemoObjects {
  Handle<Camera> camera;
  Handle<GameObject> ice;
  Handle<GameObject> beam;
  Handle<ParticleSystem> sparkles;
};

class DemoScene {
 public:
  static DemoObjects Build(Runtime& runtime);
};

}  // namespace engine
