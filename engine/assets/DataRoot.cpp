/*
 * Works out which folder holds the game data and remembers the answer. Get lists candidate folders
 * around the binary, takes the first with the expected subfolder and stores it; Set replaces or
 * clears that stored value. The string is shared by the whole process, and Set changes what a
 * reference from Get refers to.
 */
#include "engine/assets/DataRoot.hpp"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "engine/core/Log.hpp"

namespace engine {

namespace {
namespace fs = std::filesystem;

// An empty optional means no search has been made yet.
std::optional<std::string>& Cached() {
  static std::optional<std::string> root;
  return root;
}

std::string BinaryDir() {
  std::string dir;
  if (char* base = SDL_GetBasePath()) {
    dir = base;
    // SDL allocates this string for the caller, who must release it with SDL_free.
    SDL_free(base);
  }
  if (dir.empty()) dir = fs::current_path().string();
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir;
}
}  // namespace

std::vector<std::string> DataRoot::Candidates(const std::string& binaryDir, const std::string& setting) {
  std::vector<std::string> out;
  if (!setting.empty()) out.push_back(setting);
  const fs::path bin(binaryDir);
  // For a binary in /opt/game/bin the list is /opt/game/share/coldsnap, /opt/game/bin, /opt/game.
  out.push_back((bin / ".." / "share" / "coldsnap").lexically_normal().string());
  out.push_back(bin.lexically_normal().string());
  out.push_back((bin / "..").lexically_normal().string());
  for (auto& c : out)
    while (c.size() > 1 && c.back() == '/') c.pop_back();
  return out;
}

std::string DataRoot::Find(const std::vector<std::string>& candidates) {
  // With an error code, a folder that cannot be examined counts as no match instead of throwing.
  std::error_code ec;
  for (const auto& c : candidates)
    if (fs::is_directory(fs::path(c) / "assets" / "resources", ec)) return c;
  return {};
}

const std::string& DataRoot::Get() {
  auto& cached = Cached();
  if (!cached) {
    const char* setting = std::getenv("COLDSNAP_DATA_ROOT");
    const std::string bin = BinaryDir();
    const auto candidates = Candidates(bin, setting ? setting : "");
    std::string found = Find(candidates);
    if (found.empty()) {
      std::string where;
      for (const auto& c : candidates) where += (where.empty() ? "" : ", ") + c;
      Log::Errorf("No game data found (looked for assets/resources in {}); set COLDSNAP_DATA_ROOT to the folder "
                  "that holds it",
                  where);
      // The fallback is stored as well, so the error is not logged again until Set clears it.
      found = bin;
    }
    cached = found;
  }
  return *cached;
}

void DataRoot::Set(std::string root) {
  auto& cached = Cached();
  if (root.empty())
    cached.reset();
  else
    cached = std::move(root);
}

}  // namespace engine
