#pragma once
// The UI's geometry for a frame, made again only where something changed. Each canvas's tree is
// flattened into a list of nodes (objects with their rectangle, canvas groups and graphics) when
// the scenes' trees change (Scene::Revision); every frame the list is walked once, each rectangle
// and its map to the screen computed from its parent's, and a graphic's quads are made again only
// when their inputs differ from the last time (Graphic's kept quads). When nothing differs the
// mesh is left as it was, and its version tells the renderer that its upload still holds.
#include <cstdint>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

class Canvas;
class CanvasGroup;
class GameObject;
class Graphic;
class Scene;
class UiMesh;

class UiGeometry {
 public:
  // Brings `mesh` up to date with `canvases` (in draw order). True when its contents changed,
  // which also gives it a new version.
  bool Update(const std::vector<Canvas*>& canvases, const Scene& persistent, const Scene& active, UiMesh& mesh);
  // Graphics whose quads were made again in the last Update (the rest were reused).
  int LastRepopulated() const { return repopulated_; }

 private:
  struct Node {
    GameObject* object = nullptr;
    RectTransform* rect = nullptr;
    int parent = -1;           // index in nodes_, -1 for the canvas itself
    std::uint32_t end = 0;     // index in nodes_ one past the last node of its subtree
    std::uint32_t groups = 0, groupCount = 0;      // range in groups_
    std::uint32_t graphics = 0, graphicCount = 0;  // range in graphics_
  };
  struct Flat {
    const Canvas* canvas = nullptr;
    std::uint32_t first = 0, count = 0;  // range in nodes_
  };
  void Flatten(const std::vector<Canvas*>& canvases);
  void FlattenTree(const GameObject& object, int parent);
  const Flat* FlatOf(const Canvas* canvas) const;

  std::uint64_t persistentRevision_ = 0, activeRevision_ = 0;
  std::vector<Flat> flats_;
  std::vector<Node> nodes_;
  std::vector<CanvasGroup*> groups_;
  std::vector<Graphic*> graphics_;
  // Per node of the walk: its rectangle, its map to the canvas, the canvas scale and the alpha.
  struct Placed {
    UiRect rect;
    Mat3 toCanvas{1.0f};
    float scale = 1;
    float alpha = 1;
    bool placed = false;
  };
  std::vector<Placed> placed_;
  std::vector<const Graphic*> drawn_, lastDrawn_;  // the graphics drawn, in order
  bool assembled_ = false;  // the mesh was filled once: until then it is filled even when empty
  int repopulated_ = 0;
};

}  // namespace engine
