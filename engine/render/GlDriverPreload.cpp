#include "engine/render/GlDriverPreload.hpp"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/core/Log.hpp"
#endif

namespace engine::gl_driver {

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
namespace {

std::thread& Worker() {
  static std::thread worker;
  return worker;
}

// Written by the worker, read after joining it (the log is the caller's, on the caller's thread).
std::string& WorkerError() {
  static std::string error;
  return error;
}

// Mesa installs one driver library under every driver's name; the software rasteriser's name is in
// every installation, and a GPU's driver name points at the same file.
constexpr std::string_view kDriverFile = "swrast_dri.so";

std::vector<std::string> SearchDirs() {
  std::vector<std::string> dirs;
  if (const char* env = std::getenv("LIBGL_DRIVERS_PATH"); env && *env) {
    std::string_view rest(env);
    while (!rest.empty()) {
      const auto colon = rest.find(':');
      if (colon != 0) dirs.emplace_back(rest.substr(0, colon));
      if (colon == std::string_view::npos) break;
      rest.remove_prefix(colon + 1);
    }
    return dirs;  // Mesa looks nowhere else then
  }
#if defined(__x86_64__)
  dirs.emplace_back("/usr/lib/x86_64-linux-gnu/dri");
  dirs.emplace_back("/usr/lib64/dri");
#elif defined(__aarch64__)
  dirs.emplace_back("/usr/lib/aarch64-linux-gnu/dri");
  dirs.emplace_back("/usr/lib64/dri");
#endif
  dirs.emplace_back("/usr/lib/dri");
  return dirs;
}

}  // namespace

std::string DriverPath() {
  for (const std::string& dir : SearchDirs()) {
    std::string path = dir + "/" + std::string(kDriverFile);
    if (::access(path.c_str(), R_OK) == 0) return path;
  }
  return {};
}

void StartPreload() {
  if (Worker().joinable()) return;
  std::string path = DriverPath();
  if (path.empty()) return;
  WorkerError().clear();
  Worker() = std::thread([path = std::move(path)] {
    // Mesa's loader opens it with these flags, so its own dlopen returns this very object.
    if (!::dlopen(path.c_str(), RTLD_NOW | RTLD_GLOBAL)) {
      const char* why = ::dlerror();
      WorkerError() = path + ": " + (why ? why : "unknown error");
    }
  });
}

void FinishPreload() {
  if (!Worker().joinable()) return;
  Worker().join();
  if (!WorkerError().empty()) Log::Infof("gl driver: not loaded ahead ({})", WorkerError());
}
#else
std::string DriverPath() { return {}; }
void StartPreload() {}
void FinishPreload() {}
#endif

}  // namespace engine::gl_driver
