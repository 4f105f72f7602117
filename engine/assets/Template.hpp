#pragma once
// A template: an object tree loaded from JSON once, checked completely, and built afresh for every
// spawn. A scene file is a template with several roots.
//
// Template file (assets/resources/<path>.json):
//   { "name": "Grunt", "tag": "Enemy", "layer": 8, "active": true, "inject": true,
//     "transform": { "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1] },
//     "behaviours": [ { "type": "Health", "fields": { "_maxHealth": 40, "_head": "Body/Head" } } ],
//     "children": [ { "name": "Body", "children": [ { "name": "Head" } ] } ] }
// Every key but "name" is optional (tag "Untagged", layer 0, active, identity transform). Rotation is
// Euler degrees (Z, then X, then Y). Object paths start below the root ("." is the root itself).
// "inject": true is the injecting marker: the scene container calls Installer on a spawned copy.
// An object may be a copy of another template: { "template": "Enemies/Grunt", "name": "Boss",
// "transform": {...}, "behaviours": [...], "children": [...] } — the given keys override its root, extra
// behaviours and children are added, and paths reach into the copy ("Boss/Body/Head"). The outer
// template's marker decides injection.
//
// Scene file: { "name": "Game_Wexa", "objects": [ <object>, ... ] }; paths start with a root's name.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/assets/TypeInfo.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Result.hpp"

namespace engine {

class GameObject;
class LoadContext;
class Scene;
class Transform;

class Template {
 public:
  Template() = default;
  Template(const Template&) = delete;
  Template& operator=(const Template&) = delete;

  // Reads `doc` (a template, or a scene when `scene`) into `out`, which must be fresh. On failure `out`
  // is unusable and must be dropped. (Filling a template that already has an address lets a template
  // refer to itself, e.g. a spawner of its own kind.)
  static Result<void> Parse(Template& out, const nlohmann::json& doc, LoadContext& ctx, bool scene);

  const std::string& Name() const { return name_; }
  bool IsScene() const { return scene_; }
  bool Injects() const { return injects_; }
  std::size_t ObjectCount() const { return nodes_.size(); }

  // Builds a copy under `parent` (in the parent's scene; else a root of `scene`) with the template's
  // own local pose; the copy wakes (Awake, OnEnable) only once every field and reference is set and,
  // with the injecting marker, its Installer methods have run.
  GameObject& Spawn(Scene& scene, Transform* parent = nullptr) const;
  // The same at a world position and rotation.
  GameObject& Spawn(Scene& scene, const Vec3& position, const Quat& rotation, Transform* parent = nullptr) const;

  // Scenes: builds every object into `scene` with the roots held inactive; the caller injects and then
  // activates each root whose `active` is set.
  struct BuiltRoot {
    Handle<GameObject> object;
    bool active;
  };
  std::vector<BuiltRoot> BuildDormant(Scene& scene) const;

 private:
  struct BehaviourSpec {
    const TypeInfo* type;
    std::vector<Applier> fields;
    std::size_t offset = 0;  // first node of the template its references are relative to
  };
  struct Node {
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    Vec3 position{0.0f};
    Quat rotation{1, 0, 0, 0};
    Vec3 scale{1.0f};
    int parent = -1;
    std::vector<BehaviourSpec> behaviours;
  };
  class Parser;

  void Instantiate(Scene& scene, Transform* parent, std::vector<GameObject*>& objects) const;
  GameObject& Finish(Scene& scene, std::vector<GameObject*>& objects) const;

  std::string name_;
  bool scene_ = false;
  bool injects_ = false;
  bool complete_ = false;  // false while being read (a template that contains itself sees this)
  std::vector<Node> nodes_;  // depth first; a node's parent comes before it
};

}  // namespace engine
