#include "engine/ui/FontLibrary.hpp"

#include <SDL.h>

#include <filesystem>

#include "engine/ui/Font.hpp"

namespace engine {

namespace {
constexpr const char* kTextFont = "node_modules/@fontsource/lilita-one/files/lilita-one-latin-400-normal.woff";
constexpr const char* kIconFont = "node_modules/@fortawesome/fontawesome-free/webfonts/fa-solid-900.ttf";
}  // namespace

std::string FontLibrary::Resolve(const std::string& rel) {
  namespace fs = std::filesystem;
  std::vector<fs::path> candidates;
  if (char* base = SDL_GetBasePath()) {
    const fs::path b(base);
    SDL_free(base);
    candidates.push_back(b / "assets" / "fonts" / fs::path(rel).filename());
    candidates.push_back(b / rel);
  }
  const fs::path source = fs::path(COLDSNAP_SOURCE_DIR) / rel;
  candidates.push_back(source);
  std::error_code ec;
  for (const auto& c : candidates)
    if (fs::is_regular_file(c, ec)) return c.string();
  return source.string();
}

std::shared_ptr<Font> FontLibrary::Icons() {
  static std::shared_ptr<Font> icons = Font::Load(Resolve(kIconFont));
  return icons;
}

std::shared_ptr<Font> FontLibrary::Text() {
  static std::shared_ptr<Font> text = [] {
    auto f = Font::Load(Resolve(kTextFont));
    f->SetFallback(Icons());
    return f;
  }();
  return text;
}

}  // namespace engine
