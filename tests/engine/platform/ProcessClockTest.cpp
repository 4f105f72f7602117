// The time since the process started, which the window logs for its first frame.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/platform/ProcessClock.hpp"

TEST(ProcessClock, CountsFromTheProcessStartAndGrows) {
  const double a = engine::MsSinceProcessStart();
#if defined(__linux__)
  ASSERT_GT(a, 0);
  EXPECT_LT(a, 24 * 3600e3) << "a test process is not a day old";
  std::this_thread::sleep_for(std::chrono::milliseconds(40));
  const double b = engine::MsSinceProcessStart();
  EXPECT_GE(b - a, 30);
  EXPECT_LT(b - a, 5000);
#else
  (void)a;
#endif
}
