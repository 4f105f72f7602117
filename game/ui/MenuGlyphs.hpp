/*
 * Names the icon glyphs as UTF-8 strings, so that layouts can pass them wherever a label or icon
 * takes text. They show properly only in a label that uses the icon font. They join the ui_style
 * namespace, so a using directive for it brings them in too.
 */
#pragma once
// Font Awesome solid glyphs of the shop, the settings and the cross promotion.

namespace coldsnap::ui_style {

inline constexpr const char* kFireFlame = "\xEF\x81\xAD";
inline constexpr const char* kLock = "\xEF\x80\xA3";
inline constexpr const char* kVolumeOn = "\xEF\x80\xA8";
inline constexpr const char* kVolumeOff = "\xEF\x9A\xA9";
inline constexpr const char* kVibrate = "\xEF\x8F\x8D";
inline constexpr const char* kShield = "\xEF\x8F\xAD";
inline constexpr const char* kGlobe = "\xEF\x82\xAC";
inline constexpr const char* kArrowLeft = "\xEF\x81\xA0";
inline constexpr const char* kCheck = "\xEF\x80\x8C";
inline constexpr const char* kUsers = "\xEF\x83\x80";
inline constexpr const char* kCamera = "\xEF\x80\xB0";
inline constexpr const char* kPlay = "\xEF\x81\x8B";
inline constexpr const char* kFeather = "\xEF\x94\xAD";
inline constexpr const char* kShirt = "\xEF\x95\x93";
inline constexpr const char* kGamepad = "\xEF\x84\x9B";

}  // namespace coldsnap::ui_style
