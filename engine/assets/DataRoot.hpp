#pragma once
// Where the game's data (assets/resources, fonts) lives, found from the running binary so the
// binary can be moved or installed:
//   1. the setting COLDSNAP_DATA_ROOT (environment), when set;
//   2. <binary's folder>/../share/coldsnap   (an installed game: bin/coldsnap);
//   3. <binary's folder>                      (a bundle that keeps its data beside the binary);
//   4. <binary's folder>/..                   (a build folder inside the checkout: build/coldsnap).
// The first that holds assets/resources wins. The answer is worked out once and kept.
#include <string>
#include <vector>

namespace engine {

class DataRoot {
 public:
  // The folder holding "assets/resources"; the binary's folder when none is found (every load then
  // fails with a message naming the file it looked for).
  static const std::string& Get();
  // Overrides the search (tests, tools); an empty string searches again.
  static void Set(std::string root);
  // The candidates in search order for a binary in `binaryDir`, with `setting` first when set.
  static std::vector<std::string> Candidates(const std::string& binaryDir, const std::string& setting);
  // The first candidate that holds assets/resources, or "" when none does.
  static std::string Find(const std::vector<std::string>& candidates);
};

}  // namespace engine
