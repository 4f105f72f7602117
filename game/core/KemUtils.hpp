#pragma once
// Small stateless helpers: tagged log lines, random picks from lists, transform component setters,
// the level-id utility and the on-screen keyboard height.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/platform/Preferences.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/ui/Graphic.hpp"

namespace coldsnap {

struct KemUtils {
  // Writes "<class name of `type`> => <message>", with `obj` (may be null) as the line's context.
  template <class T>
  static void Log(const T& type, std::string_view message, const engine::GameObject* obj = nullptr) {
    LogNamed(ClassName(typeid(type)), message, obj);
  }
  static void LogNamed(std::string_view className, std::string_view message, const engine::GameObject* obj = nullptr);
  // "coldsnap::CrossPromoController" -> "CrossPromoController".
  static std::string ClassName(const std::type_info& type);

  // A uniformly random element. An empty list is a caller's mistake: it is logged and answers T{}.
  template <class T> static T RandomElement(const std::vector<T>& list) {
    if (list.empty()) {
      engine::Log::Error("KemUtils => RandomElement on an empty list");
      return T{};
    }
    return list[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
  }
  // Picks as RandomElement, removes the first element equal to the pick, returns the pick.
  template <class T> static T RandomRemoveElement(std::vector<T>& list) {
    if (list.empty()) {
      engine::Log::Error("KemUtils => RandomRemoveElement on an empty list");
      return T{};
    }
    T pick = RandomElement(list);
    list.erase(std::find(list.begin(), list.end(), pick));
    return pick;
  }

  // Sets the alpha of a graphic's colour, keeping red, green and blue.
  static void Fade(engine::Graphic& graphics, float value);

  // The id under "level_id", 1 when absent.
  static std::int32_t GetLevelId(const engine::Preferences& preferences);
  static void SetLevelId(engine::Preferences& preferences, std::int32_t levelId);
  // Decimal text of levelId × 1000 + 1.
  static std::string ConvertLevelId(std::int32_t levelId);

  static void SetPositionX(engine::Transform& transform, float value);
  static void SetPositionY(engine::Transform& transform, float value);
  static void SetPositionZ(engine::Transform& transform, float value);
  static void SetLocalPositionX(engine::Transform& transform, float value);
  static void SetLocalPositionY(engine::Transform& transform, float value);
  static void SetLocalPositionZ(engine::Transform& transform, float value);
  static void SetEulerX(engine::Transform& transform, float value);
  static void SetEulerY(engine::Transform& transform, float value);
  static void SetEulerZ(engine::Transform& transform, float value);
  static void SetLocalEulerX(engine::Transform& transform, float value);
  static void SetLocalEulerY(engine::Transform& transform, float value);
  static void SetLocalEulerZ(engine::Transform& transform, float value);

  // Height of the on-screen keyboard in pixels. Only phones have one; everywhere else it is 0.
  static std::int32_t GetKeyboardHeight(bool includeInput);
  // GetKeyboardHeight over the display height, clamped to [0, 1]; 0 for a display of no height.
  static float GetKeyboardHeightRatio(bool includeInput, int displayHeight);
};

}  // namespace coldsnap
