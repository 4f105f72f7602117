/*
 * Turns command-line arguments into an options record and prints the matching usage text. One
 * table drives both: each entry holds a flag's name, the form of its value and a function that
 * checks the text and stores the result. Parse walks the arguments from left to right, finds each
 * flag's value after an '=' or in the next argument, and hands it to that function. The first bad
 * argument ends the parse, and combinations of flags are checked once the loop is through. Options
 * stored before an error stay in the result, so callers must look at the error first.
 */
#include "engine/platform/AppOptions.hpp"

#include <algorithm>
#include <charconv>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <functional>

#include <fmt/format.h>

namespace engine {
namespace {

// Window sides beyond this are typos, not windows.
constexpr int kMaxWindowSide = 16384;

// Accepts the text only if all of it is one number: '12' passes, while '12x', ' 12' and '+12'
// fail. A number too large for long long is refused, not wrapped. Negative numbers do parse, so
// each caller checks its own range. `out` may be written even on failure: '12x' leaves 12 there.
bool ParseWhole(const std::string& text, long long& out) {
  if (text.empty()) return false;
  auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), out);
  return err == std::errc() && end == text.data() + text.size();
}

// Exponents are accepted, so '1e3' is 1000. The number parsers also read 'inf' and 'nan', which is
// why the result must be finite as well as not negative.
bool ParseSeconds(const std::string& text, double& out) {
  if (text.empty()) return false;
#if defined(__EMSCRIPTEN__)
  // The browser toolchain's libc++ has no floating-point from_chars; strtod reads the same numbers
  // once the forms from_chars refuses (leading space or '+') are ruled out.
  if (std::isspace(static_cast<unsigned char>(text[0])) || text[0] == '+') return false;
  char* end = nullptr;
  // strtod reports a number out of range through errno but never clears it, so an old error would
  // otherwise refuse a good number.
  errno = 0;
  out = std::strtod(text.c_str(), &end);
  return errno == 0 && end == text.c_str() + text.size() && std::isfinite(out) && out >= 0;
#else
  auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), out);
  return err == std::errc() && end == text.data() + text.size() && std::isfinite(out) && out >= 0;
#endif
}

// One row of the table. A null `value` makes Parse refuse '=' for the flag; a non-null one makes a
// missing value an error before `apply` runs, unless `valueOptional` is set.
struct Flag {
  const char* name;
  const char* value;  // shown in the help and in messages; nullptr: takes no value
  bool valueOptional;
  const char* help;
  // Stores the value (empty when none was given); returns the error text, empty when fine.
  std::function<std::string(AppOptions&, const std::string&)> apply;
};

std::string Got(const std::string& v) { return fmt::format("got '{}'", v); }

// Built on the first call and kept until the program ends, so the pointers FindFlag returns into
// it stay valid. The order of the rows is the order of the help text.
const std::vector<Flag>& Flags() {
  static const std::vector<Flag> flags = {
      {"--headless", nullptr, false, "no window, GL or audio device; fixed frame time of 1/60 s, as fast as it can",
       [](AppOptions& o, const std::string&) { o.headless = true; return std::string(); }},
      {"--frames", "N", false, "stop after N frames (exit code 0)",
       [](AppOptions& o, const std::string& v) {
         long long n;
         if (!ParseWhole(v, n) || n < 0) return "expected a whole number >= 0, " + Got(v);
         o.frames = static_cast<long>(n);
         return std::string();
       }},
      {"--seconds", "S", false, "stop after S seconds of simulated time (exit code 0)",
       [](AppOptions& o, const std::string& v) {
         if (!ParseSeconds(v, o.seconds)) return "expected a number of seconds >= 0, " + Got(v);
         return std::string();
       }},
      {"--data-dir", "DIR", false, "where preferences and logs live (default $XDG_DATA_HOME/coldsnap, else ~/.local/share/coldsnap)",
       [](AppOptions& o, const std::string& v) {
         // Reached by '--data-dir=' or an empty next argument; Parse itself refuses a value left
         // out altogether. The text is wrapped in std::string because the returns of a lambda with
         // no declared return type must all have the same type.
         if (v.empty()) return std::string("expected a directory, got nothing");
         o.dataDir = v;
         return std::string();
       }},
      {"--level", "N", false, "start at level index N, counting from 0 (0 is LEVEL 1); stored for the next runs",
       [](AppOptions& o, const std::string& v) {
         long long n;
         // The upper bound also keeps n within the range of int for the cast below.
         if (!ParseWhole(v, n) || n < 0 || n > 1000000) return "expected a level index from 0 to 1000000, " + Got(v);
         o.level = static_cast<int>(n);
         return std::string();
       }},
      {"--autoplay", "win|human|novice|idle", true,
       "the built-in player plays (default win: perfect aim; human and novice: a person's reaction, drag speed and aim "
       "error, seeded by --seed; idle only starts each level)",
       [](AppOptions& o, const std::string& v) {
         // A bare --autoplay arrives here as an empty value and means win.
         if (v.empty() || v == "win") o.autoplay = AutoplayMode::Win;
         else if (v == "human") o.autoplay = AutoplayMode::Human;
         else if (v == "novice") o.autoplay = AutoplayMode::Novice;
         else if (v == "idle") o.autoplay = AutoplayMode::Idle;
         else return "expected win, human, novice or idle, " + Got(v);
         return std::string();
       }},
      {"--seed", "N", false, "seed of the human-like built-in player (default 1)",
       [](AppOptions& o, const std::string& v) {
         long long n;
         // Negative numbers must be refused before the cast to unsigned, where -1 would become the
         // largest 64-bit value.
         if (!ParseWhole(v, n) || n < 0) return "expected a whole number from 0, " + Got(v);
         o.seed = static_cast<std::uint64_t>(n);
         return std::string();
       }},
      {"--check-levels", "N,N,...", true,
       "load, validate and autoplay every level (or those numbers; bonus for the bonus level); non-zero exit on any failure",
       [](AppOptions& o, const std::string& v) {
         o.checkLevels = true;
         // A repeated flag replaces the earlier list instead of adding to it. With no value the
         // list stays empty, which is the case of checking every level.
         o.checkLevelNumbers.clear();
         std::size_t from = 0;
         // For '3,bonus' (7 characters) `from` goes 0, 2, 8 and the loop ends. It also runs when
         // `from` equals the size, so the empty item after the comma in '3,' is read and refused.
         while (!v.empty() && from <= v.size()) {
           // The last item has no comma after it; the minimum turns npos into the end of the text.
           const std::size_t comma = std::min(v.find(',', from), v.size());
           const std::string item = v.substr(from, comma - from);
           long long n;
           // The bonus level is stored as 0, which cannot clash with a typed number because those
           // start at 1.
           if (item == "bonus") n = 0;
           else if (!ParseWhole(item, n) || n < 1 || n > 1000000) return "expected level numbers from 1 or bonus, " + Got(v);
           o.checkLevelNumbers.push_back(static_cast<int>(n));
           from = comma + 1;
         }
         return std::string();
       }},
      {"--demo", nullptr, false, "the engine's showcase scene",
       [](AppOptions& o, const std::string&) { o.demo = true; return std::string(); }},
      {"--stats", "FILE", false, "write every frame's figures (phases in ms, draw calls, meshes, particles) to FILE as CSV",
       [](AppOptions& o, const std::string& v) {
         if (v.empty()) return std::string("expected a file name, got nothing");
         o.statsFile = v;
         return std::string();
       }},
      {"--screenshot", "FILE", false, "write a PNG of the frame at --after seconds and exit",
       [](AppOptions& o, const std::string& v) {
         if (v.empty()) return std::string("expected a file name, got nothing");
         o.screenshotFile = v;
         return std::string();
       }},
      {"--audio-capture", "FILE", false, "with --headless: write the mixed sound of the run to a WAV file",
       [](AppOptions& o, const std::string& v) {
         if (v.empty()) return std::string("expected a file name, got nothing");
         o.audioCaptureFile = v;
         return std::string();
       }},
      {"--after", "S", false, "when the screenshot is taken, in seconds",
       [](AppOptions& o, const std::string& v) {
         // Parsed into a local, so a refused value leaves screenshotAfter untouched.
         double s;
         if (!ParseSeconds(v, s)) return "expected a number of seconds >= 0, " + Got(v);
         o.screenshotAfter = s;
         return std::string();
       }},
      {"--window", "WxH", false, "window size in pixels (default 540x960)",
       [](AppOptions& o, const std::string& v) {
         size_t x = v.find_first_of("xX");
         long long w, h;
         // The order of these tests matters. With no 'x' found, x + 1 would wrap to 0 and the
         // whole text would be read as the height, and w and h hold nothing to compare until both
         // parses succeed. '540x960x2' fails because '960x2' is not a whole number.
         if (x == std::string::npos || !ParseWhole(v.substr(0, x), w) || !ParseWhole(v.substr(x + 1), h) || w < 1 ||
             h < 1 || w > kMaxWindowSide || h > kMaxWindowSide)
           return fmt::format("expected WIDTHxHEIGHT with sides from 1 to {}, {}", kMaxWindowSide, Got(v));
         o.windowWidth = static_cast<int>(w);
         o.windowHeight = static_cast<int>(h);
         return std::string();
       }},
      {"--ads", "available|unavailable", false, "simulate whether advertisements can be shown",
       [](AppOptions& o, const std::string& v) {
         if (v == "available") o.adsAvailable = true;
         else if (v == "unavailable") o.adsAvailable = false;
         else return "expected available or unavailable, " + Got(v);
         return std::string();
       }},
      {"--ads-reward", "yes|no", false, "simulate whether a watched advertisement grants its reward",
       [](AppOptions& o, const std::string& v) {
         if (v == "yes") o.adsReward = true;
         else if (v == "no") o.adsReward = false;
         else return "expected yes or no, " + Got(v);
         return std::string();
       }},
      {"--report-aim", nullptr, false, "log where the enemy to freeze and the ice beam are on the screen (for tests that steer a real finger)",
       [](AppOptions& o, const std::string&) { o.reportAim = true; return std::string(); }},
      {"--help", nullptr, false, "print this list and exit",
       [](AppOptions& o, const std::string&) { o.help = true; return std::string(); }},
  };
  return flags;
}

// Matches whole names only, so '--frame' does not find '--frames'. Returns nullptr for an unknown
// name.
const Flag* FindFlag(const std::string& name) {
  for (const Flag& f : Flags())
    if (name == f.name) return &f;
  return nullptr;
}

// A single dash does not count, so '-5' can be taken as a value and meet the flag's own range
// check. A bare '--' does count and ends up as an unknown flag.
bool LooksLikeFlag(const std::string& arg) { return arg.size() > 1 && arg[0] == '-' && arg[1] == '-'; }

}  // namespace

AppOptionsParse AppOptions::Parse(const std::vector<std::string>& args) {
  AppOptionsParse result;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (!LooksLikeFlag(arg)) {
      result.error = fmt::format("unexpected argument '{}' (flags start with --; see --help)", arg);
      return result;
    }
    const size_t eq = arg.find('=');
    // Without an '=' eq is npos, and substr then returns the whole argument.
    const std::string name = arg.substr(0, eq);
    const Flag* flag = FindFlag(name);
    if (!flag) {
      result.error = fmt::format("{}: unknown flag (see --help)", name);
      return result;
    }
    std::string value;
    if (eq != std::string::npos) {
      if (!flag->value) {
        result.error = fmt::format("{}: takes no value, got '{}'", name, arg.substr(eq + 1));
        return result;
      }
      // Only the first '=' splits, so '--stats=a=b' names the file 'a=b'.
      value = arg.substr(eq + 1);
    } else if (flag->value) {
      // An argument starting with -- is left to be read as the next flag: '--autoplay --seed 5'
      // gives autoplay an empty value. A value that itself starts with -- therefore needs the '='
      // form.
      const bool next = i + 1 < args.size() && !LooksLikeFlag(args[i + 1]);
      if (next) {
        // Moving i on consumes the value; otherwise the loop would meet it again and report an
        // unexpected argument.
        value = args[++i];
      } else if (!flag->valueOptional) {
        result.error = fmt::format("{}: needs a value ({})", name, flag->value);
        return result;
      }
    }
    // Flags take effect in the order given, so '--seed 1 --seed 2' ends with 2.
    std::string problem = flag->apply(result.options, value);
    if (!problem.empty()) {
      result.error = fmt::format("{}: {}", name, problem);
      return result;
    }
  }
  // These pairs can only be judged after the loop, since the two flags may come in either order.
  // If both checks fail, the second message replaces the first.
  if (!result.options.audioCaptureFile.empty() && !result.options.headless)
    result.error = "--audio-capture: only goes with --headless (a window plays to the sound device)";
  if (result.options.screenshotAfter && result.options.screenshotFile.empty())
    result.error = "--after: only goes with --screenshot FILE";
  return result;
}

AppOptionsParse AppOptions::Parse(int argc, const char* const* argv) {
  std::vector<std::string> args;
  // Starts at 1 because argv[0] is by convention the program's name.
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return Parse(args);
}

std::string AppOptions::Help() {
  std::string out = "usage: coldsnap [flags]\n";
  for (const Flag& f : Flags()) {
    std::string left = f.name;
    if (f.value) left += f.valueOptional ? fmt::format(" [{}]", f.value) : fmt::format(" {}", f.value);
    // The left column is padded to 32 characters but never cut: '--autoplay
    // [win|human|novice|idle]' has 34, so its help text starts two places further right.
    out += fmt::format("  {:<32} {}\n", left, f.help);
  }
  out += fmt::format("A bad flag or value exits with code {}.\n", kParseExitCode);
  return out;
}

}  // namespace engine
