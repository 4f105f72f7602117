// The view registry and the base views, on a bare scene.
#include <gtest/gtest.h>

#include "engine/runtime/Runtime.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "game/ui/PanelBase.hpp"
#include "game/ui/PopupBase.hpp"
#include "game/ui/UiManager.hpp"
#include "game/ui/panels/GameplayPanel.hpp"
#include "game/ui/panels/MainMenuPanel_B.hpp"

namespace coldsnap {
namespace {

// Sets the active state before adding the component, so the view is attached to an object already
// in its starting state. Views start hidden unless asked otherwise, which lets a test see which
// one ShowView turned on.
template <class T> T& Add(engine::Scene& scene, const char* name, bool active = false) {
  engine::GameObject& g = scene.CreateObject(name);
  g.SetActive(active);
  return g.AddComponent<T>();
}

TEST(ViewRegistry, FindsTheExactClassAndTheEarlierOfTwo) {
  engine::Runtime rt;
  engine::Scene& scene = rt.ActiveScene();
  auto& menuB = Add<MainMenuPanel_B>(scene, "B");
  auto& first = Add<MainMenuPanel>(scene, "First");
  auto& second = Add<MainMenuPanel>(scene, "Second");
  auto& ui = Add<UiManager>(scene, "UI", true);
  // The order matters: the subclass comes first, so a lookup that accepted subclasses would return
  // menuB for MainMenuPanel, and `first` precedes `second` to show that the earlier entry wins.
  ui.SetViews({engine::Handle<UIView>(&menuB), engine::Handle<UIView>(&first), engine::Handle<UIView>(&second)});

  EXPECT_EQ(ui.GetView<MainMenuPanel>(), &first);  // the subclass listed before it does not match
  EXPECT_EQ(ui.GetView<MainMenuPanel_B>(), &menuB);
  // No listed view is exactly a PanelBase, so the lookup gives null, as it does for a class that
  // was not listed.
  EXPECT_EQ(ui.GetView<PanelBase>(), nullptr);
  EXPECT_EQ(ui.GetView<GameplayPanel>(), nullptr);

  ui.ShowView<MainMenuPanel>();
  EXPECT_TRUE(first.GetGameObject().ActiveSelf());
  EXPECT_FALSE(second.GetGameObject().ActiveSelf());
  EXPECT_FALSE(menuB.GetGameObject().ActiveSelf());
  ui.ShowView<GameplayPanel>();  // not registered: nothing happens
}

TEST(ViewRegistry, InitializeKeepsEveryPanelAndPopupAsAuthored) {
  engine::Runtime rt;
  engine::Scene& scene = rt.ActiveScene();
  auto& shownPanel = Add<PanelBase>(scene, "Panel", true);
  auto& hiddenPopup = Add<PopupBase>(scene, "Popup", false);
  // Starts active, since hiding it in Initialize could not be seen otherwise.
  auto& plain = Add<UIView>(scene, "Plain", true);
  auto& ui = Add<UiManager>(scene, "UI", true);
  ui.SetViews({engine::Handle<UIView>(&shownPanel), engine::Handle<UIView>(&hiddenPopup), engine::Handle<UIView>(&plain)});
  ui.Initialize();
  EXPECT_TRUE(shownPanel.GetGameObject().ActiveSelf());
  EXPECT_FALSE(hiddenPopup.GetGameObject().ActiveSelf());
  EXPECT_FALSE(plain.GetGameObject().ActiveSelf());  // the plain base hides its view
}

TEST(ViewRegistry, APanelCallsBackAfterClosingAPopupNever) {
  engine::Runtime rt;
  engine::Scene& scene = rt.ActiveScene();
  auto& panel = Add<PanelBase>(scene, "Panel", true);
  auto& popup = Add<PopupBase>(scene, "Popup", true);
  int calls = 0;
  // Starts true, so the false expected below can only come from the callback having run with the
  // panel already inactive.
  bool activeDuringCallback = true;
  panel.Open([&] { ++calls; });  // open never calls back
  EXPECT_EQ(calls, 0);
  // No frame runs between this call and the checks, so the callback has to fire inside Close
  // itself.
  panel.Close([&] {
    ++calls;
    activeDuringCallback = panel.GetGameObject().ActiveSelf();
  });
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(activeDuringCallback);
  panel.Close([&] { ++calls; });  // closing a closed panel still calls back
  EXPECT_EQ(calls, 2);
  popup.Open([&] { ++calls; });
  // The count stays at 2 although the popup does close, so work that must follow a popup's closing
  // cannot be hung on this callback.
  popup.Close([&] { ++calls; });
  EXPECT_EQ(calls, 2);
  EXPECT_FALSE(popup.GetGameObject().ActiveSelf());
}

}  // namespace
}  // namespace coldsnap
