#pragma once
// The services every run needs (renderer, UI, input, audio) and, in a window, the window itself:
// GL context, SDL input, the audio device, the debug overlay (F1), the frame's present step and the
// `--screenshot FILE --after S` capture. Headless the same services exist without a device, so the
// game behaves identically.
#include <memory>
#include <string>

namespace engine {
class AppHost;
class Runtime;
struct AppOptions;
}  // namespace engine

class Presentation {
 public:
  // Installs the services; false (with a logged reason) when a window was wanted and none opened.
  static bool Open(engine::Runtime& runtime, const engine::AppOptions& options, engine::AppHost& host);
  // The engine's showcase scene (`--demo`).
  static void BuildDemo(engine::Runtime& runtime);
};
