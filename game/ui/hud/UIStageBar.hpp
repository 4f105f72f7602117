#pragma once
// One row of stage marks between the current and the next level number, for levels of one
// playable stage count: finished marks tinted `_completedStageColor`, the mark of the stage in
// play `_progressStageColor`, the rest white. Before every fifth level a boss mark stands in for
// the next level's number.
#include <cstdint>
#include <vector>

#include "engine/core/Handle.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

namespace coldsnap {

class LevelManager;

enum class UIStageBarType : std::int32_t { One_Stage = 0, Two_Stage = 1, Three_Stage = 2, Four_Stage = 3 };

class UIStageBar : public engine::Behaviour {
 public:
  void Installer(LevelManager& levelManager);

  coldsnap::UIStageBarType UIStageBarType() const { return _uiStageBarType; }
  void Initialize();
  void Open();
  void Close();
  void FillNextStage();
  void ResetFill();

  int StageIndex() const { return _stageIndex; }
  const std::vector<engine::Handle<engine::Image>>& Marks() const { return _stages; }
  engine::Color CompletedColor() const { return _completedStageColor; }
  engine::Color ProgressColor() const { return _progressStageColor; }
  const engine::Text* CurrentLevelText() const { return _txtCurrentLevel.Get(); }
  const engine::Text* NextLevelText() const { return _txtNextLevel.Get(); }
  bool ShowsBoss() const;

 private:
  friend struct GameplayHudLayout;

  coldsnap::UIStageBarType _uiStageBarType = coldsnap::UIStageBarType::One_Stage;
  engine::Handle<engine::Text> _txtCurrentLevel, _txtNextLevel;
  engine::Handle<engine::GameObject> _imgBoss;
  std::vector<engine::Handle<engine::Image>> _stages;
  engine::Color _completedStageColor = engine::Color::White();
  engine::Color _progressStageColor = engine::Color::White();
  engine::Handle<LevelManager> _levelManager;
  int _stageIndex = 0;
};

}  // namespace coldsnap
