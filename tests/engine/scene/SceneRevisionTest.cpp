#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/runtime/Runtime.hpp"
#include "engine/scene/Scene.hpp"

using namespace engine;

namespace {

struct Marker : Behaviour {};
struct SubMarker : Marker {};
struct Other : Behaviour {};

// What searches of the scene can find, in the order they find it.
struct Found {
  std::vector<Marker*> active, all;
  Marker* firstExact = nullptr;
  bool operator==(const Found&) const = default;
};
Found Search(const Scene& s) { return {s.FindAll<Marker>(false), s.FindAll<Marker>(true), s.FindFirstExact<Marker>(true)}; }

}  // namespace

// Random edits of a scene (new objects and behaviours, activity, parents, sibling order, deaths of
// objects and behaviours, a tree moved to another scene): whenever a search could find something
// else, the revision must have changed. A path that forgets to take a new revision shows up as a
// search answer that changed under an unchanged revision.
TEST(SceneRevision, ChangesWheneverWhatASearchFindsMayChange) {
  Runtime rt;
  Scene& scene = rt.ActiveScene();
  auto other = rt.MakeScene("Other");
  EXPECT_NE(scene.Revision(), other->Revision());  // unique across scenes
  std::mt19937 rng(7);
  auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
  std::vector<Handle<GameObject>> objects;
  auto live = [&]() -> GameObject* {
    std::erase_if(objects, [&](const Handle<GameObject>& h) { return !h || &h->GetScene() != &scene; });
    if (objects.empty()) return nullptr;
    return objects[static_cast<std::size_t>(pick(static_cast<int>(objects.size())))].Get();
  };
  Found before = Search(scene);
  auto revision = scene.Revision();
  int changes = 0;
  for (int step = 0; step < 3000; ++step) {
    GameObject* g = live();
    switch (pick(11)) {
      case 0:
      case 1: objects.emplace_back(scene.CreateObject("o", g && pick(2) ? &g->GetTransform() : nullptr)); break;
      case 2:
        if (g) pick(2) ? (void)g->AddComponent<Marker>() : (void)g->AddComponent<SubMarker>();
        break;
      case 3:
        if (g) g->AddComponent<Other>();
        break;
      case 4:
        if (g) g->SetActive(!g->ActiveSelf());
        break;
      case 5:
        if (GameObject* p = live(); g && p != g) g->GetTransform().SetParent(p ? &p->GetTransform() : nullptr);
        break;
      case 6:
        if (g) g->GetTransform().SetSiblingIndex(pick(4));
        break;
      case 7:
        if (g && pick(3) == 0) scene.Destroy(*g);
        break;
      case 8:
        if (g)
          if (auto* m = g->GetComponent<Marker>()) scene.Destroy(*m);
        break;
      case 9:
        if (g && !g->GetTransform().Parent() && pick(8) == 0) scene.MoveObjectTo(*g, *other);
        break;
      case 10:
        if (g) g->GetTransform().SetLocalPosition({1, 2, 3});  // no change to what a search finds
        break;
    }
    if (pick(4) == 0) rt.Frame(1.0f / 60);  // deaths land at the end of a frame
    const Found now = Search(scene);
    if (scene.Revision() == revision) {
      ASSERT_EQ(now, before) << "step " << step << ": the revision missed a change";
    }
    changes += !(now == before);
    before = now;
    revision = scene.Revision();
  }
  EXPECT_GT(changes, 300);  // the edits did change what was found, often
}

TEST(SceneRevision, StaysPutWhileOnlyPlacesAndStatesChange) {
  Runtime rt;
  Scene& scene = rt.ActiveScene();
  GameObject& g = scene.CreateObject("g");
  Marker& m = g.AddComponent<Marker>();
  rt.Frame(1.0f / 60);
  const auto before = scene.Revision();
  g.GetTransform().SetPosition({1, 2, 3});
  m.SetEnabled(false);
  g.SetActive(true);  // already active
  rt.Frame(1.0f / 60);
  EXPECT_EQ(scene.Revision(), before);
}
