// Feeds arbitrary bytes to the preferences store as its file (and, by the first byte, as its
// backup too): loading must never crash, whatever it refuses; a store that loaded must write and
// load back the same values. Seed with tests/fuzz/corpus/preferences:
//   build-fuzz/PreferencesFuzz -runs=1000000 tests/fuzz/corpus/preferences
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/platform/Preferences.hpp"

namespace {

std::string Dir() {
  // A directory of this process's own, in memory where the machine has one.
  static const std::string dir = [] {
    std::string base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path().string();
    std::string d = base + "/coldsnap-prefs-fuzz-" + std::to_string(::getpid());
    std::filesystem::create_directories(d);
    return d;
  }();
  return dir;
}

void Write(const std::string& path, const std::uint8_t* data, std::size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    engine::Log::SetConsole(std::getenv("COLDSNAP_FUZZ_VERBOSE") != nullptr);
    return true;
  }();
  (void)quiet;
  if (size == 0) return 0;
  const std::string dir = Dir();
  for (const auto& e : std::filesystem::directory_iterator(dir)) std::filesystem::remove(e.path());
  const std::string file = dir + "/prefs.json";
  Write(file, data + 1, size - 1);
  if (data[0] & 1) Write(file + ".bak", data + 1, size - 1);

  engine::Preferences prefs(file);
  // Whatever loaded is written again and must read back the same.
  const std::vector<std::string> keys = prefs.Keys();
  prefs.SetInt("fuzz_marker", 1);
  engine::Preferences again(file);
  if (!again.LoadWarnings().empty()) std::abort();
  for (const std::string& key : keys) {
    if (prefs.GetString(key, "\x01") != again.GetString(key, "\x01") || prefs.GetInt(key, -7) != again.GetInt(key, -7))
      std::abort();
    (void)prefs.ReadIntOfAnyType(key);
  }
  return 0;
}
