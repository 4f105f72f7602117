/*
 * Owns a scene's objects and runs their behaviours through the frame phases. Objects sit in an
 * unordered vector and know their slot, so one leaves by swapping the last into its place. Live
 * behaviours are listed per phase; leaving a list only nulls the slot. Destroy requests are
 * queued, and EndOfFrame carries them out before it closes those holes. Tree changes call Touch,
 * whose new revision tells remembered searches to look again.
 */
#include "engine/scene/Scene.hpp"

#include <algorithm>
#include <atomic>

#include "engine/time/Time.hpp"

namespace engine {

Scene::Scene(Runtime& runtime, const Time& time, Scheduler& scheduler, std::string name, int buildIndex)
    : runtime_(&runtime), time_(&time), scheduler_(&scheduler), name_(std::move(name)), buildIndex_(buildIndex) {
  // Moves revision_ off 0, the value a fresh SceneLookup starts from, so that its first query does
  // search.
  Touch();
}

Scene::~Scene() {
  tearingDown_ = true;
  // DestroyNow takes the object off roots_, which is what ends this loop. Marking first lets
  // callbacks in the subtree see that their object is going.
  while (!roots_.empty()) {
    GameObject& g = roots_.back()->GetGameObject();
    MarkDestroy(g);
    DestroyNow(g);
  }
  objects_.clear();
}

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
  auto owned = std::make_unique<GameObject>(*this, std::move(name));
  GameObject& g = *owned;
  g.sceneIndex_ = objects_.size();
  objects_.push_back(std::move(owned));
  if (parent && &parent->GetGameObject().GetScene() == this) {
    g.transform_.parent_ = parent;
    parent->children_.push_back(&g.transform_);
    g.activeInHierarchy_ = parent->GetGameObject().ActiveInHierarchy();
    Touch();
  } else {
    AddRoot(g.transform_);
  }
  return g;
}

void Scene::Touch() {
  static std::atomic<std::uint64_t> next{1};
  // The counter is shared by the scenes of the process, so two of them cannot hold the same
  // revision. Relaxed order is enough because only uniqueness matters.
  revision_ = next.fetch_add(1, std::memory_order_relaxed);
}

void Scene::AddRoot(Transform& t) {
  roots_.push_back(&t);
  Touch();
}
void Scene::RemoveRoot(Transform& t) {
  std::erase(roots_, &t);
  Touch();
}

void Scene::Destroy(GameObject& object, float delaySeconds) {
  if (&object.GetScene() != this) {
    object.GetScene().Destroy(object, delaySeconds);
    return;
  }
  if (delaySeconds > 0) {
    delayed_.push_back({Handle<GameObject>(object), {}, time_->GameTime() + delaySeconds});
    return;
  }
  if (object.destroyRequested_) return;
  // Set only on the object that was asked for, while destroying_ spreads to its subtree. The split
  // lets RefreshDestroying spare a child moved out of a dying parent before the frame ends.
  object.destroyRequested_ = true;
  MarkDestroy(object);
  destroyObjects_.emplace_back(object);
}

void Scene::Destroy(Behaviour& behaviour, float delaySeconds) {
  if (delaySeconds > 0) {
    delayed_.push_back({{}, Handle<Behaviour>(behaviour), time_->GameTime() + delaySeconds});
    return;
  }
  destroyBehaviours_.emplace_back(behaviour);
}

void Scene::MarkDestroy(GameObject& g) {
  g.destroying_ = true;
  for (Transform* c : g.transform_.children_) MarkDestroy(c->GetGameObject());
}

void Scene::RefreshDestroying(GameObject& g, bool parentDestroying) {
  g.destroying_ = g.destroyRequested_ || parentDestroying;
  for (Transform* c : g.transform_.children_) RefreshDestroying(c->GetGameObject(), g.destroying_);
}

GameObject* Scene::FindObject(std::string_view name) const {
  GameObject* found = nullptr;
  Visit(false, [&](GameObject& g) {
    if (g.Name() == name) found = &g;
    return found == nullptr;
  });
  return found;
}

bool Scene::MoveObjectTo(GameObject& root, Scene& other) {
  if (&other == this || root.transform_.parent_ || &root.GetScene() != this) return false;
  RemoveRoot(root.transform_);
  other.AddRoot(root.transform_);
  std::vector<GameObject*> stack{&root};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    // Hand the owning pointer over.
    std::unique_ptr<GameObject> owned = std::move(objects_[g->sceneIndex_]);
    // Moving B out of A, B, C, D puts D in slot 1 and sets its index to 1. If the leaver is
    // already last, its slot now holds null and must not be followed.
    if (g->sceneIndex_ + 1 != objects_.size()) {
      objects_[g->sceneIndex_] = std::move(objects_.back());
      objects_[g->sceneIndex_]->sceneIndex_ = g->sceneIndex_;
    }
    objects_.pop_back();
    g->scene_ = &other;
    g->sceneIndex_ = other.objects_.size();
    other.objects_.push_back(std::move(owned));
    for (auto& b : g->behaviours_) {
      if (b->live_) {
        // Clearing the list indices and the queued flag makes OnBehaviourLive enter it in the
        // other scene's lists. The old start handle may stay behind, but started_ keeps Start from
        // running twice.
        Unlist(*b);
        b->queuedStart_ = false;
        other.OnBehaviourLive(*b);
      }
    }
    for (Transform* c : g->transform_.children_) stack.push_back(&c->GetGameObject());
  }
  return true;
}

void Scene::OnBehaviourLive(Behaviour& b) {
  static constexpr unsigned char bits[3] = {Behaviour::kUpdate, Behaviour::kFixed, Behaviour::kLate};
  for (int k = 0; k < 3; ++k) {
    if ((b.phases_ & bits[k]) && b.listIndex_[k] < 0) {
      b.listIndex_[k] = static_cast<int>(lists_[k].size());
      lists_[k].push_back(&b);
    }
  }
  if (!b.started_ && !b.queuedStart_) {
    b.queuedStart_ = true;
    pendingStart_.emplace_back(b);
  }
}

void Scene::OnBehaviourDormant(Behaviour& b) { Unlist(b); }

void Scene::Unlist(Behaviour& b) {
  for (int k = 0; k < 3; ++k) {
    if (b.listIndex_[k] >= 0) {
      // Erasing here would shift later entries under a RunList in progress, which would then skip
      // one.
      lists_[k][static_cast<std::size_t>(b.listIndex_[k])] = nullptr;
      b.listIndex_[k] = -1;
      listDirty_[k] = true;
    }
  }
}

void Scene::RunStarts() {
  std::vector<Handle<Behaviour>> batch;
  // Behaviours that go live inside a Start join the emptied queue and wait for the next call. One
  // disabled before its turn is dropped unstarted and queued again when it next goes live.
  batch.swap(pendingStart_);
  for (auto& h : batch) {
    Behaviour* b = h.Get();
    if (!b) continue;
    b->queuedStart_ = false;
    if (b->live_ && !b->started_ && !b->destroying_) {
      b->started_ = true;
      b->Start();
    }
  }
}

void Scene::RunList(ListKind kind) {
  static constexpr unsigned char bits[3] = {Behaviour::kUpdate, Behaviour::kFixed, Behaviour::kLate};
  auto& list = lists_[kind];
  ++iterating_;
  // Entries appended by callbacks lie past n and wait for the next pass. Access is by index
  // because an append may reallocate; the list cannot shrink meanwhile, as EndOfFrame compacts
  // only when iterating_ is 0.
  const std::size_t n = list.size();
  for (std::size_t i = 0; i < n; ++i) {
    Behaviour* b = list[i];
    if (!b || !b->started_) continue;
    switch (kind) {
      case kUpdateList: b->Update(); break;
      case kFixedList: b->FixedUpdate(); break;
      case kLateList: b->LateUpdate(); break;
    }
    // The base implementation clears the bit: the behaviour does not need this phase.
    if (!(b->phases_ & bits[kind]) && b->listIndex_[kind] >= 0) {
      list[static_cast<std::size_t>(b->listIndex_[kind])] = nullptr;
      b->listIndex_[kind] = -1;
      listDirty_[kind] = true;
    }
  }
  --iterating_;
}

void Scene::RunFixedUpdate() { RunList(kFixedList); }
void Scene::RunUpdate() { RunList(kUpdateList); }
void Scene::RunLateUpdate() { RunList(kLateList); }

void Scene::DisableTree(GameObject& g) {
  for (std::size_t i = 0; i < g.behaviours_.size(); ++i) {
    Behaviour& b = *g.behaviours_[i];
    if (b.live_) {
      b.live_ = false;
      Unlist(b);
      b.OnDisable();
    }
  }
  for (std::size_t i = 0; i < g.transform_.children_.size(); ++i) DisableTree(g.transform_.children_[i]->GetGameObject());
}

void Scene::DestroyNow(GameObject& g) {
  // For a parent P with children A and B, OnDisable runs for P, A, B, and then OnDestroy for B, A,
  // P.
  DisableTree(g);
  while (!g.transform_.children_.empty()) {
    GameObject& c = g.transform_.children_.back()->GetGameObject();
    c.destroying_ = true;
    DestroyNow(c);
  }
  for (std::size_t i = 0; i < g.behaviours_.size(); ++i) {
    Behaviour& b = *g.behaviours_[i];
    b.destroying_ = true;
    Unlist(b);
    if (b.awoken_) b.OnDestroy();
  }
  if (g.transform_.parent_)
    std::erase(g.transform_.parent_->children_, &g.transform_);
  else
    RemoveRoot(g.transform_);
  g.transform_.parent_ = nullptr;
  Touch();
  // Read only now, since removing a child may have swapped this object into the child's slot.
  const std::size_t idx = g.sceneIndex_;
  std::unique_ptr<GameObject> dying = std::move(objects_[idx]);
  if (idx + 1 != objects_.size()) {
    objects_[idx] = std::move(objects_.back());
    objects_[idx]->sceneIndex_ = idx;
  }
  objects_.pop_back();
  // `dying` goes out of scope here: handles to it and its behaviours now read as empty.
}

void Scene::EndOfFrame() {
  const double now = time_->GameTime();
  for (std::size_t i = 0; i < delayed_.size();) {
    // Summed float frame times land a hair short of e.g. 0.3 s after three 0.1 s frames.
    if (delayed_[i].due <= now + 1e-5) {
      // Copied out before the erase; i stays put because the next entry slides into its slot. The
      // undelayed Destroy then feeds the queues drained below.
      Pending p = delayed_[i];
      delayed_.erase(delayed_.begin() + static_cast<std::ptrdiff_t>(i));
      if (GameObject* g = p.object.Get())
        Destroy(*g);
      else if (Behaviour* b = p.behaviour.Get())
        Destroy(*b);
    } else {
      ++i;
    }
  }
  // Callbacks may ask for more destruction, so this repeats until both queues stay empty. Swapping
  // keeps new requests out of the vector being walked.
  while (!destroyBehaviours_.empty() || !destroyObjects_.empty()) {
    std::vector<Handle<Behaviour>> behaviours;
    behaviours.swap(destroyBehaviours_);
    for (auto& h : behaviours) {
      Behaviour* b = h.Get();
      if (!b || b->destroying_) continue;
      GameObject& owner = b->GetGameObject();
      if (b->live_) {
        b->live_ = false;
        Unlist(*b);
        b->OnDisable();
      }
      b->destroying_ = true;
      Unlist(*b);
      if (b->awoken_) b->OnDestroy();
      std::erase_if(owner.behaviours_, [b](const std::unique_ptr<Behaviour>& p) { return p.get() == b; });
      owner.GetScene().Touch();
    }
    std::vector<Handle<GameObject>> objects;
    objects.swap(destroyObjects_);
    for (auto& h : objects)
      if (GameObject* g = h.Get()) DestroyNow(*g);
  }
  if (iterating_ == 0) {
    for (int k = 0; k < 3; ++k) {
      if (!listDirty_[k]) continue;
      auto& list = lists_[k];
      std::erase(list, nullptr);
      // [A, null, C] has become [A, C], so C's index drops from 2 to 1; Unlist would otherwise
      // null the wrong slot.
      for (std::size_t i = 0; i < list.size(); ++i) list[i]->listIndex_[k] = static_cast<int>(i);
      listDirty_[k] = false;
    }
  }
}

}  // namespace engine
