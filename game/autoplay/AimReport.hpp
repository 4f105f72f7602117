#pragma once
// For tests that play with a real finger (the browser test): once a frame while the ice hand
// fights, logs where the enemy to freeze is on the screen and where the ice beam meets its depth,
// in window pixels from the top left, as "Aim => enemy X Y beam X Y" (only when a figure changed).
// The enemy is the nearest of the stage's that is not frozen solid, aimed at its torso as the
// built-in player aims. It only reads the game: the pointer stays the player's.
#include <string>

namespace engine {
class Runtime;
}

namespace coldsnap {

class AimReport {
 public:
  explicit AimReport(engine::Runtime& runtime);
  ~AimReport();
  AimReport(const AimReport&) = delete;
  AimReport& operator=(const AimReport&) = delete;

  // This frame's line, or empty when there is nothing to freeze (no fight, every enemy frozen, the
  // enemy behind the view).
  std::string Line() const;

 private:
  engine::Runtime* _runtime;
  int _hook = 0;
  std::string _last;
};

}  // namespace coldsnap
