/*
 * Converts JSON values into engine types, checking kind and range before anything is stored. Each
 * parser takes the value, the load context and the value's place in the document, and returns
 * either the converted value or an error naming that place. ParseFields ties them to described
 * types: it looks up each key's FieldInfo, runs that field's parser and collects the resulting
 * appliers, which the caller runs later on a real object.
 */
#include "engine/assets/FieldCodec.hpp"

#include <charconv>
#include <limits>

#include "engine/assets/TypeRegistry.hpp"
#include "engine/core/TypeName.hpp"

namespace engine {

using nlohmann::json;

// Prefers the name a type was registered under, and falls back to one derived from the C++ type.
std::string TypeNameForMessages(const std::type_info& type) {
  if (const TypeInfo* info = TypeRegistry::Instance().FindByType(type)) return info->name;
  return TypeNameOf(type);
}

Result<bool> ParseBool(const json& v, LoadContext& ctx, const std::string& where) {
  if (!v.is_boolean()) return ctx.Error(where, std::string("expected true or false, got ") + JsonKindName(v));
  return v.get<bool>();
}

Result<int> ParseInt(const json& v, LoadContext& ctx, const std::string& where) {
  // Unsigned goes first because the library's is_number_integer is also true for unsigned values,
  // and a very large one would not fit the int64 read below. So 3000000000 is refused here as out
  // of range, while -5 goes on to the signed branch.
  if (v.is_number_unsigned()) {
    const auto u = v.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
      return ctx.Error(where, "integer out of range");
    return static_cast<int>(u);
  }
  if (v.is_number_integer()) {
    const auto i = v.get<std::int64_t>();
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
      return ctx.Error(where, "integer out of range");
    return static_cast<int>(i);
  }
  if (v.is_number_float()) {
    const double d = v.get<double>();
    // 3.0 is accepted; 3.5 is a mistake in the file.
    if (std::isfinite(d) && d == std::floor(d) && d >= std::numeric_limits<int>::min() &&
        d <= std::numeric_limits<int>::max())
      return static_cast<int>(d);
    return ctx.Error(where, "expected an integer, got a fractional number");
  }
  return ctx.Error(where, std::string("expected an integer, got ") + JsonKindName(v));
}

Result<unsigned> ParseUnsigned(const json& v, LoadContext& ctx, const std::string& where) {
  if (v.is_number_unsigned()) {
    const auto u = v.get<std::uint64_t>();
    if (u > std::numeric_limits<unsigned>::max()) return ctx.Error(where, "integer out of range");
    return static_cast<unsigned>(u);
  }
  // Reached by negative integers such as -1, since the others were handled above. Unlike ParseInt,
  // this parser does not accept 3.0.
  if (v.is_number_integer()) return ctx.Error(where, "expected a non-negative integer");
  return ctx.Error(where, std::string("expected a non-negative integer, got ") + JsonKindName(v));
}

Result<float> ParseFloat(const json& v, LoadContext& ctx, const std::string& where) {
  if (!v.is_number()) return ctx.Error(where, std::string("expected a number, got ") + JsonKindName(v));
  const double d = v.get<double>();
  // The range is tested while the value is still a double, because converting one too large for
  // float is undefined. 1e39 is refused, as the largest float is about 3.4e38.
  if (!std::isfinite(d) || std::abs(d) > static_cast<double>(std::numeric_limits<float>::max()))
    return ctx.Error(where, "number out of range");
  return static_cast<float>(d);
}

Result<std::string> ParseString(const json& v, LoadContext& ctx, const std::string& where) {
  if (!v.is_string()) return ctx.Error(where, std::string("expected a string, got ") + JsonKindName(v));
  return v.get<std::string>();
}

namespace {
// Reads an array of exactly N numbers, with what describing the expected shape in the message. A
// bad element is reported at its own index, not at the array as a whole.
template <int N>
Result<std::array<float, N>> ParseFloats(const json& v, LoadContext& ctx, const std::string& where, const char* what) {
  if (!v.is_array() || v.size() != N)
    return ctx.Error(where, std::string("expected ") + what + ", got " +
                                (v.is_array() ? "an array of " + std::to_string(v.size()) : std::string(JsonKindName(v))));
  std::array<float, N> out{};
  for (int i = 0; i < N; ++i) {
    auto f = ParseFloat(v[static_cast<std::size_t>(i)], ctx, PointerAppend(where, static_cast<std::size_t>(i)));
    if (!f) return Failure{f.Error()};
    out[static_cast<std::size_t>(i)] = *f;
  }
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

Result<Vec2> ParseVec2(const json& v, LoadContext& ctx, const std::string& where) {
  auto a = ParseFloats<2>(v, ctx, where, "[x, y]");
  if (!a) return Failure{a.Error()};
  return Vec2((*a)[0], (*a)[1]);
}

Result<Vec3> ParseVec3(const json& v, LoadContext& ctx, const std::string& where) {
  auto a = ParseFloats<3>(v, ctx, where, "[x, y, z]");
  if (!a) return Failure{a.Error()};
  return Vec3((*a)[0], (*a)[1], (*a)[2]);
}

// Accepts a hex string or an array of three or four numbers. Array numbers are used as given,
// without clamping to 0..1, while hex pairs are divided by 255.
Result<Color> ParseColor(const json& v, LoadContext& ctx, const std::string& where) {
  if (v.is_string()) {
    const std::string& s = v.get_ref<const std::string&>();
    if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
      float c[4] = {1, 1, 1, 1};
      bool ok = true;
      // i starts after the '#' and moves two digits at a time while k counts channels. "#FF8000"
      // gives 1, 128 / 255 = about 0.502, and 0, with alpha left at its initial 1. The accepted
      // lengths, 7 and 9, are odd, so s[i + 1] stays inside the string.
      for (std::size_t i = 1, k = 0; i < s.size(); i += 2, ++k) {
        const int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
        if (hi < 0 || lo < 0) ok = false;
        else c[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
      }
      if (ok) return Color(c[0], c[1], c[2], c[3]);
    }
    return ctx.Error(where, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
  }
  if (v.is_array() && v.size() == 3) {
    auto a = ParseFloats<3>(v, ctx, where, "[r, g, b]");
    if (!a) return Failure{a.Error()};
    return Color((*a)[0], (*a)[1], (*a)[2]);
  }
  // Anything that is neither a string nor a three-element array ends up here, so the error for a
  // wrong kind or length asks for four numbers.
  auto a = ParseFloats<4>(v, ctx, where, "[r, g, b, a]");
  if (!a) return Failure{a.Error()};
  return Color((*a)[0], (*a)[1], (*a)[2], (*a)[3]);
}

Result<LoadContext::ParsedRef> ParseObjectRef(const json& v, LoadContext& ctx, const std::string& where) {
  // Tested before null, so even a null reference is refused outside a template or scene. Inside
  // one, null gives an empty reference.
  if (!ctx.InTemplate()) return ctx.Error(where, "object references are only allowed inside a template or scene");
  if (v.is_null()) return LoadContext::ParsedRef{};
  if (!v.is_string())
    return ctx.Error(where, std::string("expected an object path such as \"Body/Head\", got ") + JsonKindName(v));
  return ctx.FindObject(v.get_ref<const std::string&>(), where);
}

Result<std::string> ParseResourcePath(const json& v, LoadContext& ctx, const std::string& where) {
  if (!v.is_string())
    return ctx.Error(where, std::string("expected a resource path, got ") + JsonKindName(v));
  const std::string& p = v.get_ref<const std::string&>();
  if (!IsValidResourcePath(p)) return ctx.Error(where, "invalid resource path '" + p + "'");
  return p;
}

bool IsValidResourcePath(std::string_view p) {
  // Resource paths stay inside the resource folder: relative, no empty, "." or ".." parts.
  if (p.empty() || p.find('\\') != std::string_view::npos || p.find('\0') != std::string_view::npos) return false;
  std::size_t start = 0;
  // The <= lets a trailing slash be seen: in "Enemies/" the last round starts at 8, the string's
  // size, and finds an empty part. "Enemies/Grunt" yields two good parts, after which start is 14,
  // past its size of 13, and the loop ends.
  while (start <= p.size()) {
    const std::size_t slash = std::min(p.find('/', start), p.size());
    const std::string_view part = p.substr(start, slash - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = slash + 1;
  }
  return true;
}

// Writes to no object itself: the first unknown key or bad value discards all appliers gathered so
// far, so the caller gets a full list or an error. A field missing from the JSON gets no applier
// and keeps the value the object already has. The library's default object type sorts its keys, so
// appliers come in key order, not in the order of the file.
Result<std::vector<Applier>> ParseFields(const json& v, const TypeInfo& type, LoadContext& ctx,
                                         const std::string& where) {
  if (!v.is_object()) return ctx.Error(where, std::string("expected an object of fields, got ") + JsonKindName(v));
  std::vector<Applier> out;
  out.reserve(v.size());
  for (auto it = v.begin(); it != v.end(); ++it) {
    const std::string at = PointerAppend(where, it.key());
    const FieldInfo* f = type.FindField(it.key());
    if (!f) return ctx.Error(at, type.name + " has no field '" + it.key() + "'");
    auto a = f->parse(it.value(), ctx, at);
    if (!a) return Failure{a.Error()};
    out.push_back(std::move(*a));
  }
  return out;
}

}  // namespace engine
