#include "engine/ui/UiSystem.hpp"

#include <algorithm>

#include "engine/runtime/Runtime.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiGeometry.hpp"
#include "engine/ui/UiMesh.hpp"
#include "engine/ui/UiRenderer.hpp"

namespace engine {

UiSystem::UiSystem(Runtime& runtime) : runtime_(runtime), mesh_(std::make_unique<UiMesh>()), geometry_(std::make_unique<UiGeometry>()) {
  inputHook_ = runtime_.AddHook(Phase::Input, [this] { ProcessPointer(); }, kEventOrder);
  drawHook_ = runtime_.AddHook(Phase::UI, [this] { DrawIfContext(); });
  if (Renderer* r = runtime_.Find<Renderer>()) {
    r->SetScreenCoverQuery([this] { return CoversScreen(); });
    coverQueryInstalled_ = true;
  }
}

UiSystem::~UiSystem() {
  runtime_.RemoveHook(inputHook_);
  runtime_.RemoveHook(drawHook_);
  if (Input* in = runtime_.Find<Input>(); in && queryInstalled_) in->SetUiQuery(nullptr);
  if (Renderer* r = runtime_.Find<Renderer>(); r && coverQueryInstalled_) r->SetScreenCoverQuery(nullptr);
}

const std::vector<UiSystem::CanvasTree>& UiSystem::Trees() const {
  const Scene& persistent = runtime_.PersistentScene();
  const Scene& active = runtime_.ActiveScene();
  if (persistent.Revision() == treesPersistent_ && active.Revision() == treesActive_) return trees_;
  // Only root canvases count, so only the roots are looked at: a level holds thousands of objects.
  trees_.clear();
  for (const Scene* s : {&persistent, &active})
    for (Transform* root : s->Roots()) {
      const GameObject& g = root->GetGameObject();
      if (!g.ActiveInHierarchy()) continue;
      for (Canvas* c : g.GetComponents<Canvas>())
        trees_.push_back({c, c->GetGameObject().GetComponentsInChildren<LayoutGroup>(), c->GetGameObject().GetComponentsInChildren<Button>()});
    }
  treesPersistent_ = persistent.Revision();
  treesActive_ = active.Revision();
  return trees_;
}

const UiSystem::CanvasTree* UiSystem::TreeOf(const Canvas* canvas) const {
  for (const CanvasTree& t : Trees())
    if (t.canvas == canvas) return &t;
  return nullptr;
}

std::vector<Canvas*> UiSystem::Canvases() const {
  std::vector<Canvas*> out;
  GatherCanvases(out);
  return out;
}

void UiSystem::GatherCanvases(std::vector<Canvas*>& out) const {
  // Few canvases, sorted by insertion: stable, as a stable sort by sort order.
  out.clear();
  for (const CanvasTree& t : Trees())
    if (t.canvas->Enabled()) {
      out.push_back(t.canvas);
      for (std::size_t i = out.size() - 1; i > 0 && out[i - 1]->SortOrder() > out[i]->SortOrder(); --i)
        std::swap(out[i - 1], out[i]);
    }
}

std::vector<UiRaycastHit> UiSystem::RaycastAll(Vec2 screen) const { return RaycastAll(screen, Canvases()); }

std::vector<UiRaycastHit> UiSystem::RaycastAll(Vec2 screen, const std::vector<Canvas*>& canvases) const {
  std::vector<UiRaycastHit> hits;
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
    if (const auto* rc = (*it)->GetGameObject().GetComponent<GraphicRaycaster>()) {
      auto h = rc->Raycast(screen);
      hits.insert(hits.end(), h.begin(), h.end());
    }
  return hits;
}

Button* UiSystem::ButtonAt(Vec2 screen) const { return ButtonAt(screen, Canvases()); }

Button* UiSystem::ButtonAt(Vec2 screen, const std::vector<Canvas*>& canvases) const {
  // The hits of RaycastAll in its order (front canvas first), but the canvases behind the one that
  // holds the front-most live hit are not cast: the pointer pass asks every frame.
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    const auto* rc = (*it)->GetGameObject().GetComponent<GraphicRaycaster>();
    if (!rc) continue;
    for (const UiRaycastHit& h : rc->Raycast(screen)) {
      if (Graphic* g = h.graphic.Get()) {
        for (const Transform* t = &g->GetTransform(); t; t = t->Parent())
          for (Button* b : t->GetGameObject().GetComponents<Button>())
            if (b->Enabled()) return b;
        return nullptr;  // the front-most hit takes the touch even when it is not a button
      }
    }
  }
  return nullptr;
}

void UiSystem::RebuildLayouts() { RebuildLayouts(Canvases()); }

void UiSystem::RebuildLayouts(const std::vector<Canvas*>& canvases) {
  for (Canvas* c : canvases)
    if (const CanvasTree* t = TreeOf(c)) {
      const std::vector<LayoutGroup*> layouts = t->layouts;  // a copy: a rebuild may change the tree
      for (LayoutGroup* g : layouts)
        if (g->Enabled()) g->Rebuild();
    }
}

void UiSystem::ProcessPointer() {
  Input* in = runtime_.Find<Input>();
  if (!in) return;
  if (!queryInstalled_) {
    in->SetUiQuery([this](Vec2 p) { return IsOverUi(p); });
    queryInstalled_ = true;
  }
  // The canvases are gathered once; only a click (which may change anything) gathers them again.
  // Into buffers kept between frames: this runs every frame.
  std::vector<Canvas*>& canvases = pointerCanvases_;
  GatherCanvases(canvases);
  RebuildLayouts(canvases);
  const Vec2 p = in->PointerPosition();
  Handle<Button> under(ButtonAt(p, canvases));
  if (in->PointerPressed()) {
    pressed_ = under;
    selected_ = (under && under->IsInteractable()) ? under : Handle<Button>();
  }
  if (in->PointerReleased()) {
    Handle<Button> target = pressed_;
    pressed_.Reset();
    if (target && target == under) {
      if (target->IsInteractable()) buttonClicked_.Invoke();
      if (target) target->Press();  // may destroy anything, even this button
      GatherCanvases(canvases);
    }
  }
  const bool hover = in->PointerPresent();
  for (Canvas* c : canvases) {
    const CanvasTree* t = TreeOf(c);
    if (!t) continue;
    pointerButtons_.assign(t->buttons.begin(), t->buttons.end());
    for (Button* b : pointerButtons_) {
      const Handle<Button> hb(b);
      b->SetPointerState(hover && hb == under, in->PointerHeld() && hb == pressed_, hb == selected_);
    }
  }
}

void UiSystem::BuildMesh(UiMesh& mesh) const {
  UiGeometry fresh;  // the graphics keep their quads: what did not change is reused all the same
  fresh.Update(Canvases(), runtime_.PersistentScene(), runtime_.ActiveScene(), mesh);
}

void UiSystem::GatherDrawOrder() { GatherCanvases(order_); }

Vec2 UiSystem::PointerSpace(Vec2 pixels) const {
  // Canvases lay out in the pointer's screen space; that is stretched over the framebuffer so what
  // is drawn is where it is hit.
  const Input* in = runtime_.Find<Input>();
  return in && in->ScreenSize().x > 0 && in->ScreenSize().y > 0 ? in->ScreenSize() : pixels;
}

void UiSystem::PrepareFrame(Vec2 pixels) {
  GatherDrawOrder();
  RebuildLayouts(order_);
  const Vec2 space = PointerSpace(pixels);
  if (geometry_->Update(order_, runtime_.PersistentScene(), runtime_.ActiveScene(), *mesh_) || space != coverSpace_) {
    cover_ = mesh_->LastCover(space);
    coverSpace_ = space;
  }
  meshFrame_ = runtime_.GetTime().FrameCount();
}

bool UiSystem::CoversScreen() {
  Vec2 pixels;
  if (rendererFailed_ || !UiRenderer::CurrentDrawableSize(pixels)) return false;
  PrepareFrame(pixels);
  if (cover_) coveredFrame_ = runtime_.GetTime().FrameCount();
  return cover_.has_value();
}

void UiSystem::Draw(Vec2 pixels) {
  if (rendererFailed_) return;
  if (!renderer_) {
    renderer_ = UiRenderer::Create(startWithOneProgram_);
    if (!renderer_) {
      rendererFailed_ = true;
      return;
    }
  }
  if (meshFrame_ != runtime_.GetTime().FrameCount()) PrepareFrame(pixels);
  // A cover the renderer was told of this frame lies on a screen it cleared to black.
  const bool overBlack = cover_ && coveredFrame_ == runtime_.GetTime().FrameCount();
  renderer_->Draw(*mesh_, pixels, PointerSpace(pixels), cover_.value_or(0), overBlack);
}

void UiSystem::WarmUp() {
  Vec2 pixels;
  if (rendererFailed_ || !UiRenderer::CurrentDrawableSize(pixels)) return;
  if (!renderer_) renderer_ = UiRenderer::Create(startWithOneProgram_);
  if (!renderer_) {
    rendererFailed_ = true;
    return;
  }
  renderer_->WarmUp();
}

int UiSystem::LastDrawCalls() const { return renderer_ ? renderer_->LastDrawCalls() : 0; }

void UiSystem::DrawIfContext() {
  Vec2 pixels;
  if (!UiRenderer::CurrentDrawableSize(pixels)) return;
  Draw(pixels);
}

}  // namespace engine
