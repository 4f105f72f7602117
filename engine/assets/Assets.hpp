#pragma once
// The resource store: templates, scenes and data assets by resource path, read from
// `<root>/assets/resources/<path>.json`, checked completely and cached for the store's lifetime
// (pointers it hands out stay valid until Clear() or destruction).
//
//   engine::Assets assets;                                   // root: the source tree by default
//   auto grunt = assets.LoadTemplate("Enemies/Grunt");      // Result<const Template*>
//   if (!grunt) return;                                      // already logged: "file: /pointer: what"
//   GameObject& g = (*grunt)->Spawn(scene, position, rotation);
//   auto shop = assets.Load<ShopData>("ShopData");           // Result<const ShopData*>
//   auto run = assets.LoadShared<AnimationClip>("Anim/Run"); // a format of its own (ResourceFormat)
//
// A refused file is logged as an error and returned; nothing of it (or of any file it pulled in during
// that load) stays cached, so a fixed file loads on the next try. Resources may refer to each other,
// including in cycles.
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/assets/DataRoot.hpp"
#include "engine/assets/FieldCodec.hpp"
#include "engine/assets/LoadContext.hpp"
#include "engine/assets/Template.hpp"
#include "engine/core/Result.hpp"

namespace engine {

class Assets {
 public:
  // `root` holds assets/resources; by default the game data found from the running binary.
  explicit Assets(std::string root = DataRoot::Get());
  ~Assets();
  Assets(const Assets&) = delete;
  Assets& operator=(const Assets&) = delete;

  const std::string& Root() const { return root_; }
  // "assets/resources/<path>.json": how files are named in messages.
  static std::string FileName(std::string_view path);

  Result<const Template*> LoadTemplate(std::string_view path);
  // The template read afresh and owned by the caller, not kept here (what it refers to is cached as
  // usual): for large templates used once per visit, such as levels, so memory stays flat however
  // many of them a session goes through. Same checks and messages as LoadTemplate.
  Result<std::unique_ptr<Template>> ReadTemplate(std::string_view path);
  // The same template, read once and kept while it is among the last kKeptReads read this way (a
  // retry plays its level again; the level check plays each level many times): memory stays bounded
  // however many of them a session goes through. A refused file is not kept. Clear() drops them.
  static constexpr std::size_t kKeptReads = 2;
  Result<std::shared_ptr<const Template>> ReadTemplateKept(std::string_view path);
  Result<const Template*> LoadScene(std::string_view path);
  template <class T> Result<const T*> Load(std::string_view path) {
    auto make = []() -> std::shared_ptr<void> { return std::make_shared<T>(); };
    auto r = LoadDataNested(std::string(path), DescribedType<T>(), make, 0);
    if (!r) return Failure{r.Error()};
    return static_cast<const T*>(*r);
  }

  // A resource read by its own ResourceFormat<T> (see LoadContext.hpp), cached like the others; shared,
  // so what holds it keeps it past Clear().
  template <class T> Result<std::shared_ptr<const T>> LoadShared(std::string_view path) {
    auto r = LoadSharedNested(std::string(path), typeid(T), &ParseSharedAs<T>, 0);
    if (!r) return Failure{r.Error()};
    return std::static_pointer_cast<const T>(std::move(*r));
  }

  // Parsing text outside the cache (tests, tools, fuzzing); references to other resources still load
  // through this store. `file` names the text in messages.
  Result<std::unique_ptr<Template>> ParseTemplate(const std::string& file, std::string_view text, bool scene = false);
  template <class T> Result<std::unique_ptr<T>> ParseData(const std::string& file, std::string_view text) {
    auto out = std::make_unique<T>();
    auto r = ParseDataText(file, text, DescribedType<T>(), out.get());
    if (!r) return Failure{r.Error()};
    return out;
  }

  template <class T> Result<std::shared_ptr<const T>> ParseShared(const std::string& file, std::string_view text) {
    auto r = ParseSharedText(file, text, &ParseSharedAs<T>);
    if (!r) return Failure{r.Error()};
    return std::static_pointer_cast<const T>(std::move(*r));
  }

  void Clear();
  std::size_t CachedCount() const { return cache_.size(); }

  // Used by LoadContext for references between resources.
  Result<const Template*> LoadTemplateNested(const std::string& path, int depth, bool scene = false);
  Result<const void*> LoadDataNested(const std::string& path, const TypeInfo& type, LoadContext::MakeFn make, int depth);
  Result<std::shared_ptr<const void>> LoadSharedNested(const std::string& path, const std::type_info& type,
                                                       SharedParseFn parse, int depth);

 private:
  enum class Kind { Template, Scene, Data, Shared };
  struct Entry {
    Kind kind;
    std::type_index type;
    std::unique_ptr<Template> templ;
    std::shared_ptr<void> data;
    const void* ptr = nullptr;
    std::shared_ptr<const void> shared;  // Kind::Shared
  };
  // Reads and parses the file; the error is a full message.
  Result<std::string> ReadFile(const std::string& path, const std::string& file) const;
  Result<void> ParseDataText(const std::string& file, std::string_view text, const TypeInfo& type, void* out);
  Result<std::shared_ptr<const void>> ParseSharedText(const std::string& file, std::string_view text, SharedParseFn parse);
  Entry* Cached(const std::string& path, Kind kind, const std::type_info& type, std::string& error);
  void BeginLoad();
  template <class R> R EndLoad(R result);
  // The skeleton every load shares: `refused` (a cache conflict) or the path check, the depth guard,
  // reading, JSON, then `step(document, context)`; an exception becomes the file's error, and a
  // failed outermost load drops what it pulled in. ParseText: the same for text given in memory.
  template <class T, class Step> Result<T> LoadFile(const std::string& path, int depth, const std::string& refused, Step step);
  template <class T, class Step> Result<T> ParseText(const std::string& file, std::string_view text, Step step);

  std::string root_;
  std::unordered_map<std::string, Entry> cache_;
  int active_ = 0;                      // loads in progress (references nest)
  std::vector<std::string> added_;      // entries added by the outermost load in progress
  std::vector<std::pair<std::string, std::shared_ptr<const Template>>> kept_;  // ReadTemplateKept's, latest last
};

}  // namespace engine
