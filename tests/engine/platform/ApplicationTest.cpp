/*
 * Covers what the application object does outside the frame loop: opening web addresses, ending
 * the run with an exit code, and finding and creating the data directory. An address is checked
 * first, then either handed to an opener or, when headless, only logged and recorded. Most tests
 * replace the opener with a lambda, and the last one lets the real one start a script placed on
 * PATH. The data directory is tested in two steps, a static function that picks the path and
 * another that creates it.
 */
#include "engine/platform/Application.hpp"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "engine/runtime/Runtime.hpp"
#include "tests/engine/platform/TempDir.hpp"

using engine::Application;

// The scheme may be in any case but must be followed by // and a host that is not empty. A port,
// once its colon is written, needs digits up to 65535, and a percent sign needs two hex digits
// after it. Spaces, line breaks, quotes and pipes are refused wherever they stand, even at the
// front.
TEST(Application, OnlyHttpAddressesAreOpenable) {
  const struct {
    const char* url;
    bool ok;
  } cases[] = {
      {"http://example.com", true},
      {"https://play.google.com/store/apps/details?id=com.halvex.coldsnap&hl=en", true},
      {"HTTPS://EXAMPLE.COM/Path", true},
      {"https://example.com:8443/a%20b#top", true},
      {"https://user@example.com/", true},
      {"http://[::1]:8080/", true},
      {"", false},
      {"http://", false},
      {"https://", false},
      {"http:///etc/passwd", false},
      {"https://:443/", false},
      {"https://example.com:/", false},
      {"https://example.com:80a/", false},
      {"https://example.com:65536/", false},
      {"https://example.com:65535/", true},
      {"http:example.com", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://example.com/file", false},
      {"mailto:someone@example.com", false},
      {"example.com; rm -rf ~", false},
      {"$(reboot)", false},
      {"`reboot`", false},
      {"https://example.com/a b", false},
      {" https://example.com", false},
      {"https://example.com/\nfile:///etc/passwd", false},
      {"https://example.com/\"quoted\"", false},
      {"https://example.com/|cat", false},
      {"https://example.com/%zz", false},
      {"https://example.com/%4", false},
      {"-https://example.com", false},
  };
  for (const auto& c : cases) EXPECT_EQ(Application::IsOpenableUrl(c.url), c.ok) << c.url;
  // Every character here is allowed, so only the total length of 3020 can be the reason to refuse
  // it.
  EXPECT_FALSE(Application::IsOpenableUrl("https://example.com/" + std::string(3000, 'a')));
  // The length is given because the string would otherwise end at the zero byte: 8 for the scheme,
  // 3 for "exa", 1 for the zero and 8 for the rest make 20.
  EXPECT_FALSE(Application::IsOpenableUrl(std::string("https://exa\0mple.com", 20)));
}

TEST(Application, UrlGoesToTheOpenerAsOneArgument) {
  engine::Runtime runtime;
  Application app(runtime, /*headless=*/false);
  std::vector<std::vector<std::string>> calls;
  app.SetOpener([&](const std::vector<std::string>& argv) {
    calls.push_back(argv);
    return true;
  });
  // The characters $ ( ) ; and & mean something to a shell but are legal in an address, so they
  // must arrive unchanged in a single argument.
  const std::string url = "https://example.com/?q=a&b=$(x);y";
  EXPECT_TRUE(app.OpenUrl(url));
  // Refused before the opener is asked, which is why only one call and one opened address are
  // counted below.
  EXPECT_FALSE(app.OpenUrl("file:///etc/passwd"));
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0], (std::vector<std::string>{"xdg-open", url}));
  EXPECT_EQ(app.OpenedUrls(), std::vector<std::string>{url});

  // An opener that cannot start is reported as a failure.
  app.SetOpener([](const std::vector<std::string>&) { return false; });
  engine::LogCapture log;
  EXPECT_FALSE(app.OpenUrl("https://example.com/"));
  EXPECT_TRUE(log.Contains("could not start"));
}

TEST(Application, HeadlessOnlyLogsAndRecordsTheRequest) {
  engine::Runtime runtime;
  Application app(runtime, /*headless=*/true);
  bool opened = false;
  // Sets the flag and returns true in one expression; the flag must stay false.
  app.SetOpener([&](const std::vector<std::string>&) { return opened = true; });
  engine::LogCapture log;
  // Headless still reports success for a good address, and a bad one is refused just as with a
  // window.
  EXPECT_TRUE(app.OpenUrl("https://example.com/shop"));
  EXPECT_FALSE(app.OpenUrl("javascript:alert(1)"));
  EXPECT_FALSE(opened);
  EXPECT_EQ(app.OpenedUrls(), std::vector<std::string>{"https://example.com/shop"});
  EXPECT_TRUE(log.Contains("open URL https://example.com/shop (headless: not opened)"));
  EXPECT_TRUE(log.Contains("refused to open 'javascript:alert(1)'"));
}

TEST(Application, QuitEndsTheRun) {
  engine::Runtime runtime;
  Application app(runtime, true);
  EXPECT_FALSE(runtime.QuitRequested());
  app.Quit();
  EXPECT_TRUE(runtime.QuitRequested());
  EXPECT_EQ(app.ExitCode(), 0);
  app.Quit(3);
  app.Quit();  // a later plain quit keeps the failure
  EXPECT_EQ(app.ExitCode(), 3);
}

// The flag wins and is used as it stands, while XDG and home paths get coldsnap added. An XDG
// value that is empty or relative counts as unset. With neither variable the result is relative to
// the working directory. A nullptr stands for a variable that is not set.
TEST(Application, DataDirResolution) {
  const struct {
    const char* flag;
    const char* xdg;
    const char* home;
    const char* expected;
  } cases[] = {
      {"/srv/data", "/xdg", "/home/p", "/srv/data"},
      {"", "/xdg", "/home/p", "/xdg/coldsnap"},
      {"", nullptr, "/home/p", "/home/p/.local/share/coldsnap"},
      {"", "", "/home/p", "/home/p/.local/share/coldsnap"},
      {"", "relative/xdg", "/home/p", "/home/p/.local/share/coldsnap"},
      {"", nullptr, nullptr, ".local/share/coldsnap"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Application::ResolveDataDir(c.flag, c.xdg, c.home), c.expected)
        << c.flag << " | " << (c.xdg ? c.xdg : "(unset)") << " | " << (c.home ? c.home : "(unset)");
}

TEST(Application, PrepareDataDirCreatesItOrSaysWhyNot) {
  enginetest::TempDir dir;
  std::string error;
  EXPECT_TRUE(Application::PrepareDataDir(dir / "a/b/coldsnap", error)) << error;
  EXPECT_TRUE(std::filesystem::is_directory(dir / "a/b/coldsnap"));
  EXPECT_TRUE(Application::PrepareDataDir(dir / "a/b/coldsnap", error)) << "an existing directory is fine";

  // A plain file blocks the path in two ways: as the directory itself, and as a parent of it.
  enginetest::WriteText(dir / "file", "");
  EXPECT_FALSE(Application::PrepareDataDir(dir / "file", error));
  EXPECT_NE(error.find(dir / "file"), std::string::npos) << error;
  EXPECT_FALSE(Application::PrepareDataDir(dir / "file/sub", error));
  EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
}

// The real opener path: a stand-in "xdg-open" first on PATH records the arguments it was given.
TEST(Application, RealOpenerGetsTheAddressUntouchedByAnyShell) {
  enginetest::TempDir dir;
  const std::string script = dir / "xdg-open";
  // Writes the argument count and the first argument, each followed by a bar. The text goes to a
  // temporary name and is then renamed, so the loop below cannot see the file half written.
  enginetest::WriteText(script, "#!/bin/sh\nprintf '%s|' \"$#\" \"$1\" > \"$0.args.tmp\" && mv \"$0.args.tmp\" \"$0.args\"\n");
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  const char* oldPath = std::getenv("PATH");
  // Copied into a string at once, because setenv may invalidate the pointer that getenv returned.
  const std::string savedPath = oldPath ? oldPath : "";
  ::setenv("PATH", (dir.Path() + ":" + savedPath).c_str(), 1);

  engine::Runtime runtime;
  Application app(runtime, /*headless=*/false);
  const std::string url = "https://example.com/?a=$(touch%20x)&b=';y'";
  EXPECT_TRUE(app.OpenUrl(url));
  ::setenv("PATH", savedPath.c_str(), 1);

  // The script runs in its own process and may finish after OpenUrl returns, so this polls every
  // 10 ms for up to about 5 s.
  for (int i = 0; i < 500 && !std::filesystem::exists(script + ".args"); ++i) ::usleep(10000);
  // The leading 1 is the argument count: had a shell split the address at & or ;, the count or the
  // text would differ.
  EXPECT_EQ(enginetest::ReadText(script + ".args"), "1|" + url + "|");
}
