#pragma once
// An object's debug settings as the overlay presents them: named properties read and written
// through getter/setter pairs (bool, int, float, text, enum), named actions (buttons) and read-only
// lines (labels, read afresh every frame). A window may start closed and be closable: a screen that
// something opens on demand (SetOpen) and the user closes again.
//   auto opts = std::make_shared<DebugOptions>("Level");
//   opts->AddInt("Level index", [&] { return level; }, [&](int v) { level = v; }, 0, 99);
//   opts->AddAction("Win level", [&] { Win(); });
//   runtime.Get<DebugOverlay>().Register(opts);
#include <functional>
#include <string>
#include <vector>

namespace engine {

class DebugOptions {
 public:
  enum class Kind { Bool, Int, Float, Text, Enum, Action, Label };
  struct Entry {
    Kind kind;
    std::string name;
    std::function<bool()> getBool;
    std::function<void(bool)> setBool;
    std::function<int()> getInt;  // Int, and Enum as an index into `choices`
    std::function<void(int)> setInt;
    std::function<float()> getFloat;
    std::function<void(float)> setFloat;
    std::function<std::string()> getText;
    std::function<void(const std::string&)> setText;
    std::function<void()> action;
    float min = 0, max = 0;  // Int/Float: a slider when min < max, else a free field
    std::vector<std::string> choices;
  };

  explicit DebugOptions(std::string title) : title_(std::move(title)) {}
  const std::string& Title() const { return title_; }

  DebugOptions& AddBool(std::string name, std::function<bool()> get, std::function<void(bool)> set);
  DebugOptions& AddInt(std::string name, std::function<int()> get, std::function<void(int)> set, int min = 0, int max = 0);
  DebugOptions& AddFloat(std::string name, std::function<float()> get, std::function<void(float)> set, float min = 0, float max = 0);
  DebugOptions& AddText(std::string name, std::function<std::string()> get, std::function<void(const std::string&)> set);
  DebugOptions& AddEnum(std::string name, std::vector<std::string> choices, std::function<int()> get, std::function<void(int)> set);
  DebugOptions& AddAction(std::string name, std::function<void()> action);
  // A read-only line: "name: text", or the text alone when the name is empty.
  DebugOptions& AddLabel(std::string name, std::function<std::string()> get);

  // Shown by the overlay while open (and the overlay is visible). Closable windows carry a close box.
  bool Open() const { return open_; }
  void SetOpen(bool open) { open_ = open; }
  bool Closable() const { return closable_; }
  DebugOptions& SetClosable(bool closable) {
    closable_ = closable;
    return *this;
  }

  const std::vector<Entry>& Entries() const { return entries_; }

 private:
  std::string title_;
  std::vector<Entry> entries_;
  bool open_ = true;
  bool closable_ = false;
};

}  // namespace engine
