/*
 * Routes level events to one of several stage bars. A level start picks the bar by stage count and
 * remembers it in `_activeStageBar`; stage and level completion then act on that handle.
 */
#include "game/ui/hud/UIStageProgress.hpp"

#include "engine/scene/GameObject.hpp"
#include "game/core/GameEvents.hpp"
#include "game/levels/Level.hpp"
#include "game/levels/LevelManager.hpp"

ENGINE_REGISTER_BEHAVIOUR(coldsnap::UIStageProgress);

namespace coldsnap {

void UIStageProgress::Installer(LevelManager& levelManager, GameEvents& gameEvents) {
  _levelManager = engine::Handle<LevelManager>(&levelManager);
  gameEvents.OnLevelStarted.Subscribe(*this, [this](Level& level) { OnLevelStarted(level); });
  gameEvents.OnStageCompleted.Subscribe(*this, [this](Stage&) {
    if (UIStageBar* bar = _activeStageBar.Get()) bar->FillNextStage();
  });
  gameEvents.OnLevelCompleted.Subscribe(*this, [this](Level&, bool) {
    if (UIStageBar* bar = _activeStageBar.Get()) bar->Close();
  });
}

void UIStageProgress::OnLevelStarted(Level& level) {
  if (!level.IsBossLevel()) {
    Initialize();
    return;
  }
  for (const auto& h : _uiStageBars)
    if (UIStageBar* bar = h.Get()) bar->Close();
}

void UIStageProgress::Initialize() {
  LevelManager* levels = _levelManager.Get();
  // The level comes from the manager, not from the event, so the manager must already hold the
  // started level. With none, n is 0 and each bar is closed.
  const Level* level = levels ? levels->GetCurrentLevel() : nullptr;
  const int n = level ? level->GetStageCount() : 0;
  for (std::size_t i = 0; i < _uiStageBars.size(); ++i) {
    UIStageBar* bar = _uiStageBars[i].Get();
    if (!bar) continue;
    // A stage count of 3 selects bar 1, and a count of 1 selects none.
    if (static_cast<int>(i) + 2 == n) {
      _activeStageBar = _uiStageBars[i];
      bar->Initialize();
      bar->Open();
    } else {
      bar->Close();
    }
  }
}

}  // namespace coldsnap
