#include "engine/runtime/Runtime.hpp"

#include <chrono>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Log.hpp"

namespace engine {

Runtime::Runtime()
    : persistent_(std::make_unique<Scene>(*this, time_, scheduler_, "DontDestroyOnLoad")),
      active_(std::make_unique<Scene>(*this, time_, scheduler_, "Empty")) {}

Runtime::~Runtime() {
  // Scenes first (their behaviours may still talk to services), then services newest first.
  pendingScene_.reset();
  active_.reset();
  persistent_.reset();
  scheduler_.Clear();  // routine frames go before the services their locals might use
  while (!order_.empty()) {
    HolderBase* h = order_.back().get();
    ForgetRecent();
    for (auto it = services_.begin(); it != services_.end(); ++it)
      if (it->second.holder == h) {
        services_.erase(it);
        break;
      }
    order_.pop_back();
  }
}

void Runtime::MissingService(const char* name) {
  Log::Errorf("Runtime: no service of type {} was set up", name);
  std::abort();
}

void Runtime::ReplaceActiveScene(std::unique_ptr<Scene> scene) {
  if (!scene) return;
  pendingScene_ = std::move(scene);
  if (!inFrame_) ApplySceneReplacement();
}

void Runtime::ApplySceneReplacement() {
  if (!pendingScene_) return;
  std::unique_ptr<Scene> old = std::move(active_);
  active_ = std::move(pendingScene_);
  old.reset();  // tears down every object of the old scene
  auto hooks = sceneChanged_;
  for (auto& fn : hooks) fn(*active_);
}

int Runtime::AddHook(Phase phase, Hook hook, int order) {
  auto& list = hooks_[static_cast<int>(phase)];
  const int id = ++nextHookId_;
  HookEntry e{id, order, std::move(hook)};
  auto pos = std::upper_bound(list.begin(), list.end(), order, [](int o, const HookEntry& h) { return o < h.order; });
  list.insert(pos, std::move(e));
  return id;
}

void Runtime::RemoveHook(int id) {
  for (auto& list : hooks_)
    for (auto& h : list)
      if (h.id == id) h.fn = nullptr;
}

void Runtime::RunHooks(Phase phase) {
  const int p = static_cast<int>(phase);
  auto& list = hooks_[p];
  // A hook may add or remove hooks, which shifts the list: walk a snapshot of the ids. Hooks added
  // now first run the next time this phase comes round. The snapshot's storage is kept between
  // frames (phases run several times a frame); a run of the phase inside a hook takes its own.
  std::vector<int> nested;
  std::vector<int>& ids = hookRuns_[p] == 0 ? hookIds_[p] : nested;
  struct Running {
    int& runs;
    explicit Running(int& r) : runs(r) { ++runs; }
    ~Running() { --runs; }
  } running(hookRuns_[p]);
  ids.clear();
  for (const auto& h : list) ids.push_back(h.id);
  std::size_t cursor = 0;
  for (int id : ids) {
    if (cursor >= list.size() || list[cursor].id != id) {
      cursor = 0;
      while (cursor < list.size() && list[cursor].id != id) ++cursor;
      if (cursor == list.size()) continue;
    }
    if (list[cursor].fn) {
      Hook fn = list[cursor].fn;
      fn();
    }
    ++cursor;
  }
  std::erase_if(list, [](const HookEntry& h) { return !h.fn; });
}

void Runtime::Frame(float deltaSeconds) {
  using Clock = std::chrono::steady_clock;
  Clock::time_point mark = timing_ ? Clock::now() : Clock::time_point{};
  // Adds the time since the last mark to `slot` (when timing) and moves the mark.
  auto lap = [&](double& slot) {
    if (!timing_) return;
    const Clock::time_point now = Clock::now();
    slot = std::chrono::duration<double, std::milli>(now - mark).count();
    mark = now;
  };
  timings_ = {};
  inFrame_ = true;
  time_.BeginFrame(deltaSeconds);
  persistent_->RunStarts();
  active_->RunStarts();
  RunHooks(Phase::Input);
  lap(timings_.input);
  while (time_.NextFixedStep()) {
    persistent_->RunFixedUpdate();
    active_->RunFixedUpdate();
    RunHooks(Phase::PhysicsStep);
    scheduler_.RunFixedStep();
  }
  time_.EndFixedSteps();
  lap(timings_.physics);
  persistent_->RunUpdate();
  active_->RunUpdate();
  scheduler_.RunRoutines();
  RunHooks(Phase::Routines);
  scheduler_.RunDelayedCalls();
  tweens_.Update();
  RunHooks(Phase::Tweens);
  persistent_->RunLateUpdate();
  active_->RunLateUpdate();
  lap(timings_.logic);
  RunHooks(Phase::Animation);
  lap(timings_.animation);
  RunHooks(Phase::Render);
  lap(timings_.render);
  RunHooks(Phase::UI);
  lap(timings_.ui);
  scheduler_.RunEndOfFrame();
  persistent_->EndOfFrame();
  active_->EndOfFrame();
  inFrame_ = false;
  ApplySceneReplacement();
  RunHooks(Phase::EndOfFrame);
  lap(timings_.end);
}

}  // namespace engine
