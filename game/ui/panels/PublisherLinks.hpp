#pragma once
// The publisher's pages the settings panel links to, read from the settings file
// "assets/resources/PublisherLinks.json" (so the addresses can change without a build):
//   {"Web": "https://...", "Facebook": "https://...", "Instagram": "...", "Youtube": "...", "Twitter": "..."}
// A missing or malformed file is reported by the asset store with the file and the field; an
// address that is not a plain http(s) one is reported by `Check` and its button is hidden.
#include <string>
#include <vector>

#include "engine/assets/Reflect.hpp"

namespace coldsnap {

struct PublisherLinks {
  static constexpr const char* kPath = "PublisherLinks";

  std::string Web, Facebook, Instagram, Youtube, Twitter;

  // Clears every address the platform's opener would refuse and returns one message per cleared
  // field ("assets/resources/PublisherLinks.json: /Twitter: ..."); empty fields are left alone.
  std::vector<std::string> Check();

  static void Describe(engine::TypeBuilder<PublisherLinks>& type);
};

}  // namespace coldsnap
