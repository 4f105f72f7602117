#pragma once
// What one run of the app remembers outside the user record and the preferences store: whether
// the last level that ended in this run was won (LevelManager::FirstLevelCompleted reads it; the
// first view of the next gameplay scene depends on it). Owned by the run's project container
// (RunServices), so it survives scene reloads and starts false in every run. Main thread only.
#include "engine/core/LiveInstance.hpp"

namespace coldsnap {

class RunState : public engine::LiveInstance<RunState> {
 public:
  RunState() = default;
  bool firstLevelCompleted = false;
};

}  // namespace coldsnap
