/*
 * Keeps the values in a map in memory and mirrors the whole map to one JSON file. The constructor
 * fills the map from the main file or, failing that, from the backup, and the getters then read
 * memory alone. A setter changes the map first and then calls Changed, which writes at once or,
 * inside a batch, leaves a single write to the batch's end. mainIsGood_ ties loading to writing:
 * it says whether the main file may take the backup's place.
 */
#include "engine/platform/Preferences.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/JsonDepth.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/SaveStorage.hpp"

namespace engine {
namespace {

using nlohmann::json;
// ReadFile refuses any other number as corrupt, so raising this sets existing files aside unless
// the reader also learns to accept the old number.
constexpr int kFormat = 1;

std::string ErrnoText(int err) { return std::strerror(err); }

// "save/prefs" gives "save"; a bare "prefs" has no parent and gives ".", because an empty name
// could not be opened for the directory sync in Write.
std::string DirectoryOf(const std::string& path) {
  std::filesystem::path p(path);
  std::string dir = p.parent_path().string();
  return dir.empty() ? "." : dir;
}

// lstat does not follow links, so a dangling link counts as present and its name is not picked for
// a new file.
bool PathExists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

// "20261223T121759Z", UTC.
std::string Timestamp() {
  std::time_t now = std::time(nullptr);
  std::tm tm {};
  gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
  return buf;
}

// write may take fewer bytes than asked, so the loop goes on from where it stopped. On false,
// errno still holds the reason for the caller's message.
bool WriteAll(int fd, const std::string& text) {
  const char* p = text.data();
  size_t left = text.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

// Floats that JSON cannot hold as numbers are written as text so the file stays valid.
json FloatToJson(float f) {
  // The JSON library would dump NaN and the infinities as null, which ReadFile refuses as a float.
  if (std::isnan(f)) return "nan";
  if (std::isinf(f)) return f > 0 ? "inf" : "-inf";
  // Each float has an exact double, so the cast back on loading returns the same value.
  return static_cast<double>(f);
}

// JSON text must be UTF-8; other bytes are stored as hex so they come back exactly.
bool IsValidUtf8(const std::string& s) {
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  const auto* end = p + s.size();
  while (p < end) {
    unsigned char c = *p++;
    int more;
    // min is the smallest code point that needs this many bytes. C0 80 decodes to 0, below its min
    // of 0x80, and is refused as overlong.
    unsigned cp, min;
    if (c < 0x80) continue;
    if ((c & 0xE0) == 0xC0) more = 1, cp = c & 0x1F, min = 0x80;
    else if ((c & 0xF0) == 0xE0) more = 2, cp = c & 0x0F, min = 0x800;
    else if ((c & 0xF8) == 0xF0) more = 3, cp = c & 0x07, min = 0x10000;
    else return false;
    // Checked before the loop, which would otherwise read past the end of a sequence cut short.
    if (end - p < more) return false;
    for (int i = 0; i < more; ++i) {
      if ((p[i] & 0xC0) != 0x80) return false;
      // Each following byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
      cp = (cp << 6) | (p[i] & 0x3F);
    }
    p += more;
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
  }
  return true;
}

std::string ToHex(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  // The byte must be unsigned: a negative char shifted right would index before the digits. 0xE9
  // gives "e9".
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

// On false, out may already be cleared or hold the bytes before the bad pair, so callers must not
// use it.
bool FromHex(const std::string& hex, std::string& out) {
  if (hex.size() % 2) return false;
  out.clear();
  for (size_t i = 0; i < hex.size(); i += 2) {
    int v = 0;
    auto [end, err] = std::from_chars(hex.data() + i, hex.data() + i + 2, v, 16);
    // from_chars succeeds on "4g" after one digit; comparing the end pointer is what refuses it.
    if (err != std::errc() || end != hex.data() + i + 2) return false;
    out += static_cast<char>(v);
  }
  return true;
}

}  // namespace

Preferences::Preferences(std::string filePath) : path_(std::move(filePath)) {
  std::error_code ec;
  std::filesystem::create_directories(DirectoryOf(path_), ec);
  // Only a warning: the store still opens and works in memory, and later writes report their own
  // failures.
  if (ec) Warn(fmt::format("Preferences: cannot create the directory {}: {}", DirectoryOf(path_), ec.message()));
  Load();
}

// ---- reading ------------------------------------------------------------------------------

int Preferences::GetInt(const std::string& key, int defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  // get_if gives null for another type and nothing is converted, so a stored float 11.0 reads here
  // as the default.
  const int* v = std::get_if<int>(&it->second);
  return v ? *v : defaultValue;
}

float Preferences::GetFloat(const std::string& key, float defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const float* v = std::get_if<float>(&it->second);
  return v ? *v : defaultValue;
}

std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const std::string* v = std::get_if<std::string>(&it->second);
  return v ? *v : defaultValue;
}

bool Preferences::HasKey(const std::string& key) const { return values_.count(key) != 0; }

std::vector<std::string> Preferences::Keys() const {
  std::vector<std::string> keys;
  // The map is ordered, so the keys come out sorted by their bytes.
  for (const auto& [key, v] : values_) keys.push_back(key);
  return keys;
}

Preferences::IntReading Preferences::ReadIntOfAnyType(const std::string& key) const {
  IntReading r;
  auto it = values_.find(key);
  if (it == values_.end()) return r;
  r.present = true;
  if (const int* i = std::get_if<int>(&it->second)) {
    r.exact = true;
    r.value = *i;
    r.stored = std::to_string(*i);
  } else if (const float* f = std::get_if<float>(&it->second)) {
    r.stored = fmt::format("float {}", *f);
    // 2147483648.0f is exactly 2^31, one above the largest int, hence the strict upper bound; the
    // largest int itself has no exact float. The cast is undefined outside this range.
    if (std::isfinite(*f) && std::trunc(*f) == *f && *f >= -2147483648.0f && *f < 2147483648.0f)
      r.value = static_cast<int>(*f);
  } else {
    const std::string& t = std::get<std::string>(it->second);
    // Cutting at 40 bytes can split a UTF-8 character; the replace handler on the next line keeps
    // dump from throwing on that or on text that was never UTF-8.
    json quoted = t.size() > 40 ? t.substr(0, 40) + "..." : t;
    r.stored = "text " + quoted.dump(-1, ' ', true, json::error_handler_t::replace);
    int v = 0;
    auto [end, err] = std::from_chars(t.data(), t.data() + t.size(), v);
    // The whole text must be used up: "11" gives 11, while "11.5", "11 " and "+11" give no value,
    // nor does a number too large for an int.
    if (!t.empty() && err == std::errc() && end == t.data() + t.size()) r.value = v;
  }
  return r;
}

Preferences::Batch::~Batch() {
  // With two nested batches the depth goes from 2 to 1 when the inner one ends, and nothing is
  // written; the outer one reaches 0 and writes. A batch without changes writes nothing. The store
  // must outlive its batches, which hold a reference to it.
  if (--prefs_.batchDepth_ == 0 && prefs_.pendingWrite_) prefs_.Write();
}

// ---- changing -----------------------------------------------------------------------------

void Preferences::SetInt(const std::string& key, int value) {
  values_[key] = value;
  Changed();
}

void Preferences::SetFloat(const std::string& key, float value) {
  values_[key] = value;
  Changed();
}

void Preferences::SetString(const std::string& key, const std::string& value) {
  values_[key] = value;
  Changed();
}

void Preferences::DeleteKey(const std::string& key) {
  // Deleting an absent key changes nothing, so it costs no write and the backup stays as it is.
  if (values_.erase(key) == 0) return;
  Changed();
}

void Preferences::DeleteAll() {
  // When the main file is good, the write that follows turns it into the backup, so the former
  // values stay on disk until the write after that.
  values_.clear();
  Changed();
}

void Preferences::Changed() {
  if (batchDepth_ > 0) {
    // values_ already holds the change, so a flag is enough: however many changes a batch makes,
    // its one write stores the whole map.
    pendingWrite_ = true;
    return;
  }
  Write();
}

// ---- loading ------------------------------------------------------------------------------

void Preferences::Warn(std::string message) {
  // Logged first, because the next line moves the message away.
  Log::Warning(message);
  loadWarnings_.push_back(std::move(message));
}

// Fills out only when it returns Ok; for Unreadable and Corrupt, problem says why. It moves no
// file and changes no member, so Load can use it for both the main file and the backup.
Preferences::ReadResult Preferences::ReadFile(const std::string& path, std::map<std::string, Value>& out,
                                              std::string& problem) const {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    int err = errno;
    // Only a file that is not there counts as missing. Were a permission error treated alike, Load
    // could take the store for a fresh one and the next write would replace the file.
    if (err == ENOENT) return ReadResult::Missing;
    problem = ErrnoText(err);
    return ReadResult::Unreadable;
  }
  std::string text;
  char buf[8192];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      problem = ErrnoText(errno);
      ::close(fd);
      return ReadResult::Unreadable;
    }
    if (n == 0) break;
    text.append(buf, static_cast<size_t>(n));
    // Tested after each chunk, so an oversized file is given up at most one buffer past the limit
    // instead of being read whole.
    if (text.size() > kMaxFileBytes) {
      ::close(fd);
      problem = fmt::format("larger than {} MB", kMaxFileBytes >> 20);
      return ReadResult::Corrupt;
    }
  }
  ::close(fd);

  // Checked before parsing: a deeply nested value would overflow the stack when it is copied.
  if (JsonNestingDepth(text, kMaxJsonDepth) > kMaxJsonDepth) {
    problem = fmt::format("nested deeper than {} levels", kMaxJsonDepth);
    return ReadResult::Corrupt;
  }
  // With exceptions off, bad text comes back as a discarded value, tested next.
  json doc = json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) {
    problem = text.empty() ? "the file is empty" : "not valid JSON";
    return ReadResult::Corrupt;
  }
  if (!doc.is_object()) {
    problem = "/: expected an object";
    return ReadResult::Corrupt;
  }
  auto format = doc.find("format");
  // The type is tested before get, which would throw on a text. 1.0 is refused as well, since it
  // parses as a float.
  if (format == doc.end() || !format->is_number_integer() || format->get<long long>() != kFormat) {
    problem = fmt::format("/format: expected {}", kFormat);
    return ReadResult::Corrupt;
  }
  auto values = doc.find("values");
  if (values == doc.end() || !values->is_object()) {
    problem = "/values: expected an object";
    return ReadResult::Corrupt;
  }
  // Built apart from out: one bad entry refuses the whole file, and the caller's map must not be
  // left half filled.
  std::map<std::string, Value> result;
  for (auto& [key, entry] : values->items()) {
    // Keys may hold '/' or '~'; the pointer escapes them.
    std::string where = (json::json_pointer("/values") / key).to_string();
    // A key that is not UTF-8 is stored under a stand-in name with its bytes in "keyHex".
    std::string realKey = key;
    const bool hasKeyHex = entry.is_object() && entry.contains("keyHex");
    if (hasKeyHex) {
      const json& hex = entry["keyHex"];
      if (!hex.is_string() || !FromHex(hex.get<std::string>(), realKey)) {
        problem = where + "/keyHex: expected hex digits";
        return ReadResult::Corrupt;
      }
    }
    // Also makes sure the entry has a field to look at: begin() on an empty object would have
    // nothing to point to.
    if (!entry.is_object() || entry.size() != (hasKeyHex ? 2u : 1u)) {
      problem = where + ": expected an object with one of \"int\", \"float\", \"text\", \"textHex\"";
      return ReadResult::Corrupt;
    }
    auto field = entry.begin();
    // Fields iterate in name order, so "keyHex" comes before "text" but after "int" or "float"; it
    // needs skipping only when it is first.
    if (field.key() == "keyHex") ++field;
    const std::string& type = field.key();
    const json& v = field.value();
    if (type == "int" && v.is_number_integer()) {
      // Non-negative numbers parse as unsigned; a huge one must not wrap into range.
      const bool fits = v.is_number_unsigned() ? v.get<unsigned long long>() <= INT_MAX
                                               : v.get<long long>() >= INT_MIN && v.get<long long>() <= INT_MAX;
      // 4294967297 cast straight to int would come out as 1, so the range is settled before the
      // cast.
      if (!fits) {
        problem = where + "/int: out of range";
        return ReadResult::Corrupt;
      }
      result[realKey] = static_cast<int>(v.get<long long>());
    } else if (type == "float" && v.is_number()) {
      // is_number takes integers too, so a hand-written 11 loads as 11.0.
      result[realKey] = static_cast<float>(v.get<double>());
    } else if (type == "float" && v.is_string() && (v == "nan" || v == "inf" || v == "-inf")) {
      const std::string s = v.get<std::string>();
      result[realKey] = s == "nan" ? std::numeric_limits<float>::quiet_NaN()
                    : s == "inf" ? std::numeric_limits<float>::infinity()
                                 : -std::numeric_limits<float>::infinity();
    } else if (type == "text" && v.is_string()) {
      result[realKey] = v.get<std::string>();
    } else if (type == "textHex" && v.is_string()) {
      std::string bytes;
      if (!FromHex(v.get<std::string>(), bytes)) {
        problem = where + "/textHex: expected hex digits";
        return ReadResult::Corrupt;
      }
      result[realKey] = std::move(bytes);
    } else {
      problem = where + "/" + type + ": not a value of that type";
      return ReadResult::Corrupt;
    }
  }
  out = std::move(result);
  return ReadResult::Ok;
}

// Moves a damaged file out of the way, keeping it for inspection, and names it in a warning.
void Preferences::SetAside(const std::string& path, const char* label, const std::string& problem) {
  const std::string stem = path + "." + label + "-" + Timestamp();
  std::string aside = stem;
  // The timestamp counts whole seconds and rename silently replaces its target, so a second file
  // set aside within one second gets "-2", the next "-3".
  for (int n = 2; PathExists(aside); ++n) aside = stem + "-" + std::to_string(n);
  if (::rename(path.c_str(), aside.c_str()) == 0) {
    Warn(fmt::format("Preferences: {}: {}; set aside as {}", path, problem, aside));
  } else {
    Warn(fmt::format("Preferences: {}: {}; could not set it aside as {}: {}", path, problem, aside,
                     ErrnoText(errno)));
  }
}

void Preferences::Load() {
  std::string problem;
  std::map<std::string, Value> loaded;
  ReadResult main = ReadFile(path_, loaded, problem);
  if (main == ReadResult::Ok) {
    values_ = std::move(loaded);
    // Stays false on every other path through Load, so the first write after those leaves the
    // backup alone.
    mainIsGood_ = true;
    return;
  }
  const std::string backup = BackupPath();
  // Neither file exists: the store starts empty without a warning.
  if (main == ReadResult::Missing && !PathExists(backup)) return;  // a fresh store

  // An unreadable file is set aside too: its bytes may still be good, and the next write must
  // not replace them.
  if (main == ReadResult::Corrupt) SetAside(path_, "corrupt", problem);
  else if (main == ReadResult::Unreadable) SetAside(path_, "unreadable", "cannot read: " + problem);

  problem.clear();
  ReadResult bak = ReadFile(backup, loaded, problem);
  switch (bak) {
    case ReadResult::Ok:
      // The main file is not rebuilt here; it comes back with the first write. As mainIsGood_ is
      // still false, that write keeps this backup, and only the second one replaces it.
      values_ = std::move(loaded);
      loadedFromBackup_ = true;
      Warn(fmt::format("Preferences: {} {}; loaded the backup {}", path_,
                       main == ReadResult::Missing ? "is missing" : "is unusable", backup));
      break;
    case ReadResult::Corrupt:
      // Moved away so that a later write, which renames over the backup's name, does not destroy
      // these bytes.
      SetAside(backup, "corrupt", problem);
      Warn(fmt::format("Preferences: no usable file at {}; starting empty", path_));
      break;
    case ReadResult::Unreadable:
      SetAside(backup, "unreadable", "cannot read: " + problem);
      Warn(fmt::format("Preferences: no usable file at {}; starting empty", path_));
      break;
    case ReadResult::Missing:
      Warn(fmt::format("Preferences: no backup at {}; starting empty", backup));
      break;
  }
}

// ---- writing ------------------------------------------------------------------------------

std::string Preferences::Serialise() const {
  // Must start as an object: a default json value is null, and an empty store would then be
  // written as something ReadFile refuses.
  json values = json::object();
  for (const auto& [key, v] : values_) {
    json entry;
    // The double braces make an object of one field; single ones would make an array of two
    // elements.
    if (const int* i = std::get_if<int>(&v)) entry = {{"int", *i}};
    else if (const float* f = std::get_if<float>(&v)) entry = {{"float", FloatToJson(*f)}};
    else if (const std::string& t = std::get<std::string>(v); IsValidUtf8(t)) entry = {{"text", t}};
    else entry = {{"textHex", ToHex(t)}};
    if (IsValidUtf8(key)) {
      values[key] = std::move(entry);
    } else {
      // ReadFile takes the key from this field and ignores the entry's name. A key of the single
      // byte FF gets "ff" here and a name containing "key ff".
      entry["keyHex"] = ToHex(key);
      values["\u2039key " + ToHex(key) + "\u203a"] = std::move(entry);  // unique per key
    }
  }
  json doc = {{"format", kFormat}, {"values", std::move(values)}};
  // dump throws on text that is not UTF-8, so the checks above must cover each key and text put
  // in.
  return doc.dump(1, '\t') + "\n";
}

// The file is made afresh: a leftover one is removed first and the new one is created exclusively
// without following links, so a link planted under the name cannot redirect the write.
bool Preferences::WriteFileDurably(const std::string& path, const std::string& text, std::string& problem) const {
  ::unlink(path.c_str());
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) {
    problem = fmt::format("cannot create {}: {}", path, ErrnoText(errno));
    return false;
  }
  bool ok = WriteAll(fd, text);
  // Read here, before fsync or close can overwrite errno. A part-written file may remain; the
  // callers unlink it.
  if (!ok) problem = fmt::format("cannot write {}: {}", path, ErrnoText(errno));
  // Without this, the later rename could reach the disk before the data, and a crash would leave a
  // short or empty file under the main name.
  if (ok && ::fsync(fd) != 0) {
    problem = fmt::format("cannot sync {}: {}", path, ErrnoText(errno));
    ok = false;
  }
  // Closed after a failure too, but the first problem is the one reported.
  if (::close(fd) != 0 && ok) {
    problem = fmt::format("cannot close {}: {}", path, ErrnoText(errno));
    ok = false;
  }
  return ok;
}

// Makes the backup the current main file. A hard link keeps the main file in place throughout, so
// a crash never leaves it missing; where links are not supported the main file is renamed, and a
// crash before the temp file takes its place leaves the previous store in the backup.
bool Preferences::KeepBackup(std::string& problem, bool& mainMoved) const {
  const std::string backup = BackupPath();
  const std::string fresh = backup + ".new";
  mainMoved = false;
  ::unlink(fresh.c_str());
  // link refuses a name that exists, so the link is made under a fresh name and rename then swaps
  // it over the old backup in one step.
  if (::link(path_.c_str(), fresh.c_str()) == 0) {
    if (::rename(fresh.c_str(), backup.c_str()) == 0) return true;
    problem = fmt::format("cannot keep the backup {}: {}", backup, ErrnoText(errno));
    ::unlink(fresh.c_str());
    return false;
  }
  if (errno == ENOENT) return true;  // the main file vanished: nothing to keep
  if (::rename(path_.c_str(), backup.c_str()) == 0) {
    // Tells Write that nothing stands under the main name until the temp file is renamed there.
    mainMoved = true;
    return true;
  }
  if (errno == ENOENT) return true;
  problem = fmt::format("cannot keep the backup {}: {}", backup, ErrnoText(errno));
  return false;
}

std::string Preferences::KeepAside(const std::string& label, const std::string& bytes, std::string& problem) const {
  const std::string stem = path_ + "." + label + "-" + Timestamp();
  std::string aside = stem;
  // The name must be free, since WriteFileDurably unlinks whatever it finds there first.
  for (int n = 2; PathExists(aside); ++n) aside = stem + "-" + std::to_string(n);
  if (!WriteFileDurably(aside, bytes, problem)) {
    ::unlink(aside.c_str());
    return {};
  }
  return aside;
}

// temp file (synced) → the backup becomes the current main file → temp renamed over main →
// directory synced. A crash at any point leaves either the old store or the new one.
void Preferences::Write() {
  // Cleared up front because this write carries the whole map. A failure does not set it again:
  // the next change brings the next attempt.
  pendingWrite_ = false;
  const std::string text = Serialise();
  const std::string tmp = path_ + ".tmp";
  std::string problem;
  bool ok = WriteFileDurably(tmp, text, problem);
  bool mainMoved = false;
  // Runs only once the temp file is synced, so when the main file has to be moved away its
  // replacement is ready. If the temp file failed, both older files are left untouched.
  if (ok && mainIsGood_ && !KeepBackup(problem, mainMoved)) ok = false;
  if (ok && ::rename(tmp.c_str(), path_.c_str()) != 0) {
    problem = fmt::format("cannot replace {}: {}", path_, ErrnoText(errno));
    if (mainMoved) mainIsGood_ = false;  // main is missing; the backup holds the previous store
    ok = false;
  }
  if (!ok) {
    ::unlink(tmp.c_str());
  } else {
    // Set before the directory sync, as the main file already holds the new store whether or not
    // that sync succeeds.
    mainIsGood_ = true;
    const std::string dir = DirectoryOf(path_);
    // Syncing the file covers its contents only; the rename is an entry in the directory and needs
    // a sync of its own to outlast a power cut.
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0 || ::fsync(dfd) != 0) {
      problem = fmt::format("cannot sync the directory {}: {}", dir, ErrnoText(errno));
      ok = false;
    }
    if (dfd >= 0) ::close(dfd);
  }
  if (ok) SaveStorage::Persist();  // the browser copies its save folder to IndexedDB
  // Callers learn of this through LastWriteSucceeded alone: no exception is thrown and
  // LoadWarnings does not grow.
  if (!ok) Log::Warningf("Preferences: a write did not reach the disk, the value is kept in memory: {}", problem);
  lastWriteSucceeded_ = ok;
}

}  // namespace engine
