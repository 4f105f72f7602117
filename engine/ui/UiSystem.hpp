#pragma once
// The UI service: each frame, in the Input phase right after the pointer is sampled, it rebuilds
// layout groups, ray casts the pointer over every active canvas (highest sort order first) and drives
// the buttons (hover, press, click, selection); in the UI phase it draws the canvases with the
// batched renderer when a GL context is current. Headless nothing is drawn, everything else is the
// same. Emplace it after Input: runtime.Emplace<UiSystem>(runtime).
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Math.hpp"
#include "engine/ui/GraphicRaycaster.hpp"

namespace engine {

class Runtime;
class Canvas;
class Button;
class LayoutGroup;
class UiGeometry;
class UiMesh;
class UiRenderer;

class UiSystem {
 public:
  static constexpr int kEventOrder = -50;  // Phase::Input, after Input samples (-100)

  explicit UiSystem(Runtime& runtime);
  ~UiSystem();
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  // Active canvases in draw order (ascending sort order, then scene order).
  std::vector<Canvas*> Canvases() const;
  // Every UI graphic under the point over all canvases, front to back.
  std::vector<UiRaycastHit> RaycastAll(Vec2 screen) const;
  std::vector<UiRaycastHit> RaycastAll(Vec2 screen, const std::vector<Canvas*>& canvases) const;
  bool IsOverUi(Vec2 screen) const { return !RaycastAll(screen).empty(); }
  // The button that receives a pointer at `screen`: the nearest enabled button at or above the
  // front-most hit (an inactive button still catches the touch, and does nothing).
  Button* ButtonAt(Vec2 screen) const;
  Button* ButtonAt(Vec2 screen, const std::vector<Canvas*>& canvases) const;
  Button* SelectedButton() const { return selected_.Get(); }
  // Raised just before an interactable button clicks (a tap sound, analytics).
  Event<>& OnButtonClicked() { return buttonClicked_; }

  void RebuildLayouts();
  void RebuildLayouts(const std::vector<Canvas*>& canvases);
  // Runs the pointer through the UI; the Input-phase hook calls this.
  void ProcessPointer();
  // Geometry of every active canvas in draw order, for `screen` pixels.
  void BuildMesh(UiMesh& mesh) const;
  // Draws into the current GL context (viewport of `pixels`); a no-op without one.
  void Draw(Vec2 pixels);
  // True when this frame's UI hides the whole screen under an opaque rectangle (the renderer then
  // skips the 3D view). Builds the frame's geometry, which the UI pass then draws; false headless.
  bool CoversScreen();
  int LastDrawCalls() const;  // of the last Draw; 0 headless
  // Prepares the UI's shader programs now (UiRenderer::WarmUp), in the current GL context.
  void WarmUp();
  // Until WarmUp, draw with the renderer's one start-up program (UiRenderer::Create): for a first
  // frame that waits on as little shader work as possible. Call before the first draw.
  void StartWithOneProgram() { startWithOneProgram_ = true; }

 private:
  void DrawIfContext();
  // Lays out and builds this frame's geometry once (the renderer's cover query or the UI pass).
  void PrepareFrame(Vec2 pixels);
  void GatherDrawOrder();  // the enabled canvases in draw order, into order_
  void GatherCanvases(std::vector<Canvas*>& out) const;  // what Canvases() returns, into `out`
  Vec2 PointerSpace(Vec2 pixels) const;
  // The canvases on the scenes' active roots with the layout groups and buttons under each, found
  // again only when a scene's tree changed (Scene::Revision): the pointer runs every frame, and
  // walking every canvas's tree three times a frame was a large part of a headless frame.
  struct CanvasTree {
    Canvas* canvas = nullptr;
    std::vector<LayoutGroup*> layouts;
    std::vector<Button*> buttons;
  };
  const std::vector<CanvasTree>& Trees() const;
  const CanvasTree* TreeOf(const Canvas* canvas) const;

  Runtime& runtime_;
  int inputHook_ = 0, drawHook_ = 0;
  bool queryInstalled_ = false;
  Handle<Button> pressed_, selected_;
  Event<> buttonClicked_;
  std::unique_ptr<UiRenderer> renderer_;
  bool rendererFailed_ = false;
  bool startWithOneProgram_ = false;
  bool coverQueryInstalled_ = false;
  std::unique_ptr<UiMesh> mesh_;  // this frame's geometry, kept so a frame allocates nothing
  long meshFrame_ = -1;           // the frame it was built in
  long coveredFrame_ = -1;        // the last frame the renderer was told the UI covers the screen
  std::optional<std::uint32_t> cover_;
  Vec2 coverSpace_{-1, -1};  // the space cover_ was found for
  std::unique_ptr<UiGeometry> geometry_;  // keeps the frame's geometry until something in it changes
  std::vector<Canvas*> order_;
  std::vector<Canvas*> pointerCanvases_;  // the pointer pass's, kept so a frame allocates nothing
  std::vector<Button*> pointerButtons_;   // a copy of a canvas's buttons: a button's state may change the tree
  mutable std::vector<CanvasTree> trees_;
  mutable std::uint64_t treesPersistent_ = 0, treesActive_ = 0;  // the revisions they were found at
};

}  // namespace engine
