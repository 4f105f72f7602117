#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/core/Runtime.hpp"
#include "engine/scene/SceneLookup.hpp"

using namespace engine;

namespace {

struct Marker : Behaviour {};
struct SubMarker : Marker {};
struct Other : Behaviour {};

}  // namespace

// Random edits of a scene (new objects and behaviours, activity, parents, sibling order, deaths of
// objects and behaviours, a tree moved between scenes); after each, the remembered lookups must
// give what a fresh search gives. A change that does not take a new revision shows up as a stale
// answer here.
TEST(SceneLookup, RememberedAnswerAlwaysMatchesAFreshSearch) {
  Runtime rt;
  Scene& scene = rt.ActiveScene();
  Scene other(rt, "Other");
  std::mt19937 rng(7);
  auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
  std::vector<Handle<GameObject>> objects;
  SceneLookup<Marker> active;
  SceneLookup<Marker> any(true);
  SceneLookup<Marker, Match::Exact> exact(true);
  auto live = [&]() -> GameObject* {
    std::erase_if(objects, [](const Handle<GameObject>& h) { return !h; });
    if (objects.empty()) return nullptr;
    GameObject* g = objects[static_cast<std::size_t>(pick(static_cast<int>(objects.size())))].Get();
    return &g->GetScene() == &scene ? g : nullptr;
  };
  int checks = 0;
  for (int step = 0; step < 3000; ++step) {
    GameObject* g = live();
    switch (pick(10)) {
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
        if (g && !g->GetTransform().Parent() && pick(8) == 0) scene.MoveObjectTo(*g, other);
        break;
    }
    if (pick(4) == 0) rt.Frame(1.0f / 60);  // deaths land at the end of a frame
    ASSERT_EQ(active.First(scene), scene.FindFirst<Marker>(false)) << "step " << step;
    ASSERT_EQ(any.First(scene), scene.FindFirst<Marker>(true)) << "step " << step;
    ASSERT_EQ(exact.First(scene), scene.FindFirstExact<Marker>(true)) << "step " << step;
    checks += active.First(scene) != nullptr;
  }
  EXPECT_GT(checks, 300);  // the walk found something often enough to mean anything
}

TEST(SceneLookup, RevisionStaysPutWhileOnlyPlacesAndStatesChange) {
  Runtime rt;
  Scene& scene = rt.ActiveScene();
  Scene other(rt, "Other");
  EXPECT_NE(scene.Revision(), other.Revision());  // unique across scenes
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
