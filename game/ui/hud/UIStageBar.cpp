/*
 * Shows progress through a level by recolouring a row of marks. Initialize writes the labels and
 * restarts the row at mark 0; each FillNextStage call then finishes one mark and highlights the
 * next, with `_stageIndex` carrying the place between calls.
 */
#include "game/ui/hud/UIStageBar.hpp"

#include <string>

#include "engine/scene/GameObject.hpp"
#include "game/levels/LevelManager.hpp"

ENGINE_REGISTER_BEHAVIOUR(coldsnap::UIStageBar);

namespace coldsnap {

void UIStageBar::Installer(LevelManager& levelManager) { _levelManager = engine::Handle<LevelManager>(&levelManager); }

void UIStageBar::Initialize() {
  _stageIndex = 0;
  LevelManager* levels = _levelManager.Get();
  const std::int32_t index = levels ? levels->LevelIndex() : 0;
  if (engine::Text* t = _txtCurrentLevel.Get()) t->SetText(std::to_string(index + 1));
  if (engine::Text* t = _txtNextLevel.Get()) t->SetText(std::to_string(index + 2));
  // The level index counts from 0, so index 3 gives the labels 4 and 5, and (3 + 2) % 5 == 0 swaps
  // the 5 for the boss mark.
  const bool boss = (index + 2) % 5 == 0;
  if (engine::Text* t = _txtNextLevel.Get()) t->GetGameObject().SetActive(!boss);
  if (engine::GameObject* b = _imgBoss.Get()) b->SetActive(boss);
  // White goes on first, or it would wipe the tint of the first mark.
  ResetFill();
  if (!_stages.empty())
    if (engine::Image* first = _stages.front().Get()) first->SetColor(_progressStageColor);
}

bool UIStageBar::ShowsBoss() const {
  const engine::GameObject* b = _imgBoss.Get();
  return b && b->ActiveSelf();
}

void UIStageBar::Open() { GetGameObject().SetActive(true); }

void UIStageBar::Close() { GetGameObject().SetActive(false); }

void UIStageBar::ResetFill() {
  for (const auto& h : _stages)
    if (engine::Image* mark = h.Get()) mark->SetColor(engine::Color::White());
}

void UIStageBar::FillNextStage() {
  const int n = static_cast<int>(_stages.size());
  if (_stageIndex >= 0 && _stageIndex < n)
    if (engine::Image* mark = _stages[static_cast<std::size_t>(_stageIndex)].Get()) mark->SetColor(_completedStageColor);
  // Keeps growing past the last mark; the range checks then leave the colours alone.
  ++_stageIndex;
  if (_stageIndex < n)
    if (engine::Image* mark = _stages[static_cast<std::size_t>(_stageIndex)].Get()) mark->SetColor(_progressStageColor);
}

}  // namespace coldsnap
