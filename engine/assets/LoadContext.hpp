#pragma once
// The state of one file being loaded, handed to every field parser: the file's name for messages, the
// asset store for references to other resources, and (inside a template) the object tree, so that
// references to objects and components can be checked before anything is spawned.
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Result.hpp"

namespace engine {

class Assets;
class LoadContext;
class Template;
struct TypeInfo;

// A resource type that reads a format of its own (animation clips and controllers, ...) specialises
//   template <> struct ResourceFormat<Clip> {
//     static Result<std::shared_ptr<const Clip>> Parse(const nlohmann::json& doc, LoadContext& ctx);
//   };
// in the header that declares it. Parse reports faults with ctx.Error (file and JSON pointer) and
// loads what it refers to through ctx; the asset store reads, caches and drops such resources like
// every other (Assets::LoadShared).
template <class T> struct ResourceFormat;

// ResourceFormat<T>::Parse with its type erased, as the store keeps it.
using SharedParseFn = Result<std::shared_ptr<const void>> (*)(const nlohmann::json& doc, LoadContext& ctx);
template <class T> Result<std::shared_ptr<const void>> ParseSharedAs(const nlohmann::json& doc, LoadContext& ctx) {
  auto r = ResourceFormat<T>::Parse(doc, ctx);
  if (!r) return Failure{r.Error()};
  return std::shared_ptr<const void>(std::move(*r));
}

// One object of a template as far as references need it.
struct SkeletonNode {
  std::string name;
  int parent = -1;
  std::vector<int> children;
  std::vector<const TypeInfo*> behaviours;
};

// Where a reference points inside a template: an object (by node index) and optionally one of its
// behaviours (by index on that object). node -1 is the empty reference.
struct RefTarget {
  int node = -1;
  int behaviour = -1;
};

class LoadContext {
 public:
  LoadContext(Assets* assets, std::string file) : assets_(assets), file_(std::move(file)) {}

  const std::string& File() const { return file_; }
  // "file: /pointer: what".
  Failure Error(const std::string& where, std::string_view what) const;

  // References to other resources (loaded, checked and cached by the asset store).
  Result<const Template*> LoadTemplate(const std::string& path, const std::string& where);
  using MakeFn = std::shared_ptr<void> (*)();
  Result<const void*> LoadData(const std::string& path, const TypeInfo& type, MakeFn make, const std::string& where);
  // A resource with a format of its own; a fault reads "cannot load the <what> "<path>" (<its error>)".
  template <class T>
  Result<std::shared_ptr<const T>> LoadShared(const std::string& path, const std::string& where, std::string_view what) {
    auto r = LoadSharedErased(path, typeid(T), &ParseSharedAs<T>, where, what);
    if (!r) return Failure{r.Error()};
    return std::static_pointer_cast<const T>(std::move(*r));
  }
  Result<std::shared_ptr<const void>> LoadSharedErased(const std::string& path, const std::type_info& type,
                                                       SharedParseFn parse, const std::string& where,
                                                       std::string_view what);

  // ---- references inside a template ----------------------------------------------------------
  // `nodes` set: a template (`sceneRoots` false: paths start below node 0, "." is node 0) or a scene
  // (paths start with a root object's name).
  void SetNodes(const std::vector<SkeletonNode>* nodes, bool sceneRoots) {
    nodes_ = nodes;
    sceneRoots_ = sceneRoots;
  }
  bool InTemplate() const { return nodes_ != nullptr; }
  const std::vector<SkeletonNode>& Nodes() const { return *nodes_; }
  // "Body/Head" or "Body/Head#Collider"; component names are registered type names.
  struct ParsedRef {
    int node = -1;
    std::string component;  // empty when none was given
  };
  Result<ParsedRef> FindObject(std::string_view text, const std::string& where) const;

  // How deep resource references currently nest (guards against runaway chains).
  int depth = 0;
  // How deep nested struct values currently are.
  int nesting = 0;
  static constexpr int kMaxNesting = 32;

 private:
  Assets* assets_;
  std::string file_;
  const std::vector<SkeletonNode>* nodes_ = nullptr;
  bool sceneRoots_ = false;
};

// Appends an object key to a JSON pointer, escaping '~' and '/'.
std::string PointerAppend(const std::string& where, std::string_view key);
std::string PointerAppend(const std::string& where, std::size_t index);
// "a string", "a number", ... for messages.
const char* JsonKindName(const nlohmann::json& value);

}  // namespace engine
