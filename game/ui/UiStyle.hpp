#pragma once
// The look shared by every screen built in code: the palette, the chunky outlined panel sprite and
// the outlined labels and icons. Sizes are canvas units of the 1080×1920 portrait reference.
#include <string>

#include "engine/core/Math.hpp"
#include "engine/ui/Sprite.hpp"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace coldsnap {
class MultiGraphicButton;
}

namespace coldsnap::ui_style {

// Font Awesome solid glyphs.
inline constexpr const char* kCoins = "\xEF\x94\x9E";
inline constexpr const char* kGear = "\xEF\x80\x93";
inline constexpr const char* kCart = "\xEF\x81\xBA";
inline constexpr const char* kHandPointer = "\xEF\x89\x9A";
inline constexpr const char* kSnowflake = "\xEF\x8B\x9C";
inline constexpr const char* kVideo = "\xEF\x80\xBD";
inline constexpr const char* kRotate = "\xEF\x8B\xB1";
inline constexpr const char* kForward = "\xEF\x81\x8E";
inline constexpr const char* kStar = "\xEF\x80\x85";
inline constexpr const char* kXmark = "\xEF\x80\x8D";
inline constexpr const char* kSkull = "\xEF\x95\x8C";
inline constexpr const char* kHand = "\xEF\x89\x96";
inline constexpr const char* kGift = "\xEF\x81\xAB";
inline constexpr const char* kChevronRight = "\xEF\x81\x94";

inline const engine::Color kNavy = engine::Color::FromHex(0x1d2b53);
inline const engine::Color kNavyLight = engine::Color::FromHex(0x2e4482);
inline const engine::Color kIce = engine::Color::FromHex(0x4cc9f0);
inline const engine::Color kGreen = engine::Color::FromHex(0x5bd35b);
inline const engine::Color kGold = engine::Color::FromHex(0xffd23f);
inline const engine::Color kFire = engine::Color::FromHex(0xff7b25);
inline const engine::Color kRed = engine::Color::FromHex(0xef476f);
inline const engine::Color kInk = engine::Color::FromHex(0x111a33);

// A rounded panel with a dark outline and a soft drop shadow.
engine::Sprite Chunky(float radius);

engine::RectTransform& Rect(engine::RectTransform& parent, const char* name, engine::Vec2 size, engine::Vec2 pos,
                            engine::Vec2 anchor = {0.5f, 0.5f});
engine::Image& Box(engine::RectTransform& parent, const char* name, engine::Vec2 size, engine::Vec2 pos,
                   const engine::Sprite& sprite, engine::Color color, engine::Vec2 anchor = {0.5f, 0.5f});
// A label filling its parent, outlined in ink with a drop shadow.
engine::Text& Label(engine::RectTransform& parent, const char* name, const std::string& text, float size,
                    engine::Color color = engine::Color::White());
engine::Text& LabelAt(engine::RectTransform& parent, const char* name, const std::string& text, float size,
                      engine::Vec2 box, engine::Vec2 pos, engine::Color color = engine::Color::White());
engine::Text& Icon(engine::RectTransform& parent, const char* glyph, float size,
                   engine::Color color = engine::Color::White());
engine::Text& IconAt(engine::RectTransform& parent, const char* glyph, float size, engine::Vec2 pos,
                     engine::Color color = engine::Color::White());

// A chunky button with a label, an icon, or an icon before a label.
MultiGraphicButton& Btn(engine::RectTransform& parent, const char* name, engine::Vec2 size, engine::Vec2 pos,
                        engine::Color color, const std::string& label, const char* icon = nullptr, float textSize = 72,
                        engine::Vec2 anchor = {0.5f, 0.5f});

}  // namespace coldsnap::ui_style
