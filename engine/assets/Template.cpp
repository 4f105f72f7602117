/*
 * Turns a template or scene document into a flat node list and spawns copies of that list. Parsing
 * takes two passes: ReadNode adds each object before its children, so a parent's index is lower
 * than its children's, and only then are behaviour fields read, since they may refer to objects
 * anywhere in the tree. Instantiate relies on that order, builds objects under matching indices
 * with the roots inactive, and then applies the fields. Finish injects dependencies and sets the
 * roots' active state last; BuildDormant stops before both steps.
 */
#include "engine/assets/Template.hpp"

#include <nlohmann/json.hpp>

#include "engine/assets/FieldCodec.hpp"
#include "engine/assets/LoadContext.hpp"
#include "engine/assets/TypeRegistry.hpp"
#include "engine/core/Log.hpp"
#include "engine/di/Container.hpp"
#include "engine/scene/Scene.hpp"

namespace engine {

using nlohmann::json;

namespace {
constexpr int kMaxDepth = 64;  // deeper trees are a broken file, and would exhaust the stack

bool OneOf(std::string_view key, std::initializer_list<std::string_view> keys) {
  for (auto k : keys)
    if (k == key) return true;
  return false;
}
}  // namespace

// nodes_ and skeleton_ grow in step, so one index names the same object in both; the skeleton is
// what FindObject searches while the fields are parsed.
class Template::Parser {
 public:
  Parser(Template& out, LoadContext& ctx) : t_(out), ctx_(ctx) {}

  Result<void> Run(const json& doc, bool scene) {
    if (!doc.is_object()) return ctx_.Error("", std::string("expected an object, got ") + JsonKindName(doc));
    t_.scene_ = scene;
    if (scene) {
      for (auto it = doc.begin(); it != doc.end(); ++it)
        if (!OneOf(it.key(), {"name", "objects"}))
          return ctx_.Error(PointerAppend("", it.key()), "unknown key '" + it.key() + "' in a scene");
      auto name = Required(doc, "", "name");
      if (!name) return Failure{name.Error()};
      t_.name_ = *name;
      if (auto it = doc.find("objects"); it != doc.end()) {
        if (!it->is_array()) return ctx_.Error("/objects", std::string("expected an array, got ") + JsonKindName(*it));
        for (std::size_t i = 0; i < it->size(); ++i)
          if (auto r = ReadNode((*it)[i], PointerAppend("/objects", i), -1, 0, false); !r) return r;
      }
    } else {
      if (auto r = ReadNode(doc, "", -1, 0, true); !r) return r;
      t_.name_ = t_.nodes_[0].name;
    }
    ctx_.SetNodes(&skeleton_, scene);
    for (std::size_t i = 0; i < pending_.size(); ++i)
      if (auto r = ReadFields(pending_[i]); !r) return r;
    return {};
  }

 private:
  // Holds indices because nodes_ may reallocate as it grows. The fields pointer leads into the
  // JSON document, which must stay alive and unchanged until Run ends.
  struct PendingBehaviour {
    std::size_t node;
    std::size_t index;
    const json* fields;
    std::string where;
  };

  Result<std::string> Required(const json& obj, const std::string& where, const char* key) {
    auto it = obj.find(key);
    if (it == obj.end()) return ctx_.Error(where, std::string("missing \"") + key + "\"");
    return ParseString(*it, ctx_, PointerAppend(where, key));
  }

  Result<void> ReadNode(const json& j, const std::string& where, int parent, int depth, bool isRoot) {
    if (depth > kMaxDepth) return ctx_.Error(where, "objects nest too deeply");
    if (!j.is_object()) return ctx_.Error(where, std::string("expected an object, got ") + JsonKindName(j));
    for (auto it = j.begin(); it != j.end(); ++it) {
      const bool known =
          OneOf(it.key(), {"name", "tag", "layer", "active", "transform", "behaviours", "children", "template"}) ||
                         (isRoot && it.key() == "inject");
      if (!known) return ctx_.Error(PointerAppend(where, it.key()), "unknown key '" + it.key() + "'");
    }
    // Taken before anything is added, this is the index of the new node and equally of a grafted
    // tree's root, because Graft appends from the same position.
    const std::size_t index = t_.nodes_.size();
    const auto templ = j.find("template");
    if (templ != j.end()) {
      if (auto r = Graft(*templ, where + "/template", parent); !r) return r;
    } else {
      t_.nodes_.emplace_back();
      skeleton_.emplace_back();
      t_.nodes_.back().parent = parent;
      skeleton_.back().parent = parent;
      if (parent >= 0) skeleton_[static_cast<std::size_t>(parent)].children.push_back(static_cast<int>(index));
    }
    {
      // Keys given next to "template" override the copied root.
      Node& n = t_.nodes_[index];
      if (templ == j.end() || j.contains("name")) {
        auto name = Required(j, where, "name");
        if (!name) return Failure{name.Error()};
        n.name = *name;
      }
      if (auto it = j.find("tag"); it != j.end()) {
        auto tag = ParseString(*it, ctx_, where + "/tag");
        if (!tag) return Failure{tag.Error()};
        n.tag = *tag;
      }
      if (auto it = j.find("layer"); it != j.end()) {
        auto layer = ParseInt(*it, ctx_, where + "/layer");
        if (!layer) return Failure{layer.Error()};
        if (*layer < 0 || *layer > 31) return ctx_.Error(where + "/layer", "layer must be 0..31");
        n.layer = *layer;
      }
      if (auto it = j.find("active"); it != j.end()) {
        auto active = ParseBool(*it, ctx_, where + "/active");
        if (!active) return Failure{active.Error()};
        n.active = *active;
      }
      if (auto it = j.find("inject"); it != j.end()) {
        auto inject = ParseBool(*it, ctx_, where + "/inject");
        if (!inject) return Failure{inject.Error()};
        t_.injects_ = *inject;
      }
      if (auto it = j.find("transform"); it != j.end())
        if (auto r = ReadTransform(*it, where + "/transform", n); !r) return r;
      // Set after any override, so paths find a grafted object by its new name.
      skeleton_[index].name = n.name;
    }
    if (auto it = j.find("behaviours"); it != j.end()) {
      const std::string at = where + "/behaviours";
      if (!it->is_array()) return ctx_.Error(at, std::string("expected an array, got ") + JsonKindName(*it));
      for (std::size_t i = 0; i < it->size(); ++i) {
        const json& b = (*it)[i];
        const std::string bw = PointerAppend(at, i);
        if (!b.is_object()) return ctx_.Error(bw, std::string("expected an object, got ") + JsonKindName(b));
        for (auto k = b.begin(); k != b.end(); ++k)
          if (!OneOf(k.key(), {"type", "fields"}))
            return ctx_.Error(PointerAppend(bw, k.key()), "unknown key '" + k.key() + "'");
        auto type = Required(b, bw, "type");
        if (!type) return Failure{type.Error()};
        const TypeInfo* info = TypeRegistry::Instance().FindByName(*type);
        if (!info || !info->IsBehaviour()) return ctx_.Error(bw + "/type", "unknown behaviour type '" + *type + "'");
        // Both lists are appended together, since a reference stores a behaviour by its position.
        // On a grafted root with two copied behaviours the first one added here gets position 2.
        t_.nodes_[index].behaviours.push_back(BehaviourSpec{info, {}});
        skeleton_[index].behaviours.push_back(info);
        if (auto f = b.find("fields"); f != b.end())
          pending_.push_back(PendingBehaviour{index, t_.nodes_[index].behaviours.size() - 1, &*f, bw + "/fields"});
      }
    }
    if (auto it = j.find("children"); it != j.end()) {
      const std::string at = where + "/children";
      if (!it->is_array()) return ctx_.Error(at, std::string("expected an array, got ") + JsonKindName(*it));
      for (std::size_t i = 0; i < it->size(); ++i)
        if (auto r = ReadNode((*it)[i], PointerAppend(at, i), static_cast<int>(index), depth + 1, false); !r) return r;
    }
    return {};
  }

  // A copy of another template's tree in place of this node. Its references were checked when it was
  // loaded and stay relative to its own block of nodes (BehaviourSpec::offset).
  Result<void> Graft(const json& v, const std::string& where, int parent) {
    auto path = ParseResourcePath(v, ctx_, where);
    if (!path) return Failure{path.Error()};
    auto loaded = ctx_.LoadTemplate(*path, where);
    if (!loaded) return Failure{loaded.Error()};
    const Template& sub = **loaded;
    if (sub.IsScene()) return ctx_.Error(where, "'" + *path + "' is a scene, not a template");
    // Still being read: it contains itself, directly or through others.
    if (!sub.complete_) return ctx_.Error(where, "template '" + *path + "' contains itself");
    const std::size_t base = t_.nodes_.size();
    for (std::size_t k = 0; k < sub.nodes_.size(); ++k) {
      Node copy = sub.nodes_[k];
      // With base 5, the copied root gets the given parent, and a node whose parent was 2 now has
      // parent 7.
      copy.parent = k == 0 ? parent : static_cast<int>(base) + sub.nodes_[k].parent;
      SkeletonNode sk;
      sk.name = copy.name;
      sk.parent = copy.parent;
      for (BehaviourSpec& b : copy.behaviours) {
        // Added to, not assigned, because the spec may come from a graft inside the copied
        // template: offset 3 becomes 8 with base 5, and its stored node 2 then means objects[10]
        // at spawn.
        b.offset += base;
        sk.behaviours.push_back(b.type);
      }
      if (copy.parent >= 0)
        skeleton_[static_cast<std::size_t>(copy.parent)].children.push_back(static_cast<int>(base + k));
      t_.nodes_.push_back(std::move(copy));
      skeleton_.push_back(std::move(sk));
    }
    return {};
  }

  // Missing keys leave the node's values alone, which on a grafted node are the copied ones. The
  // rotation is authored as three numbers and goes through Euler before it is stored.
  Result<void> ReadTransform(const json& j, const std::string& where, Node& n) {
    if (!j.is_object()) return ctx_.Error(where, std::string("expected an object, got ") + JsonKindName(j));
    for (auto it = j.begin(); it != j.end(); ++it) {
      const std::string at = PointerAppend(where, it.key());
      if (!OneOf(it.key(), {"position", "rotation", "scale"})) return ctx_.Error(at, "unknown key '" + it.key() + "'");
      auto v = ParseVec3(it.value(), ctx_, at);
      if (!v) return Failure{v.Error()};
      if (it.key() == "position") n.position = *v;
      else if (it.key() == "rotation") n.rotation = Euler(*v);
      else n.scale = *v;
    }
    return {};
  }

  Result<void> ReadFields(const PendingBehaviour& p) {
    BehaviourSpec& def = t_.nodes_[p.node].behaviours[p.index];
    auto fields = ParseFields(*p.fields, *def.type, ctx_, p.where);
    if (!fields) return Failure{fields.Error()};
    def.fields = std::move(*fields);
    return {};
  }

  Template& t_;
  LoadContext& ctx_;
  std::vector<SkeletonNode> skeleton_;
  std::vector<PendingBehaviour> pending_;
};

Result<void> Template::Parse(Template& out, const json& doc, LoadContext& ctx, bool scene) {
  Parser parser(out, ctx);
  auto r = parser.Run(doc, scene);
  // ctx outlives the parser, whose skeleton_ it points to, so the pointer is cleared after a
  // failure as well.
  ctx.SetNodes(nullptr, false);
  // Set only once Run has ended, which is how Graft recognises a template that is still being
  // read.
  out.complete_ = r.Ok();
  return r;
}

// Works in two passes so that a handle to a later node finds an existing object when the fields
// are applied. The caller gets the objects at the same indices as nodes_, with the roots still
// inactive.
void Template::Instantiate(Scene& scene, Transform* parent, std::vector<GameObject*>& objects) const {
  objects.resize(nodes_.size());
  for (std::size_t i = 0; i < nodes_.size(); ++i) {
    const Node& n = nodes_[i];
    Transform* p = n.parent < 0 ? parent : &objects[static_cast<std::size_t>(n.parent)]->GetTransform();
    GameObject& g = scene.CreateObject(n.name, p);
    // Roots are held inactive until the copy is complete; below an inactive root nothing wakes.
    g.SetActive(n.parent < 0 ? false : n.active);
    g.SetTag(n.tag);
    g.SetLayer(n.layer);
    Transform& t = g.GetTransform();
    t.SetLocalPosition(n.position);
    t.SetLocalRotation(n.rotation);
    t.SetLocalScale(n.scale);
    // Attached in spec order, so behaviours[k] below is the object made from spec k.
    for (const BehaviourSpec& b : n.behaviours) g.AttachDormant(b.type->create());
    objects[i] = &g;
  }
  const std::span<GameObject* const> all(objects);
  for (std::size_t i = 0; i < nodes_.size(); ++i) {
    const auto& behaviours = objects[i]->Behaviours();
    for (std::size_t k = 0; k < nodes_[i].behaviours.size(); ++k) {
      const BehaviourSpec& def = nodes_[i].behaviours[k];
      // Stored node indices count from the start of the spec's own block, so the span starts
      // there: index 1 with offset 4 is objects[5].
      const SpawnContext sc{all.subspan(def.offset)};
      // Field appliers cast the void pointer back to the concrete type, so it must be made from a
      // pointer of that type; a Behaviour pointer could hold another address when there are
      // several bases.
      void* owner = def.type->owner(*behaviours[k]);
      for (const Applier& a : def.fields) a(owner, sc);
    }
  }
}

GameObject& Template::Spawn(Scene& scene, Transform* parent) const {
  // A parent decides the scene: the scene argument counts only when parent is null.
  Scene& target = parent ? parent->GetGameObject().GetScene() : scene;
  std::vector<GameObject*> objects;
  Instantiate(target, parent, objects);
  return Finish(target, objects);
}

GameObject& Template::Spawn(Scene& scene, const Vec3& position, const Quat& rotation, Transform* parent) const {
  Scene& target = parent ? parent->GetGameObject().GetScene() : scene;
  std::vector<GameObject*> objects;
  Instantiate(target, parent, objects);
  // Each root gets the same pose in place of its authored one, before Finish activates it, so
  // waking behaviours already see it.
  for (std::size_t i = 0; i < nodes_.size(); ++i)
    if (nodes_[i].parent < 0) objects[i]->GetTransform().SetPositionAndRotation(position, rotation);
  return Finish(target, objects);
}

GameObject& Template::Finish(Scene& scene, std::vector<GameObject*>& objects) const {
  if (objects.empty()) return scene.CreateObject(name_);  // an empty scene file spawned as a template
  // Handles, because injection and activation run behaviour code that may destroy a root; a
  // destroyed one then reads as empty and is skipped.
  std::vector<Handle<GameObject>> roots;
  for (std::size_t i = 0; i < nodes_.size(); ++i)
    if (nodes_[i].parent < 0) roots.emplace_back(objects[i]);
  // Injection comes before activation, so Installer has run by the time behaviours wake. Without a
  // container the spawn goes on with a warning.
  if (injects_) {
    if (Container* c = Container::ForScene(scene)) {
      for (auto& r : roots)
        if (r) c->InjectTree(*r);
    } else {
      Log::Warningf("Template {}: spawned into scene '{}', which has no container; Installer not called", name_,
                    scene.Name());
    }
  }
  GameObject& first = *objects[0];
  // r counts roots while i counts nodes: with roots at nodes 0 and 3, node 3 uses roots[1]. It
  // advances even for an empty handle, which keeps the two aligned.
  for (std::size_t i = 0, r = 0; i < nodes_.size(); ++i)
    if (nodes_[i].parent < 0) {
      if (GameObject* g = roots[r++].Get()) g->SetActive(nodes_[i].active);
    }
  return first;
}

// Leaves injection and activation to the caller: the roots are returned inactive with their
// authored active flag beside them, and an empty scene gives an empty list.
std::vector<Template::BuiltRoot> Template::BuildDormant(Scene& scene) const {
  std::vector<GameObject*> objects;
  Instantiate(scene, nullptr, objects);
  std::vector<BuiltRoot> roots;
  for (std::size_t i = 0; i < nodes_.size(); ++i)
    if (nodes_[i].parent < 0) roots.push_back(BuiltRoot{Handle<GameObject>(objects[i]), nodes_[i].active});
  return roots;
}

}  // namespace engine
