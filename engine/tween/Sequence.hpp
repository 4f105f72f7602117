#pragma once
// A tween made of other tweens and callbacks placed on one timeline:
//   Append(t)          t starts when everything so far has ended
//   Join(t)            t starts with the last appended (or joined) tween
//   Insert(at, t)      t starts `at` seconds into the sequence
//   AppendInterval(s)  a pause of s seconds at the end; PrependInterval(s) pushes everything later
//   AppendCallback(fn), InsertCallback(at, fn)   fn runs when the timeline passes that point forward
// A child's own delay counts as part of its length; endless child loops count as one loop. Set a
// child's options (delay, loops) before adding it: its length is taken when it joins. The
// sequence drives its children (they no longer update on their own) and takes them down with it when
// it ends or is killed. Its ease (Linear unless set) warps the whole timeline.
#include <functional>
#include <vector>

#include "engine/tween/Tween.hpp"

namespace engine {

class TweenManager;

class Sequence final : public Tween {
 public:
  explicit Sequence(TweenManager& manager) : Tween(0), manager_(&manager) {}

  void Insert(double at, std::uint32_t index, std::uint32_t generation, Tween& child);
  void Append(std::uint32_t index, std::uint32_t generation, Tween& child) { Insert(duration_d(), index, generation, child); }
  void Join(std::uint32_t index, std::uint32_t generation, Tween& child) { Insert(lastStart_, index, generation, child); }
  void AppendInterval(float seconds);
  void PrependInterval(float seconds);
  void InsertCallback(double at, std::function<void()> fn);
  void AppendCallback(std::function<void()> fn) { InsertCallback(duration_d(), std::move(fn)); }

  // Children, for the manager to take down with the sequence.
  struct Entry {
    std::uint32_t index;
    std::uint32_t generation;
    double start;
  };
  const std::vector<Entry>& Children() const { return children_; }

 protected:
  void Render(float cycleTime, bool restarted) override;

 private:
  double duration_d() const { return Duration(); }
  void Grow(double end);
  struct Callback {
    double at;
    std::function<void()> fn;
  };
  TweenManager* manager_;
  std::vector<Entry> children_;
  std::vector<Callback> callbacks_;
  double lastStart_ = 0;
  double lastTime_ = -1;  // timeline point last shown; -1 before the first
};

}  // namespace engine
