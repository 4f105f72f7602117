/*
 * Turns entries of a build list into running scenes. Each load is an operation that passes through
 * read, build, wait and activation: Step advances the pending ones at the end of a frame, while
 * LoadScene pushes its own through in one call. Activation hands the built scene to the runtime,
 * whose scene-changed hook leads back into OnSceneChanged; activating_ carries the load across
 * that gap. There the new container is filled and finished before the scene's roots are woken.
 */
#include "engine/runtime/SceneManager.hpp"

#include "engine/assets/Assets.hpp"
#include "engine/core/Log.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/di/CompositionRoot.hpp"
#include "engine/scene/Scene.hpp"

namespace engine {

namespace {
// SceneName returns a reference, so its empty answer needs storage that outlives the call.
const std::string kNoName;
constexpr float kReadProgress = 0.45f;
constexpr float kBuiltProgress = 0.9f;
}  // namespace

SceneManager::SceneManager(Runtime& runtime, Assets& assets, std::vector<std::string> buildList)
    : runtime_(&runtime), assets_(&assets), buildList_(std::move(buildList)), alive_(std::make_shared<SceneManager*>(this)) {
  project_.BindInstance<Runtime>(runtime);
  project_.BindInstance<Assets>(assets);
  project_.BindInstance<SceneManager>(*this);
  // Loads advance after the frame's deferred destroys, outside the frame, so an activation applies at once.
  frameHook_ = runtime.AddHook(Phase::EndOfFrame, [this] { Step(); }, -100);
  // Scene-changed hooks have no id to remove them by, so this one can outlast the manager; the
  // weak reference then fails to lock and the call does nothing.
  std::weak_ptr<SceneManager*> weak = alive_;
  runtime.SceneChangedHooks().push_back([weak](Scene& scene) {
    if (auto self = weak.lock()) (*self)->OnSceneChanged(scene);
  });
}

// The frame hook captures this, so it has to go before the members do. The runtime must still be
// alive here.
SceneManager::~SceneManager() {
  runtime_->RemoveHook(frameHook_);
  alive_.reset();
  pending_.clear();
  sceneContainer_.reset();
}

const std::string& SceneManager::SceneName(int buildIndex) const {
  return buildIndex >= 0 && buildIndex < SceneCount() ? buildList_[static_cast<std::size_t>(buildIndex)] : kNoName;
}

// With duplicate names the lowest index wins.
int SceneManager::BuildIndexOf(std::string_view name) const {
  for (std::size_t i = 0; i < buildList_.size(); ++i)
    if (buildList_[i] == name) return static_cast<int>(i);
  return -1;
}

int SceneManager::AddSceneBuiltHook(SceneBuiltHook hook) {
  builtHooks_.emplace_back(++nextHookId_, std::move(hook));
  return nextHookId_;
}

void SceneManager::RemoveSceneBuiltHook(int id) {
  std::erase_if(builtHooks_, [id](const auto& h) { return h.first == id; });
}

std::shared_ptr<SceneManager::LoadOperation> SceneManager::Start(int buildIndex, bool allow) {
  auto op = std::make_shared<LoadOperation>();
  op->buildIndex_ = buildIndex;
  op->allow_ = allow;
  // Covers an index out of range and a blank entry alike. The failed operation is already done and
  // never enters pending_.
  if (SceneName(buildIndex).empty()) {
    op->error_ = "SceneManager: no scene at build index " + std::to_string(buildIndex) + " (the build list has " +
                 std::to_string(SceneCount()) + ")";
    op->done_ = true;
    Log::Error(op->error_);
    return op;
  }
  // pending_ keeps the operation alive even if the caller drops its pointer; activating_ relies on
  // that.
  pending_.push_back(op);
  return op;
}

std::shared_ptr<SceneManager::LoadOperation> SceneManager::LoadSceneAsync(int buildIndex, bool allowActivation) {
  return Start(buildIndex, allowActivation);
}

std::shared_ptr<SceneManager::LoadOperation> SceneManager::LoadSceneAsync(std::string_view name, bool allowActivation) {
  const int index = BuildIndexOf(name);
  if (index < 0) {
    auto op = std::make_shared<LoadOperation>();
    op->error_ = "SceneManager: no scene named '" + std::string(name) + "' in the build list";
    op->done_ = true;
    Log::Error(op->error_);
    return op;
  }
  return Start(index, allowActivation);
}

Result<void> SceneManager::LoadScene(std::string_view name) {
  const int index = BuildIndexOf(name);
  if (index < 0) {
    Log::Errorf("SceneManager: no scene named '{}' in the build list", name);
    return Fail("SceneManager: no scene named '" + std::string(name) + "' in the build list");
  }
  return LoadScene(index);
}

Result<void> SceneManager::LoadScene(int buildIndex) {
  // The first Advance reads, the second builds and returns true, then Activate runs. Outside a
  // frame the operation is done by then; inside one it stops at Activating.
  auto op = Start(buildIndex, true);
  // Both stages at once, then activation (deferred to the end of the frame inside one).
  while (!op->done_ && op->stage_ != LoadOperation::Stage::Activating) {
    if (Advance(*op)) Activate(*op);
  }
  // An operation still Activating stays in pending_ until OnSceneChanged has finished it and a
  // later Step removes it.
  std::erase_if(pending_, [](const auto& o) { return o->done_; });
  // Inside a frame, success means the scene was built and handed over, not yet that it is active.
  if (op->Failed()) return Fail(op->error_);
  return {};
}

void SceneManager::Step() {
  const auto ops = pending_;  // an activation may start another load
  for (const auto& op : ops)
    if (!op->done_ && Advance(*op)) Activate(*op);
  std::erase_if(pending_, [](const auto& o) { return o->done_; });
}

// Does at most one stage per call, so an async load reads at one Step (progress 0.45) and builds
// at the next (0.9). If allowed, it activates in that second Step.
bool SceneManager::Advance(LoadOperation& op) {
  using Stage = LoadOperation::Stage;
  switch (op.stage_) {
    case Stage::Read: {
      auto t = assets_->LoadScene("Scenes/" + SceneName(op.buildIndex_));
      if (!t) {
        op.error_ = t.Error();
        op.done_ = true;
        return false;
      }
      // A plain pointer that the Build stage uses, for an async load one Step later; the template
      // has to stay alive until then.
      op.template_ = *t;
      op.progress_ = kReadProgress;
      op.stage_ = Stage::Build;
      return false;
    }
    case Stage::Build:
      op.scene_ = runtime_->MakeScene(SceneName(op.buildIndex_), op.buildIndex_);
      for (auto& r : op.template_->BuildDormant(*op.scene_)) op.roots_.emplace_back(r.object, r.active);
      // Activate moves scene_ away, so the address is kept for OnSceneChanged to recognise the
      // scene.
      op.built_ = op.scene_.get();
      op.progress_ = kBuiltProgress;
      op.stage_ = Stage::Wait;
      return op.allow_;
    // Asked again at each Step, so AllowActivation takes effect at the next one.
    case Stage::Wait: return op.allow_;
    case Stage::Activating:
    case Stage::Done: return false;
  }
  return false;
}

void SceneManager::Activate(LoadOperation& op) {
  op.stage_ = LoadOperation::Stage::Activating;
  activating_ = &op;
  runtime_->ReplaceActiveScene(std::move(op.scene_));  // outside a frame OnSceneChanged runs right here
}

void SceneManager::OnSceneChanged(Scene& scene) {
  LoadOperation* op = activating_;
  // The previous scene is gone; so is its container.
  sceneContainer_.reset();
  if (!op) return;  // a scene made elsewhere: no container
  if (op->built_ != &scene) {
    // Another replacement won within the same frame; this load's scene was dropped unseen.
    op->error_ = "SceneManager: scene '" + SceneName(op->buildIndex_) + "' was replaced before it activated";
    op->stage_ = LoadOperation::Stage::Done;
    op->done_ = true;
    activating_ = nullptr;
    Log::Warning(op->error_);
    return;
  }
  // Cleared before any outside code runs, so a load started from a hook or an Awake can set it for
  // itself.
  activating_ = nullptr;
  sceneContainer_ = std::make_unique<Container>(&project_, &scene);
  // Handles, because one root's InstallBindings may destroy another; a dead one is skipped.
  std::vector<Handle<Behaviour>> roots;
  for (CompositionRoot* r : scene.FindAll<CompositionRoot>(true)) roots.emplace_back(r);
  for (auto& h : roots)
    if (auto* r = static_cast<CompositionRoot*>(h.Get())) r->InstallBindings(*sceneContainer_, project_);
  // A copy, so a hook may add or remove hooks while the list is walked.
  const auto hooks = builtHooks_;
  for (const auto& h : hooks) h.second(scene, *sceneContainer_);
  sceneContainer_->Finish();
  // Waking comes after Finish, so Awake already finds the container complete. Roots recorded as
  // inactive stay asleep.
  for (auto& [object, active] : op->roots_)
    if (GameObject* g = object.Get(); g && active) g->SetActive(true);
  op->roots_.clear();
  op->progress_ = 1.0f;
  op->stage_ = LoadOperation::Stage::Done;
  op->done_ = true;
}

void SceneManager::DontDestroyOnLoad(GameObject& object) {
  // The whole tree moves, not just the object; a root already in the persistent scene is left
  // alone.
  GameObject& root = object.GetTransform().Root().GetGameObject();
  if (&root.GetScene() != &runtime_->PersistentScene()) root.GetScene().MoveObjectTo(root, runtime_->PersistentScene());
}

}  // namespace engine
