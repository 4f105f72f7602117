#pragma once
// The main menu's layout, the same for both menus: the tap target over the whole screen, the
// level ribbon, "TAP TO START", the settings and shop buttons and the gold counter (GameUiLayout
// lists the menus among the views and adds each one's map).
namespace coldsnap {

class MainMenuPanel;

class MainMenuLayout {
 public:
  static void Build(MainMenuPanel& menu);
};

}  // namespace coldsnap
