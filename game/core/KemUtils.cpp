/*
 * Small stateless helpers for logging, type names, UI alpha, the stored level id and single-axis
 * transform changes. The axis setters all go through four templates that read a whole vector,
 * replace one component and write it back.
 */
#include "game/core/KemUtils.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include <fmt/format.h>

#include "engine/core/Math.hpp"

namespace coldsnap {

// A null object logs with an empty object name.
void KemUtils::LogNamed(std::string_view className, std::string_view message, const engine::GameObject* obj) {
  engine::Log::Write(engine::LogLevel::Info, obj ? std::string_view(obj->Name()) : std::string_view(),
                     fmt::format("{} => {}", className, message));
}

// Turns a type into its bare class name; if demangling fails, the raw name from type_info is used
// instead.
std::string KemUtils::ClassName(const std::type_info& type) {
  int status = 0;
  // __cxa_demangle allocates its result with malloc, hence std::free as the deleter.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                   std::free);
  std::string name = status == 0 && demangled ? demangled.get() : type.name();
  // Template arguments go before the namespace. For a::Pool<b::Item> this leaves a::Pool, then
  // Pool; the other order would find the "::" inside the brackets and leave "Item>".
  if (auto lt = name.find('<'); lt != std::string::npos) name.resize(lt);
  if (auto colon = name.rfind("::"); colon != std::string::npos) name.erase(0, colon + 2);
  return name;
}

// Replaces only the alpha; red, green and blue keep their current values.
void KemUtils::Fade(engine::Graphic& graphics, float value) {
  engine::Color color = graphics.GetColor();
  color.a = value;
  graphics.SetColor(color);
}

// Gives 1 until an id has been stored, and does not write that default back.
std::int32_t KemUtils::GetLevelId(const engine::Preferences& preferences) {
  return preferences.HasKey("level_id") ? preferences.GetInt("level_id") : 1;
}

void KemUtils::SetLevelId(engine::Preferences& preferences, std::int32_t levelId) {
  preferences.SetInt("level_id", levelId);
}

// Level 7 becomes "7001". The 64-bit product holds for ids whose thousandfold would overflow 32
// bits.
std::string KemUtils::ConvertLevelId(std::int32_t levelId) {
  return std::to_string(static_cast<std::int64_t>(levelId) * 1000 + 1);
}

namespace {
// Axis is 0, 1 or 2 for x, y or z, fixed at compile time by the wrappers below.
template <int Axis> void SetWorld(engine::Transform& t, float v) {
  engine::Vec3 p = t.Position();
  p[Axis] = v;
  t.SetPosition(p);
}
template <int Axis> void SetLocal(engine::Transform& t, float v) {
  engine::Vec3 p = t.LocalPosition();
  p[Axis] = v;
  t.SetLocalPosition(p);
}
template <int Axis> void SetEuler(engine::Transform& t, float v) {
  engine::Vec3 e = t.EulerAngles();
  e[Axis] = v;
  t.SetEulerAngles(e);
}
template <int Axis> void SetLocalEuler(engine::Transform& t, float v) {
  engine::Vec3 e = t.LocalEulerAngles();
  e[Axis] = v;
  t.SetLocalEulerAngles(e);
}
}  // namespace

void KemUtils::SetPositionX(engine::Transform& t, float v) { SetWorld<0>(t, v); }
void KemUtils::SetPositionY(engine::Transform& t, float v) { SetWorld<1>(t, v); }
void KemUtils::SetPositionZ(engine::Transform& t, float v) { SetWorld<2>(t, v); }
void KemUtils::SetLocalPositionX(engine::Transform& t, float v) { SetLocal<0>(t, v); }
void KemUtils::SetLocalPositionY(engine::Transform& t, float v) { SetLocal<1>(t, v); }
void KemUtils::SetLocalPositionZ(engine::Transform& t, float v) { SetLocal<2>(t, v); }
void KemUtils::SetEulerX(engine::Transform& t, float v) { SetEuler<0>(t, v); }
void KemUtils::SetEulerY(engine::Transform& t, float v) { SetEuler<1>(t, v); }
void KemUtils::SetEulerZ(engine::Transform& t, float v) { SetEuler<2>(t, v); }
void KemUtils::SetLocalEulerX(engine::Transform& t, float v) { SetLocalEuler<0>(t, v); }
void KemUtils::SetLocalEulerY(engine::Transform& t, float v) { SetLocalEuler<1>(t, v); }
void KemUtils::SetLocalEulerZ(engine::Transform& t, float v) { SetLocalEuler<2>(t, v); }

std::int32_t KemUtils::GetKeyboardHeight(bool /*includeInput*/) { return 0; }

// A display height of zero or less returns 0 before the division; the clamp keeps the ratio within
// 0 and 1.
float KemUtils::GetKeyboardHeightRatio(bool includeInput, int displayHeight) {
  if (displayHeight <= 0) return 0;
  return engine::Clamp01(static_cast<float>(GetKeyboardHeight(includeInput)) / static_cast<float>(displayHeight));
}

}  // namespace coldsnap
