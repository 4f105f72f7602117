// The GL driver loaded ahead on a worker: where it is looked for, and that a load, a failed load and
// a second start all end with the worker joined.
#include <dlfcn.h>
#include <stdlib.h>

#include <fstream>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/GlDriverPreload.hpp"
#include "tests/engine/platform/TempDir.hpp"

namespace {

// Sets LIBGL_DRIVERS_PATH for one scope, then puts back what was there.
class DriversPath {
 public:
  explicit DriversPath(const std::string& value) {
    if (const char* old = ::getenv("LIBGL_DRIVERS_PATH")) old_ = old;
    ::setenv("LIBGL_DRIVERS_PATH", value.c_str(), 1);
  }
  ~DriversPath() {
    if (old_) ::setenv("LIBGL_DRIVERS_PATH", old_->c_str(), 1);
    else ::unsetenv("LIBGL_DRIVERS_PATH");
  }

 private:
  std::optional<std::string> old_;
};

}  // namespace

TEST(GlDriverPreload, LooksInMesasDriverPathFirstAndOnlyThere) {
  enginetest::TempDir with, without;
  std::ofstream(with / "swrast_dri.so") << "not a library";
  const std::string driver = with / "swrast_dri.so";
  struct Case {
    std::string path;
    std::string expected;
  } cases[] = {
      {with.Path(), driver},
      {without.Path() + ":" + with.Path(), driver},
      {"::" + with.Path() + ":", driver},
      {without.Path(), ""},  // Mesa looks nowhere else either
      {"/no/such/dir", ""},
  };
  for (const Case& c : cases) {
    DriversPath env(c.path);
    EXPECT_EQ(engine::gl_driver::DriverPath(), c.expected) << "LIBGL_DRIVERS_PATH=" << c.path;
  }
}

TEST(GlDriverPreload, AFileThatIsNoLibraryIsOnlyLogged) {
  enginetest::TempDir dir;
  std::ofstream(dir / "swrast_dri.so") << "not a library";
  DriversPath env(dir.Path());
  engine::gl_driver::StartPreload();
  engine::gl_driver::FinishPreload();
  engine::gl_driver::FinishPreload();  // nothing left to wait for
}

TEST(GlDriverPreload, TheSystemDriverIsLoadedWhenTheWorkerIsJoined) {
  const std::string path = engine::gl_driver::DriverPath();
  if (path.empty()) GTEST_SKIP() << "no Mesa driver on this system";
  engine::gl_driver::StartPreload();
  engine::gl_driver::StartPreload();  // a second start while the first runs changes nothing
  engine::gl_driver::FinishPreload();
  void* loaded = ::dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
  EXPECT_NE(loaded, nullptr) << path << " is not loaded after the worker ended";
  if (loaded) ::dlclose(loaded);
}
