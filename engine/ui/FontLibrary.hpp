#pragma once
// The game's two fonts, loaded once: Lilita One for text (with Font Awesome as its fallback, so
// icons can sit inside a label) and Font Awesome Solid for icon labels. Files are looked for next
// to the binary (assets/fonts/<file>, then the npm path), then in the source tree's node_modules.
#include <memory>
#include <string>

namespace engine {

class Font;

class FontLibrary {
 public:
  static std::shared_ptr<Font> Text();
  static std::shared_ptr<Font> Icons();
  // First existing candidate for an npm-relative path; the source-tree path if none exists.
  static std::string Resolve(const std::string& npmRelativePath);
};

}  // namespace engine
