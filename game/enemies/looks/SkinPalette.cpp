#include "game/enemies/looks/SkinPalette.hpp"

#include <array>

namespace coldsnap {

namespace {
engine::Color Hex(unsigned rgb) { return engine::Color::FromHex(rgb); }

std::array<SkinPalette, kSkinCount> MakeAll() {
  const engine::Color light = Hex(0xF2C29B), tan = Hex(0xD9A066), brown = Hex(0x9C6B43), pale = Hex(0xF7D7BE);
  const engine::Color black = Hex(0x222222), shoe = Hex(0x3A2A20), white = Hex(0xF4F4F4);
  std::array<SkinPalette, kSkinCount> p{};
  // Index = SkinEnum value. Bright outfits read at a distance against concrete and sky.
  p[0] = {light, Hex(0x6B4A2B), Hex(0x2456C8), white, Hex(0x1D3E8F), white, Headwear::Beanie, Hex(0x5A5A5A), true, true};      // tovinRus8: tracksuit
  p[1] = {tan, Hex(0x3B2616), Hex(0xD8342C), Hex(0x7A1A14), Hex(0x3F6CB5), shoe, Headwear::Cap, Hex(0xD8342C), false};           // tovinUsa2: red tee, jeans
  p[2] = {pale, Hex(0x8C5A2C), white, Hex(0xCFCFCF), Hex(0x5E7A3A), black, Headwear::Bald, {}, false};                             // tovinUsa8: vest, camo
  p[3] = {tan, black, Hex(0xF2C230), Hex(0xB8860B), black, black, Headwear::Hair, {}, true};                                       // tovinChi2: yellow jacket
  p[4] = {tan, black, Hex(0xF07A1A), Hex(0xA54D08), Hex(0x6B4A2B), shoe, Headwear::Bald, {}, false};                              // tovinChi3: orange shirt
  p[5] = {pale, Hex(0xE8C46A), Hex(0x3A2B24), Hex(0x5C4033), Hex(0x6F6F6F), black, Headwear::Hair, {}, true};                      // tovinRus1: leather jacket
  p[6] = {tan, black, Hex(0x3DAE4A), Hex(0x1F6E2A), Hex(0x2C3A5A), white, Headwear::Headband, Hex(0xE02828), true};                // tovinChi4: green hoodie
  p[7] = {tan, black, Hex(0x7B3FB8), Hex(0xF2D04A), black, black, Headwear::Hair, {}, true};                                       // tovinChi10: purple suit
  p[8] = {light, Hex(0x4A3020), white, Hex(0x1B2F6B), black, black, Headwear::Beanie, Hex(0x1B2F6B), false, true};                 // tovinRus5: striped vest
  p[9] = {pale, Hex(0xC8562A), Hex(0x8A8A92), Hex(0x5A5A62), Hex(0x1E8C8C), white, Headwear::Hair, {}, true};                      // tovinRus2: grey hoodie
  p[10] = {brown, black, Hex(0x6FA8DC), Hex(0x2F5F8F), Hex(0x6FA8DC), shoe, Headwear::Cap, Hex(0xF2A03D), true};                   // tovinUsa1: overalls
  p[11] = {light, black, white, Hex(0xD02030), Hex(0xD02030), black, Headwear::Headband, Hex(0xF4F4F4), true};                     // tovinJap8: white gi
  p[12] = {pale, Hex(0xB5651D), Hex(0xF29CC2), Hex(0xC25A8A), Hex(0x8B6B3E), shoe, Headwear::FlatCap, Hex(0x6E5A3A), false};       // tovinUk8: pink shirt
  p[13] = {light, black, Hex(0x1E1E22), white, Hex(0x1E1E22), black, Headwear::Hair, {}, true, false, true};                       // tovinJap2: black suit
  p[14] = {tan, black, Hex(0x9BD435), Hex(0x5E8A12), Hex(0x22305A), white, Headwear::Cap, Hex(0x22305A), false};                   // tovinChi6: lime shirt
  return p;
}
}  // namespace

const SkinPalette& SkinPalette::For(SkinEnum skin) {
  static const auto all = MakeAll();
  const int i = static_cast<int>(skin);
  return all[static_cast<std::size_t>(i >= 0 && i < kSkinCount ? i : 0)];
}

}  // namespace coldsnap
