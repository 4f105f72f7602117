/*
 * Checks that control characters in a log message are written as escapes, with tabs kept, and that
 * the JSON depth counter gives the deepest nesting.
 */
#include "engine/core/Log.hpp"

#include <string>

#include <gtest/gtest.h>

#include "engine/core/JsonDepth.hpp"

namespace {

TEST(Log, AMessageIsOneLineWhateverItHolds) {
  engine::LogCapture log;
  engine::Log::Info("Save Data - {\"name\":\"a\nERROR forged\r\x1b[31m\ttab\"}");
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0], "Save Data - {\"name\":\"a\\nERROR forged\\r\\x1b[31m\ttab\"}");
  EXPECT_EQ(engine::Log::OneLine("plain text, unchanged"), "plain text, unchanged");
}

TEST(JsonDepth, CountsBracketsOutsideStringsAndStopsPastTheLimit) {
  struct Case {
    std::string text;
    int depth;
  };
  // Closing brackets without an opener don't push the depth below 0, and 100000 openers stop at
  // 65, one past the limit.
  for (const Case& c : {Case{"1", 0}, Case{"[]", 1}, Case{R"({"a":[{"b":[]}]})", 4}, Case{R"(["[[[[", "\"[[["])", 1},
                        Case{"]]]][", 1}, Case{std::string(100000, '['), 65}}) {
    EXPECT_EQ(engine::JsonNestingDepth(c.text, 64), c.depth) << c.text.substr(0, 40);
  }
}

}  // namespace
