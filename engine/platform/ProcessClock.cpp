#include "engine/platform/ProcessClock.hpp"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#elif defined(__linux__)
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#endif

namespace engine {

#if defined(__EMSCRIPTEN__)
double MsSinceProcessStart() { return emscripten_get_now(); }  // since the page started loading
#elif defined(__linux__)
double MsSinceProcessStart() {
  // Field 22 of /proc/self/stat is the start in clock ticks since boot; the name (field 2) is in
  // parentheses and may hold spaces, so the fields are counted from its closing one.
  std::ifstream in("/proc/self/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto close = stat.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream fields(stat.substr(close + 2));
  std::string field;
  for (int i = 3; i <= 22 && fields >> field; ++i)
    if (i == 22) {
      const long ticks = sysconf(_SC_CLK_TCK);
      timespec now{};
      if (ticks <= 0 || clock_gettime(CLOCK_BOOTTIME, &now) != 0) return -1;
      char* end = nullptr;
      const unsigned long long start = std::strtoull(field.c_str(), &end, 10);
      if (!end || *end != '\0') return -1;
      const double started = static_cast<double>(start) / static_cast<double>(ticks);
      return (static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9 - started) * 1000.0;
    }
  return -1;
}
#else
double MsSinceProcessStart() { return -1; }
#endif

}  // namespace engine
