#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"

// Minimal headless runner; the full flag parser and windowed loop come with the app services.
int main(int argc, char** argv) {
  long frames = -1;
  double seconds = -1;
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    if (a == "--frames" && i + 1 < argc) frames = std::strtol(argv[++i], nullptr, 10);
    else if (a == "--seconds" && i + 1 < argc) seconds = std::strtod(argv[++i], nullptr);
  }
  engine::Runtime runtime;
  const float dt = 1.0f / 60.0f;
  long n = 0;
  while (!runtime.QuitRequested()) {
    if (frames >= 0 && n >= frames) break;
    if (seconds >= 0 && runtime.GetTime().UnscaledTime() + 1e-9 >= seconds) break;
    if (frames < 0 && seconds < 0 && n >= 60) break;
    runtime.Frame(dt);
    ++n;
  }
  engine::Log::Infof("ran {} frames", n);
  return 0;
}
