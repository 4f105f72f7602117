#pragma once
// Data asset classifying one enemy skin: its body shape and which outfit it is.
// Files: "Skins/<name>" ({"skinClass": 0..2, "skinType": 0..14}).
#include <cstdint>

namespace engine {
template <class T> class TypeBuilder;
}

namespace coldsnap {

enum class SkinClassEnum : std::int32_t { Fat = 0, Medium = 1, Skinny = 2 };

enum class SkinEnum : std::int32_t {
  tovinRus8 = 0,
  tovinUsa2 = 1,
  tovinUsa8 = 2,
  tovinChi2 = 3,
  tovinChi3 = 4,
  tovinRus1 = 5,
  tovinChi4 = 6,
  tovinChi10 = 7,
  tovinRus5 = 8,
  tovinRus2 = 9,
  tovinUsa1 = 10,
  tovinJap8 = 11,
  tovinUk8 = 12,
  tovinJap2 = 13,
  tovinChi6 = 14,
};
inline constexpr int kSkinCount = 15;

struct SkinType_SO {
  SkinClassEnum skinClass = SkinClassEnum::Fat;
  SkinEnum skinType = SkinEnum::tovinRus8;
  static void Describe(engine::TypeBuilder<SkinType_SO>& type);
};

}  // namespace coldsnap
