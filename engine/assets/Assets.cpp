/*
 * Loads JSON resources into a cache keyed by path, and also parses files or text whose result
 * stays outside it. Each load runs between BeginLoad and EndLoad, which count nesting in active_,
 * because parsing one resource can load others through the LoadContext. The outermost load owns
 * added_, the list of paths to remove if it fails. LoadFile and ParseText hold the shared steps,
 * and callers supply a step that turns the parsed document into a result. A separate short list,
 * kept_, holds recently read templates.
 */
#include "engine/assets/Assets.hpp"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.hpp"

namespace engine {

using nlohmann::json;

namespace {
constexpr int kMaxReferenceDepth = 32;  // a longer chain of files is a mistake, and would exhaust the stack

// Takes an int because Kind is private to Assets. The numbers follow the order of that enum, with
// Shared falling to the default, so reordering Kind means changing these cases.
const char* KindName(int kind) {
  switch (kind) {
    case 0: return "a template";
    case 1: return "a scene";
    case 2: return "a data asset";
    default: return "a resource";
  }
}

// Turns the library's exception into a failed Result. The "/" after the file name is the place in
// the document, here its root, as a syntax error belongs to no field.
Result<json> ParseJson(const std::string& file, std::string_view text) {
  try {
    return json::parse(text.begin(), text.end());
  } catch (const json::exception& e) {
    std::string what = e.what();
    // "[json.exception.parse_error.101] parse error at line 1, ..." → "parse error at line 1, ..."
    if (auto close = what.find("] "); what.rfind("[json.exception", 0) == 0 && close != std::string::npos)
      what = what.substr(close + 2);
    return Fail(file + ": /: malformed JSON: " + what);
  }
}
}  // namespace

Assets::Assets(std::string root) : root_(std::move(root)) {}
Assets::~Assets() = default;

std::string Assets::FileName(std::string_view path) { return "assets/resources/" + std::string(path) + ".json"; }

Result<const Template*> Assets::LoadTemplate(std::string_view path) { return LoadTemplateNested(std::string(path), 0); }
Result<const Template*> Assets::LoadScene(std::string_view path) { return LoadTemplateNested(std::string(path), 0, true); }

void Assets::Clear() {
  // Does nothing while a load runs, because the steps further up the stack still hold references
  // to entries in cache_.
  if (active_ != 0) return;
  kept_.clear();  // they point into the cache
  cache_.clear();
}

Result<std::string> Assets::ReadFile(const std::string& path, const std::string& file) const {
  // Binary mode hands the bytes to the parser without newline translation.
  std::ifstream in(root_ + "/" + file, std::ios::binary);
  if (!in) return Fail(file + ": /: no resource '" + path + "' (cannot open the file)");
  std::ostringstream ss;
  ss << in.rdbuf();
  if (in.bad()) return Fail(file + ": /: cannot read the file");
  return ss.str();
}

// Null has two meanings, told apart by error: left empty, the path is not cached and should be
// loaded; filled, it is cached as something else. A path loaded as a template and then asked for
// as a scene gives the second, and the caller passes that text to LoadFile as refused.
Assets::Entry* Assets::Cached(const std::string& path, Kind kind, const std::type_info& type, std::string& error) {
  auto it = cache_.find(path);
  if (it == cache_.end()) return nullptr;
  if (it->second.kind != kind || it->second.type != std::type_index(type)) {
    const bool typed = it->second.kind == Kind::Data || it->second.kind == Kind::Shared;
    error = FileName(path) + ": /: already loaded as " + KindName(static_cast<int>(it->second.kind)) +
            (typed ? " of another type" : "") + ", asked for as " +
            KindName(static_cast<int>(kind));
    return nullptr;
  }
  return &it->second;
}

void Assets::BeginLoad() {
  // Only the outermost load clears the list, so nested loads add their paths to the same one.
  if (active_++ == 0) added_.clear();
}

template <class R> R Assets::EndLoad(R result) {
  // A nested load hands its result back without logging or erasing. If a scene pulls in a template
  // that fails, active_ drops from 2 to 1 here, and the scene's own EndLoad deals with the cleanup
  // and the log, so one failure gives one log line.
  if (--active_ > 0) return result;
  if (!result) {
    // Drop everything this load pulled in: entries may point at the refused one.
    for (const std::string& p : added_) cache_.erase(p);
    Log::Error(result.Error());
  }
  added_.clear();
  return result;
}

template <class T, class Step>
Result<T> Assets::LoadFile(const std::string& path, int depth, const std::string& refused, Step step) {
  const std::string file = FileName(path);
  BeginLoad();
  // The inner lambda lets every early return reach the single EndLoad below, which keeps active_
  // balanced. The cache conflict is also tested in here, so that it is logged like other failures.
  Result<T> result = [&]() -> Result<T> {
    if (!refused.empty()) return Fail(refused);
    if (!IsValidResourcePath(path)) return Fail(file + ": /: invalid resource path '" + path + "'");
    // The outermost file has depth 0, so depth 32 is still accepted and 33 is refused.
    if (depth > kMaxReferenceDepth) return Fail(file + ": /: resource references nest too deeply");
    try {
      auto text = ReadFile(path, file);
      if (!text) return Fail(text.Error());
      auto doc = ParseJson(file, *text);
      if (!doc) return Fail(doc.Error());
      LoadContext ctx(this, file);
      ctx.depth = depth;
      return step(*doc, ctx);
    } catch (const std::exception& ex) {
      return Fail(file + ": /: cannot load: " + ex.what());
    }
  }();
  return EndLoad(std::move(result));
}

template <class T, class Step> Result<T> Assets::ParseText(const std::string& file, std::string_view text, Step step) {
  BeginLoad();
  Result<T> result = [&]() -> Result<T> {
    try {
      auto doc = ParseJson(file, text);
      if (!doc) return Fail(doc.Error());
      LoadContext ctx(this, file);
      return step(*doc, ctx);
    } catch (const std::exception& ex) {
      return Fail(file + ": /: cannot load: " + ex.what());
    }
  }();
  return EndLoad(std::move(result));
}

Result<const Template*> Assets::LoadTemplateNested(const std::string& path, int depth, bool scene) {
  const Kind kind = scene ? Kind::Scene : Kind::Template;
  std::string refused;
  if (Entry* e = Cached(path, kind, typeid(Template), refused)) return static_cast<const Template*>(e->templ.get());
  return LoadFile<const Template*>(path, depth, refused, [&](const json& doc, LoadContext& ctx) -> Result<const Template*> {
    // The entry goes in before parsing so that a cycle ends: if A refers to B and B back to A, the
    // second request for A finds this entry and gets its pointer, though the template is not
    // filled yet. Nested loads may grow the map meanwhile, but references to unordered_map
    // elements survive a rehash.
    Entry& e = cache_.emplace(path, Entry{kind, typeid(Template), std::make_unique<Template>(), nullptr}).first->second;
    added_.push_back(path);
    if (auto r = Template::Parse(*e.templ, doc, ctx, scene); !r) return Fail(r.Error());
    return static_cast<const Template*>(e.templ.get());
  });
}

Result<const void*> Assets::LoadDataNested(const std::string& path, const TypeInfo& type, LoadContext::MakeFn make,
                                           int depth) {
  std::string refused;
  // Makes the same check as Cached, but the message can also name the type asked for, taken from
  // its TypeInfo.
  if (auto it = cache_.find(path); it != cache_.end()) {
    if (it->second.kind == Kind::Data && it->second.type == type.type) return it->second.ptr;
    refused = FileName(path) + ": /: already loaded as " + KindName(static_cast<int>(it->second.kind)) +
              (it->second.kind == Kind::Data ? " of another type" : "") + ", asked for as " + type.name;
  }
  return LoadFile<const void*>(path, depth, refused, [&](const json& doc, LoadContext& ctx) -> Result<const void*> {
    std::shared_ptr<void> data = make();
    // Cached before its fields are parsed, for the same reason as templates. A resource that
    // refers back to this one gets the address of an object that still has its default values.
    Entry& e = cache_.emplace(path, Entry{Kind::Data, type.type, nullptr, data, data.get()}).first->second;
    added_.push_back(path);
    auto fields = ParseFields(doc, type, ctx, "");
    if (!fields) return Fail(fields.Error());
    // A data asset is not spawned into a scene, so its appliers get an empty context.
    const SpawnContext none{};
    for (const Applier& a : *fields) a(data.get(), none);
    return e.ptr;
  });
}

Result<std::shared_ptr<const void>> Assets::LoadSharedNested(const std::string& path, const std::type_info& type,
                                                             SharedParseFn parse, int depth) {
  using Shared = std::shared_ptr<const void>;
  std::string refused;
  if (Entry* e = Cached(path, Kind::Shared, type, refused)) return e->shared;
  return LoadFile<Shared>(path, depth, refused, [&](const json& doc, LoadContext& ctx) -> Result<Shared> {
    // Cached once parsed: these formats never refer back to themselves.
    auto value = parse(doc, ctx);
    if (!value) return Fail(value.Error());
    cache_.emplace(path, Entry{Kind::Shared, type, nullptr, nullptr, nullptr, *value});
    added_.push_back(path);
    return *value;
  });
}

Result<std::shared_ptr<const void>> Assets::ParseSharedText(const std::string& file, std::string_view text,
                                                            SharedParseFn parse) {
  return ParseText<std::shared_ptr<const void>>(file, text, [&](const json& doc, LoadContext& ctx) { return parse(doc, ctx); });
}

Result<std::unique_ptr<Template>> Assets::ReadTemplate(std::string_view path) {
  const std::string p(path);
  const std::string file = FileName(p);
  // Opens an outer load around ParseTemplate, which opens its own. The inner one then counts as
  // nested, so a parse error is logged once, and the references it pulled in are dropped here.
  BeginLoad();
  Result<std::unique_ptr<Template>> result = [&]() -> Result<std::unique_ptr<Template>> {
    if (!IsValidResourcePath(p)) return Fail(file + ": /: invalid resource path '" + p + "'");
    auto text = ReadFile(p, file);
    if (!text) return Fail(text.Error());
    return ParseTemplate(file, *text);
  }();
  return EndLoad(std::move(result));
}

Result<std::shared_ptr<const Template>> Assets::ReadTemplateKept(std::string_view path) {
  for (std::size_t i = 0; i < kept_.size(); ++i) {
    if (kept_[i].first != path) continue;
    std::shared_ptr<const Template> t = kept_[i].second;
    // Moves the template just used to the end, which makes the front the least recently used. With
    // A, B kept, asking for A gives B, A; reading C then drops B and leaves A, C.
    std::rotate(kept_.begin() + static_cast<std::ptrdiff_t>(i), kept_.begin() + static_cast<std::ptrdiff_t>(i) + 1, kept_.end());
    return t;
  }
  auto read = ReadTemplate(path);
  if (!read) return Failure{read.Error()};
  std::shared_ptr<const Template> t(std::move(*read));
  // Drops only the store's share; a caller still holding the evicted template keeps it alive.
  if (kept_.size() >= kKeptReads) kept_.erase(kept_.begin());
  kept_.emplace_back(std::string(path), t);
  return t;
}

Result<std::unique_ptr<Template>> Assets::ParseTemplate(const std::string& file, std::string_view text, bool scene) {
  using Made = std::unique_ptr<Template>;
  return ParseText<Made>(file, text, [&](const json& doc, LoadContext& ctx) -> Result<Made> {
    auto t = std::make_unique<Template>();
    if (auto r = Template::Parse(*t, doc, ctx, scene); !r) return Fail(r.Error());
    return t;
  });
}

// The object behind out must be of the type described. It is written only after every field has
// parsed, so a parse error leaves it as it was.
Result<void> Assets::ParseDataText(const std::string& file, std::string_view text, const TypeInfo& type, void* out) {
  return ParseText<void>(file, text, [&](const json& doc, LoadContext& ctx) -> Result<void> {
    auto fields = ParseFields(doc, type, ctx, "");
    if (!fields) return Fail(fields.Error());
    const SpawnContext none{};
    for (const Applier& a : *fields) a(out, none);
    return {};
  });
}

}  // namespace engine
