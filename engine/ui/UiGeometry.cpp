/*
 * Turns the canvases' object trees into one mesh of quads, redoing only the work whose inputs
 * changed. A change in either scene revision drops the flattened lists, and each canvas is
 * flattened again when the walk next meets it. The walk takes parents before children, so a node
 * reads its parent's alpha, rectangle and canvas map from the slot filled earlier in the same
 * pass. Quads are kept in the graphics, so they outlast a flattening.
 */
#include "engine/ui/UiGeometry.hpp"

#include <atomic>

#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/UiMesh.hpp"

namespace engine {

namespace {
// Unique across the process, so a renderer never takes one mesh's upload for another's.
std::uint64_t NextMeshVersion() {
  static std::atomic<std::uint64_t> next{1};
  // Relaxed order is enough, as callers need only distinct numbers. Counting starts at 1 because 0
  // means unknown in UiMesh::version.
  return next.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace

// Appends the subtree depth first, so its nodes form one run and `end` is where a walk goes on
// after skipping it. If A has children B and C, and B has D, the order is A, B, D, C at 0 to 3:
// B's end is 3 and A's is 4.
void UiGeometry::FlattenTree(const GameObject& object, int parent) {
  if (!object.ActiveInHierarchy()) return;
  const auto index = static_cast<std::uint32_t>(nodes_.size());
  Node n;
  n.object = const_cast<GameObject*>(&object);
  n.rect = object.GetComponent<RectTransform>();
  n.parent = parent;
  // Both ranges must be closed before the recursion, which appends the children's entries to the
  // same vectors.
  n.groups = static_cast<std::uint32_t>(groups_.size());
  for (CanvasGroup* g : object.GetComponents<CanvasGroup>()) groups_.push_back(g);
  n.groupCount = static_cast<std::uint32_t>(groups_.size()) - n.groups;
  n.graphics = static_cast<std::uint32_t>(graphics_.size());
  if (n.rect)  // a graphic draws into its rectangle: without one it has nothing to fill
    for (Graphic* g : object.GetComponents<Graphic>()) graphics_.push_back(g);
  n.graphicCount = static_cast<std::uint32_t>(graphics_.size()) - n.graphics;
  nodes_.push_back(n);
  for (const Transform* c : object.GetTransform().Children()) FlattenTree(c->GetGameObject(), static_cast<int>(index));
  // Written through the index: n was copied in, and the recursion may have reallocated nodes_.
  nodes_[index].end = static_cast<std::uint32_t>(nodes_.size());
}

const UiGeometry::Flat* UiGeometry::FlatOf(const Canvas* canvas) const {
  for (const Flat& f : flats_)
    if (f.canvas == canvas) return &f;
  return nullptr;
}

bool UiGeometry::Update(const std::vector<Canvas*>& canvases, const Scene& persistent, const Scene& active, UiMesh& mesh) {
  // The node lists hold the trees as they were at these revisions; any change to a tree (objects
  // or components added or gone, parents, activity) gives a new one.
  if (persistent.Revision() != persistentRevision_ || active.Revision() != activeRevision_) {
    flats_.clear();
    nodes_.clear();
    groups_.clear();
    graphics_.clear();
    persistentRevision_ = persistent.Revision();
    activeRevision_ = active.Revision();
  }
  repopulated_ = 0;
  drawn_.clear();
  for (const Canvas* canvas : canvases) {
    const Flat* flat = FlatOf(canvas);
    if (!flat) {
      Flat f{canvas, static_cast<std::uint32_t>(nodes_.size()), 0};
      FlattenTree(canvas->GetGameObject(), -1);
      f.count = static_cast<std::uint32_t>(nodes_.size()) - f.first;
      flats_.push_back(f);
      flat = &flats_.back();
    }
    // Grown before references into it are taken. Old values may remain, but a node is reached only
    // after its parent was placed in this pass.
    if (placed_.size() < nodes_.size()) placed_.resize(nodes_.size());
    for (std::uint32_t i = flat->first; i < flat->first + flat->count;) {
      const Node& n = nodes_[i];
      Placed& p = placed_[i];
      const Placed* parent = n.parent >= 0 ? &placed_[static_cast<std::size_t>(n.parent)] : nullptr;
      if (!n.object->ActiveInHierarchy()) {
        i = n.end;
        continue;
      }
      float alpha = parent ? parent->alpha : 1.0f;
      for (std::uint32_t g = n.groups; g < n.groups + n.groupCount; ++g)
        if (groups_[g]->Enabled()) alpha *= groups_[g]->Alpha();
      if (alpha <= 0) {  // nothing below can show
        i = n.end;
        continue;
      }
      p.alpha = alpha;
      p.placed = n.rect != nullptr;
      if (n.rect) {
        if (parent && parent->placed) {
          // From the parent's, as RectTransform::Rect and LocalToCanvas would find them again.
          p.rect = n.rect->RectIn(parent->rect.Size());
          p.toCanvas = n.rect->LocalToCanvasIn(parent->toCanvas, parent->rect);
          p.scale = parent->scale;
        } else {
          p.rect = n.rect->Rect();
          p.toCanvas = n.rect->LocalToCanvas();
          const Canvas* root = n.rect->RootCanvas();
          p.scale = root ? root->ScaleFactor() : 1.0f;
        }
        if (n.graphicCount > 0) {
          // The canvas scale applies after the map to the canvas, so it scales offsets too: at
          // scale 2 an offset of (10, 5) becomes (20, 10).
          Mat3 toScreen(1.0f);
          toScreen[0][0] = toScreen[1][1] = p.scale;
          toScreen = toScreen * p.toCanvas;
          for (std::uint32_t g = n.graphics; g < n.graphics + n.graphicCount; ++g) {
            const Graphic* gr = graphics_[g];
            if (!gr->Enabled()) continue;
            Graphic::Kept& k = gr->kept_;
            const Color tint = gr->CurrentTint();
            // Whatever Populate reads has to be covered by one of these values or by the graphic's
            // Version, or old quads stay in use.
            if (!k.valid || k.version != gr->Version() || k.toScreen != toScreen || k.rect.min != p.rect.min ||
                k.rect.max != p.rect.max || k.tint != tint || k.groupAlpha != alpha) {
              k.quads.Clear();
              gr->Populate(k.quads, toScreen, alpha);
              k.valid = true;
              k.version = gr->Version();
              k.toScreen = toScreen;
              k.rect = p.rect;
              k.tint = tint;
              k.groupAlpha = alpha;
              ++repopulated_;
            }
            drawn_.push_back(gr);
          }
        }
      }
      ++i;
    }
  }
  // Comparing the lists catches graphics that were hidden, removed or reordered while none was
  // repopulated. The caller must pass the same mesh each time, since this path leaves it
  // untouched.
  if (assembled_ && repopulated_ == 0 && drawn_ == lastDrawn_) return false;
  mesh.Clear();
  for (const Graphic* gr : drawn_) mesh.Append(gr->kept_.quads);
  mesh.version = NextMeshVersion();
  assembled_ = true;
  std::swap(drawn_, lastDrawn_);
  return true;
}

}  // namespace engine
