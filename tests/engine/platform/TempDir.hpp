/*
 * Gives tests a scoped directory on the real file system, and reads and writes whole files in
 * binary mode so that bytes pass through unchanged.
 */
#pragma once
// A fresh directory under the test temp dir, removed with everything in it when the test ends.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

namespace enginetest {

class TempDir {
 public:
  TempDir() {
    std::string tmpl = testing::TempDir() + "coldsnap-XXXXXX";
    // mkdtemp overwrites the X's in tmpl's own buffer, so tmpl then holds the real name.
    char* made = ::mkdtemp(tmpl.data());
    if (!made) ADD_FAILURE() << "mkdtemp failed for " << tmpl;
    path_ = tmpl;
  }
  ~TempDir() {
    std::error_code ec;
    // The error_code overload reports file system errors through ec; throwing from a destructor
    // would end the test program.
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& Path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

inline std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

}  // namespace enginetest
