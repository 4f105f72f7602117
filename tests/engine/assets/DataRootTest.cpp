/*
 * Checks how the folder holding the game's data is located. Candidates turns the executable's
 * folder and an optional setting into an ordered list of paths, and Find picks the first that
 * contains assets/resources.
 */
#include "engine/assets/DataRoot.hpp"

#include <gtest/gtest.h>

#include <filesystem>

namespace {
namespace fs = std::filesystem;

TEST(DataRoot, TheSettingComesFirstThenTheInstalledBundleAndBuildLayouts) {
  EXPECT_EQ(engine::DataRoot::Candidates("/opt/cs/bin", ""),
            (std::vector<std::string>{"/opt/cs/share/coldsnap", "/opt/cs/bin", "/opt/cs"}));
  // Trailing slashes are dropped from both inputs, and the setting goes ahead of the derived
  // paths.
  EXPECT_EQ(engine::DataRoot::Candidates("/src/build/", "/data/"),
            (std::vector<std::string>{"/data", "/src/share/coldsnap", "/src/build", "/src"}));
}

TEST(DataRoot, TheFirstCandidateHoldingResourcesWins) {
  const fs::path tmp = fs::temp_directory_path() / "coldsnap-dataroot-test";
  // Clears what an aborted earlier run may have left behind.
  fs::remove_all(tmp);
  fs::create_directories(tmp / "a");  // no assets/resources: skipped
  fs::create_directories(tmp / "b" / "assets" / "resources");
  fs::create_directories(tmp / "c" / "assets" / "resources");
  const std::string a = (tmp / "a").string(), b = (tmp / "b").string(), c = (tmp / "c").string();
  EXPECT_EQ(engine::DataRoot::Find({a, b, c}), b);
  // With no usable candidate the result is an empty string, not an error.
  EXPECT_EQ(engine::DataRoot::Find({a}), "");
  EXPECT_EQ(engine::DataRoot::Find({}), "");
  fs::remove_all(tmp);
}

TEST(DataRoot, ATestBinaryInTheBuildFolderFindsTheCheckout) {
  EXPECT_TRUE(fs::is_directory(fs::path(engine::DataRoot::Get()) / "assets" / "resources")) << engine::DataRoot::Get();
}

}  // namespace
