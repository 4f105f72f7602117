#pragma once
// Remembered answers to "is an object of this dynamic type a T?". Component lookups ask it for every
// behaviour they pass, many times a frame, and a dynamic_cast (or a type_info comparison, which
// compares names when the addresses differ) costs far more than a look in a small table.
//
// One table per (T, kind of test), keyed by the address of the dynamic type's type_info. Were a type
// to have two type_info objects (never in a statically linked program) it would take two entries
// with the same answer, so the table is only ever a cache of what `test` says. Main thread only,
// like everything in the scene graph.
#include <cstddef>
#include <cstdint>
#include <typeinfo>

namespace engine::detail {

struct KnownType {
  const std::type_info* type = nullptr;
  bool is = false;
};

inline constexpr std::size_t kKnownTypesSize = 64;  // a power of two; beyond it answers are not kept

template <class T, bool Exact>
inline KnownType knownTypes[kKnownTypesSize]{};

template <class T, bool Exact, class Test>
bool IsKnownAs(const std::type_info& type, Test&& test) {
  KnownType* table = knownTypes<T, Exact>;
  const auto key = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&type));
  std::size_t i = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 58) & (kKnownTypesSize - 1);
  for (std::size_t probe = 0; probe < kKnownTypesSize; ++probe, i = (i + 1) & (kKnownTypesSize - 1)) {
    KnownType& k = table[i];
    if (k.type == &type) return k.is;
    if (!k.type) {
      k.is = test();
      k.type = &type;
      return k.is;
    }
  }
  return test();
}

}  // namespace engine::detail
