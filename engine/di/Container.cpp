#include "engine/di/Container.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/TypeName.hpp"

namespace engine {

namespace {
// Scene → its container. Main thread only; see Container::ForScene.
std::unordered_map<const Scene*, Container*>& SceneContainers() {
  static std::unordered_map<const Scene*, Container*> map;
  return map;
}
// Behaviour class → how to call its Installer. Filled during static initialisation.
std::unordered_map<std::type_index, Container::InstallerCall>& InstallerCalls() {
  static std::unordered_map<std::type_index, Container::InstallerCall> map;
  return map;
}
}  // namespace

void Container::RegisterInstaller(const std::type_info& type, InstallerCall call) {
  InstallerCalls()[std::type_index(type)] = call;
}

Container::Container(Container* parent, Scene* scene) : parent_(parent), scene_(scene) {
  if (scene_) SceneContainers()[scene_] = this;
}

Container::~Container() {
  if (scene_) {
    auto& map = SceneContainers();
    // A newer container may have taken the slot (a scene allocated at the same address).
    if (auto it = map.find(scene_); it != map.end() && it->second == this) map.erase(it);
  }
  while (!created_.empty()) created_.pop_back();
}

Container* Container::ForScene(const Scene& scene) {
  auto& map = SceneContainers();
  auto it = map.find(&scene);
  return it == map.end() ? nullptr : it->second;
}

Container::Entry* Container::Add(const std::type_info& type, Kind kind) {
  const std::type_index key(type);
  if (entries_.count(key)) {
    Log::Errorf("Container: {} is already bound here; the second binding is ignored", TypeNameOf(type));
    return nullptr;
  }
  order_.push_back(key);
  recent_.fill({});  // a type looked for in vain may be bound now
  return &entries_.emplace(key, Entry{key, &type, kind}).first->second;
}

Container::Entry* Container::Find(const std::type_info& type) {
  // Services are looked up every frame (spawned objects, the built-in player): the last answer for
  // a type is kept, found or not, by the address of its type_info (another address for the same
  // type only misses the shortcut). Entries are never removed, so a kept one stays valid.
  Recent& r = recent_[(reinterpret_cast<std::uintptr_t>(&type) >> 4) % recent_.size()];
  if (r.type == &type) return r.entry;
  auto it = entries_.find(std::type_index(type));
  Entry* e = it == entries_.end() ? nullptr : &it->second;
  r = Recent{&type, e};
  return e;
}

void* Container::Get(Entry& e) {
  switch (e.kind) {
    case Kind::Found:
    case Kind::Instance:
      if (e.fromObject) {
        Object* o = e.handle.Get();
        return o ? e.fromObject(o) : nullptr;
      }
      return e.ptr;
    case Kind::Created:
      if (e.ptr) return e.ptr;
      if (e.constructing) {
        Log::Errorf("Container: {} needs itself to be created (a dependency cycle)", TypeNameOf(*e.info));
        return nullptr;
      }
      e.constructing = true;
      {
        void* out = nullptr;
        std::unique_ptr<HolderBase> holder = e.create(*this, out);
        if (holder) {
          created_.push_back(std::move(holder));
          e.ptr = out;
        }
      }
      e.constructing = false;
      return e.ptr;
  }
  return nullptr;
}

void Container::Finish() {
  if (finished_) return;  // Installer methods run once per container
  finished_ = true;
  // Copy: an eager constructor may bind more.
  const std::vector<std::type_index> order = order_;
  for (const std::type_index& t : order)
    if (Entry* e = &entries_.at(t); e->eager) Get(*e);
  if (!scene_) return;
  std::vector<Handle<GameObject>> roots;
  for (Transform* r : scene_->Roots()) roots.emplace_back(&r->GetGameObject());
  for (auto& h : roots)
    if (GameObject* g = h.Get()) InjectTree(*g);
}

void Container::InjectTree(GameObject& root) {
  // Collect first: an Installer may create or destroy objects.
  std::vector<Handle<Behaviour>> targets;
  std::vector<GameObject*> stack{&root};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    for (const auto& b : g->Behaviours()) targets.emplace_back(b.get());
    const auto& children = g->GetTransform().Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(&(*it)->GetGameObject());
  }
  for (auto& h : targets)
    if (Behaviour* b = h.Get()) InjectRegistered(*b);
}

bool Container::InjectRegistered(Behaviour& target) {
  const auto& calls = InstallerCalls();
  auto it = calls.find(std::type_index(typeid(target)));
  if (it == calls.end()) return false;
  it->second(target, *this);
  return true;
}

void Container::ReportNotInScene(const std::type_info& type) const {
  Log::Errorf("Container: no {} in scene '{}' (needed exactly one, inactive objects included)", TypeNameOf(type),
              scene_ ? scene_->Name() : std::string("none"));
}

void Container::ReportSeveralInScene(const std::type_info& type, int count, const std::string& boundOn) const {
  Log::Warningf("Container: {} behaviours of class {} in scene '{}'; the first, on '{}', is bound", count,
                TypeNameOf(type), scene_ ? scene_->Name() : std::string("none"), boundOn);
}

void Container::ReportCannotCreate(const std::type_info& type, const std::type_info& missing) const {
  Log::Errorf("Container: cannot create {}: it needs {}, which is not bound", TypeNameOf(type), TypeNameOf(missing));
}

void Container::ReportCannotInject(const std::string& objectName, const std::type_info& type,
                                   const std::type_info& missing) const {
  Log::Errorf("Container: Installer of {} on '{}' not called: it needs {}, which is not bound", TypeNameOf(type),
              objectName, TypeNameOf(missing));
}

}  // namespace engine
