// The UI geometry kept between frames: made again only for the graphics whose inputs changed, and
// always the same as making every graphic's quads afresh.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "UiFixture.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiGeometry.hpp"
#include "engine/ui/UiMesh.hpp"

using namespace engine;

namespace {

// Every graphic's quads made afresh, walking the trees the plain way.
void Collect(const Transform& t, float alpha, UiMesh& mesh) {
  // Recomputes the mesh without any kept state, so it can serve as the reference for UiGeometry.
  // The order matters: an object's own graphics are added before its children's, and siblings
  // follow in child order, because the vertices are later compared position by position.
  const GameObject& g = t.GetGameObject();
  // Returning before the recursion drops the whole subtree, not just this object's graphics.
  if (!g.ActiveInHierarchy()) return;
  // Group alphas multiply down the tree: 0.5 inside 0.5 gives 0.25. A disabled group counts as 1.
  // As alpha is passed by value, a group affects its own object and descendants but not its
  // siblings.
  for (CanvasGroup* cg : g.GetComponents<CanvasGroup>())
    if (cg->Enabled()) alpha *= cg->Alpha();
  // A subtree faded to zero adds no quads at all, rather than invisible ones.
  if (alpha <= 0) return;
  if (const RectTransform* rt = g.GetComponent<RectTransform>())
    for (const Graphic* gr : g.GetComponents<Graphic>())
      if (gr->Enabled()) gr->Populate(mesh, rt->LocalToScreen(), alpha);
  for (const Transform* c : t.Children()) Collect(*c, alpha, mesh);
}

::testing::AssertionResult SameMesh(const UiMesh& a, const UiMesh& b) {
  // The size check must come first, since it keeps the memcmp below inside both buffers.
  if (a.vertices.size() != b.vertices.size())
    return ::testing::AssertionFailure() << a.vertices.size() << " vertices, afresh " << b.vertices.size();
  // Bytes are compared, with no tolerance, so kept quads must be bit for bit what a fresh Populate
  // gives. The empty check avoids handing memcmp the null pointer an empty vector may return.
  if (!a.vertices.empty() && std::memcmp(a.vertices.data(), b.vertices.data(), a.vertices.size() * sizeof(UiVertex)) != 0)
    return ::testing::AssertionFailure() << "the vertices differ from the ones made afresh";
  if (a.commands.size() != b.commands.size()) return ::testing::AssertionFailure() << "the runs differ";
  // Each run must match in program, texture and vertex range. The version is left out, as it tells
  // when a mesh changed and not what it holds.
  for (std::size_t i = 0; i < a.commands.size(); ++i)
    if (a.commands[i].program != b.commands[i].program || !(a.commands[i].texture == b.commands[i].texture) ||
        a.commands[i].first != b.commands[i].first || a.commands[i].count != b.commands[i].count)
      return ::testing::AssertionFailure() << "run " << i << " differs";
  return ::testing::AssertionSuccess();
}

// Two canvases with four graphics: the panel, then the label and bar in a row under it, and the
// badge apart on its own canvas. The counts expected below follow from this tree.
struct KeptGeometry : UiTest {
  Image* panel = nullptr;
  CanvasGroup* group = nullptr;
  Text* label = nullptr;
  Image* bar = nullptr;
  Image* badge = nullptr;  // on a second canvas, drawn over the first
  UiGeometry geometry;
  UiMesh mesh;

  void SetUp() override {
    panel = &Box(canvas.Rect(), "Panel", {540, 960}, {800, 900});
    panel->SetSprite(Sprite::RoundedRect(40).WithShadow({0, -10}).WithOutline(6, Color(1, 1, 1, 1)));
    RectTransform& row = UiBuilder::CreateRect(panel->Rect(), "Row");
    // Anchored at the panel's centre, so resizing the panel leaves the row where it is, while
    // moving the panel takes it along.
    row.Place({0.5f, 0.5f}, {600, 200}, {0, 100});
    group = &row.GetGameObject().AddComponent<CanvasGroup>();
    label = &UiBuilder::CreateText(row, "Label", "LEVEL 2", 60);
    bar = &Box(row, "Bar", {300, 20}, {500, 40});
    bar->SetFillMethod(Image::FillMethod::Horizontal);
    bar->SetFillAmount(0.5f);
    Canvas& top = UiBuilder::CreateCanvas(rt.ActiveScene(), "Top");
    top.SetSortOrder(5);
    badge = &Box(top.Rect(), "Badge", {900, 1700}, {120, 120});
    badge->SetSprite(Sprite::Circle());
    Frame();
    ASSERT_TRUE(Update());  // the first build
  }
  bool Update() { return geometry.Update(ui.Canvases(), rt.PersistentScene(), rt.ActiveScene(), mesh); }
  // Starts each canvas at full alpha in a new mesh, taking the canvases in the same order as
  // Update is given them.
  UiMesh Afresh() {
    UiMesh m;
    for (Canvas* c : ui.Canvases()) Collect(c->GetTransform(), 1.0f, m);
    return m;
  }
};

}  // namespace

// The cases run on one scene in sequence, and each starts from what the earlier ones left.
// Reordering, adding or removing one can change the counts expected of those after it.
TEST_F(KeptGeometry, OnlyWhatChangedIsMadeAgainAndTheResultIsWhatMakingItAllAfreshGives) {
  EXPECT_TRUE(SameMesh(mesh, Afresh()));
  const std::uint64_t first = mesh.version;
  EXPECT_NE(first, 0u);
  EXPECT_FALSE(Update()) << "nothing changed";
  EXPECT_EQ(geometry.LastRepopulated(), 0);
  EXPECT_EQ(mesh.version, first);

  struct Case {
    const char* what;
    std::function<void(KeptGeometry&)> change;
    // Graphics that merely leave the mesh do not count: fading the group out gives 0 although the
    // mesh changes, and fading it back in gives 2, the label and the bar.
    int remade;  // graphics whose quads are made again (-1: any number)
    bool changes = true;
  };
  // The last count shows how state builds up: by then the label is inactive and the badge's canvas
  // disabled, so the panel, the bar and the added image make 3. The scale there falls from
  // 540/1080 = 0.5 to 432/1080 = 0.4, which alters every remaining quad.
  const Case cases[] = {
      {"the same text again", [](KeptGeometry& s) { s.label->SetText("LEVEL 2"); }, 0, false},
      {"a new text", [](KeptGeometry& s) { s.label->SetText("LEVEL 3"); }, 1},
      {"a fill amount", [](KeptGeometry& s) { s.bar->SetFillAmount(0.75f); }, 1},
      {"a colour", [](KeptGeometry& s) { s.badge->SetColor(Color(1, 0, 0, 1)); }, 1},
      {"a group's alpha: everything under it", [](KeptGeometry& s) { s.group->SetAlpha(0.5f); }, 2},
      {"a group faded out: its graphics leave", [](KeptGeometry& s) { s.group->SetAlpha(0); }, 0},
      {"and back", [](KeptGeometry& s) { s.group->SetAlpha(1); }, 2},
      {"the panel moved: it and everything in it", [](KeptGeometry& s) { s.panel->Rect().SetAnchoredPosition({10, 20}); }, 3},
      {"the panel resized: the row, anchored at its centre, stays", [](KeptGeometry& s) { s.panel->Rect().SetSizeDelta({820, 900}); }, 1},
      {"the row scaled", [](KeptGeometry& s) { s.group->GetTransform().SetLocalScale({0.5f, 0.5f, 1}); }, 2},
      {"a graphic disabled", [](KeptGeometry& s) { s.bar->SetEnabled(false); }, 0},
      {"an object deactivated", [](KeptGeometry& s) { s.bar->SetEnabled(true), s.label->GetGameObject().SetActive(false); }, -1},
      {"a new image", [](KeptGeometry& s) { s.Box(s.panel->Rect(), "New", {100, 100}, {50, 50}); }, 1},
      {"a canvas disabled", [](KeptGeometry& s) { s.badge->Rect().RootCanvas()->SetEnabled(false); }, 0},
      {"a taller screen: the same scale, nothing moves", [](KeptGeometry& s) { s.pointer.SetScreenSize({540, 1100}); }, 0, false},
      {"a smaller screen: all of it", [](KeptGeometry& s) { s.pointer.SetScreenSize({432, 768}); }, 3},
  };
  for (const Case& c : cases) {
    c.change(*this);
    Frame();
    // Read after the frame and before Update, which is the call that may stamp a new version on
    // this mesh.
    const std::uint64_t before = mesh.version;
    EXPECT_EQ(Update(), c.changes) << c.what;
    if (c.remade >= 0) {
      EXPECT_EQ(geometry.LastRepopulated(), c.remade) << c.what;
    }
    EXPECT_EQ(mesh.version != before, c.changes) << c.what;
    EXPECT_TRUE(SameMesh(mesh, Afresh())) << c.what;
    // A second Update with nothing altered in between must find no work, or the mesh would count
    // as changed on every call.
    EXPECT_FALSE(Update()) << c.what << ": settled the frame after";
  }
}

TEST_F(KeptGeometry, ATintFadeRemakesItsGraphicEveryFrameUntilItEndsThenNoMore) {
  badge->CrossFadeColor(Color(0.5f, 0.5f, 0.5f, 1), 0.1f, true, true);
  int changed = 0;
  // Twenty frames last about 0.33 s against a fade of 0.1 s, so most of them check that the
  // finished tint causes no more work.
  for (int frame = 0; frame < 20; ++frame) {
    Frame();
    if (Update()) {
      ++changed;
      EXPECT_EQ(geometry.LastRepopulated(), 1);
    }
    EXPECT_TRUE(SameMesh(mesh, Afresh())) << frame;
  }
  EXPECT_GE(changed, 5);   // about six frames of fade
  EXPECT_LE(changed, 8);   // and then it holds still
  EXPECT_FALSE(Update());
}
