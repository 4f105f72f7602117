// Rendered runs on SDL's offscreen driver: the ice beam on a half-frozen figure and fire bullets
// striking a frozen statue, on the engine's rooftop backdrop. The pictures are written to the build
// directory ("hands-beam.png", "hands-fire.png"); the checks are coarse colour probes.
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/demo/DemoScene.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Screenshot.hpp"
#include "engine/render/Window.hpp"
#include "game/player/HandGloves.hpp"
#include "tests/game/player/attack/HandsFixture.hpp"
#include "tests/support/ImageCheck.hpp"

namespace coldsnap::test {
namespace {

using engine::Vec3;

// Goes on a figure's part and counts the bullets that reach it; the fire test adds the counters
// up.
class StatueShell : public Damageable {
 public:
  void Hit(const Vec3&) override { ++hits; }
  int hits = 0;
};

// Sets up a hidden window, a renderer and the backdrop for each test. A test then places a figure,
// hangs a hand from the camera, aims its fire point, holds the pointer down and calls Shot, which
// runs the frames and writes the picture.
class Rendered : public ::testing::Test {
 protected:
  void SetUp() override {
    // The final 0 leaves a driver already chosen in the environment in place. It has to be set
    // before the window is created.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::WindowOptions o;
    o.hidden = true;
    if (!f.rt.Emplace<engine::Window>().Create(o)) COLDSNAP_NEED_GL("no GL context can be created here");
    f.rt.Emplace<engine::Renderer>(f.rt);
    demo = engine::DemoScene::Build(f.rt);
    // Only the backdrop: the showcase's own ice crystal and beam make way for the hands.
    for (engine::GameObject* g : {demo.ice.Get(), demo.beam.Get()})
      if (g) g->SetActive(false);
    // The sparkles are reached through their particle system, so its whole object is switched off.
    if (engine::ParticleSystem* s = demo.sparkles.Get()) s->GetGameObject().SetActive(false);
  }

  // A chunky figure of six boxes at `at`; `frozen` of its parts (from the feet up) wear ice shells,
  // which the beam touches and the bullets strike.
  engine::GameObject& Figure(Vec3 at, int frozen) {
    auto& root = f.Scene().CreateObject("Figure");
    root.GetTransform().SetPosition(at);
    root.GetTransform().SetEulerAngles(Vec3(0, 180, 0));
    auto cloth = std::make_shared<engine::Material>("Cloth", engine::Shader::Lit);
    cloth->SetMainColor(engine::Color(0.85f, 0.35f, 0.3f));
    auto skin = std::make_shared<engine::Material>("Skin", engine::Shader::Lit);
    skin->SetMainColor(engine::Color(0.95f, 0.75f, 0.6f));
    struct P {
      const char* name;
      Vec3 pos, size;
      bool skin;
    };
    // The order of this table decides what is frozen: 3 ices both legs and the body, 6 adds the
    // arms and the head.
    const P parts[] = {{"LegL", {-0.18f, 0.45f, 0}, {0.26f, 0.9f, 0.28f}, false}, {"LegR", {0.18f, 0.45f, 0}, {0.26f, 0.9f, 0.28f}, false},
                       {"Body", {0, 1.25f, 0}, {0.7f, 0.75f, 0.4f}, false},      {"ArmL", {-0.5f, 1.2f, 0.1f}, {0.2f, 0.7f, 0.22f}, false},
                       {"ArmR", {0.5f, 1.2f, 0.1f}, {0.2f, 0.7f, 0.22f}, false}, {"Head", {0, 1.85f, 0}, {0.38f, 0.4f, 0.38f}, true}};
    int n = 0;
    for (const P& p : parts) {
      auto& g = f.Scene().CreateObject(p.name, &root.GetTransform());
      g.GetTransform().SetLocalPosition(p.pos);
      g.GetTransform().SetLocalScale(p.size);
      g.AddComponent<engine::MeshRenderer>(engine::Primitives::Box(), p.skin ? skin : cloth);
      g.AddComponent<engine::BoxCollider>();
      // The counter is compared before it grows, so with 3 the parts numbered 0, 1 and 2 go on to
      // get ice. The others stop here with a collider but no hit counter.
      if (n++ >= frozen) continue;
      auto& shell = f.Scene().CreateObject("Ice", &g.GetTransform());
      // The shell is a child of the part, so this scale multiplies the part's own size: the 0.7
      // wide body gets ice 0.875 wide, which keeps the cloth inside it.
      shell.GetTransform().SetLocalScale(Vec3(1.25f, 1.1f, 1.3f));
      auto& r = shell.AddComponent<engine::MeshRenderer>(engine::Primitives::Box(), f.iceMaterial);
      r.GetMaterial().SetColor("_Light", engine::Color(0.6f, 0.9f, 1.0f));
      r.GetMaterial().SetFloat("_Load", 0.8f);
      // The counter sits on the part because the box collider is there; the shell is for the look
      // and has no collider.
      g.AddComponent<StatueShell>();
    }
    return root;
  }

  // A first-person hand hanging below and to the side of the camera, wearing its model's glove.
  engine::GameObject& HandRig(const char* model, Vec3 local) {
    // Parenting the pivot to the camera makes the given offset relative to the view, so the hand
    // keeps its place in the picture. The hand's own behaviour is added by the test, on the object
    // returned.
    engine::Transform& cam = demo.camera->GetTransform();
    auto& pivot = f.Scene().CreateObject("HandPivot", &cam);
    pivot.GetTransform().SetLocalPosition(local);
    auto& hand = f.Scene().CreateObject("Hand", &pivot.GetTransform());
    auto t = f.assets.LoadTemplate(model);
    // A fatal assertion cannot be used in a function that returns a value, so a missing model is
    // recorded here and the guard below skips the glove.
    EXPECT_TRUE(t);
    if (t) {
      engine::GameObject& m = (*t)->Spawn(f.Scene(), &hand.GetTransform());
      m.GetTransform().SetLocalScale(Vec3(0.9f));
      m.GetTransform().SetLocalEulerAngles(Vec3(-25, 0, 0));
      f.run.InjectOne(*m.GetComponent<HandGloves>());
    }
    return hand;
  }

  // Advances the runtime by the given time before the picture is taken. The path is returned even
  // when that fails, with the failure recorded for the test.
  std::string Shot(const char* name, double seconds) {
    const std::string path = std::string(COLDSNAP_BUILD_DIR) + "/" + name;
    EXPECT_TRUE(engine::RunAndScreenshot(f.rt, seconds, path));
    return path;
  }

  // Declared before the demo handles, so it is destroyed after them and they never outlive the
  // scene they point into.
  HandsFixture f;
  engine::DemoObjects demo;
};

TEST_F(Rendered, TheBeamOnAHalfFrozenFigureLeavesShards) {
  // Legs and body wear ice, while arms and head stay bare.
  engine::GameObject& figure = Figure(Vec3(0.3f, 0, 5.5f), 3);
  engine::GameObject& handObj = HandRig("Gloves/IceHandModel", Vec3(0.3f, -0.36f, 0.95f));
  f.reach->SetDistance(8);
  auto& freezer = handObj.AddComponent<Freezer>();
  auto beam = f.assets.LoadTemplate("Beams/IceBeam_0");
  ASSERT_TRUE(beam);
  engine::GameObject& look = (*beam)->Spawn(f.Scene(), &handObj.GetTransform());
  freezer.iceCreators = {engine::Handle<IceCreator>(look.GetComponent<IceCreator>())};
  f.run.InjectOne(freezer);
  // The list of looks is filled before this call, so the freezer has a beam to pick from.
  freezer.SwitchIceCreator();
  auto& fp = f.Scene().CreateObject("FirePoint", &handObj.GetTransform());
  fp.GetTransform().SetLocalPosition(Vec3(0, 0.08f, 0.35f));
  auto& hand = handObj.AddComponent<IceHand>();
  hand.firePoint = engine::Handle<engine::Transform>(fp.GetTransform());
  f.run.InjectOne(hand);
  // The body part spans heights 0.875 to 1.625 above the feet, so an aim 1.1 up lands on its lower
  // half, which is iced.
  const Vec3 chest = figure.GetTransform().Position() + Vec3(0, 1.1f, 0);
  // The direction is measured from the fire point's world position, so the point must already be
  // parented and offset.
  fp.GetTransform().SetRotation(engine::LookRotation(glm::normalize(chest - fp.GetTransform().Position())));
  hand.Enable();
  // The pointer stays down until it is released, so the beam runs through all the frames of the
  // shot.
  f.Press();
  const engine::PixelImage img = LoadShot(Shot("hands-beam.png", 0.8));
  EXPECT_TRUE(LooksRendered(img));
  // Below the horizon the roof is grey: the cyan there is the beam on its way to the figure.
  EXPECT_GT(ShareIn(img, {0.5f, 0.45f, 0.9f, 0.65f}, Cyanish), 0.06) << "the beam";
  // The run lasts 0.8 s and a loose shard takes 1.5 s to melt, so those left early on are still
  // there to be counted.
  EXPECT_GT(f.Count("IcePiece"), 5) << "shards keep coming while the beam rests on the figure";
}

TEST_F(Rendered, FireBulletsStrikeAFrozenStatue) {
  engine::GameObject& statue = Figure(Vec3(-0.2f, 0, 6.0f), 6);
  engine::GameObject& handObj = HandRig("Gloves/FireHandModel", Vec3(-0.3f, -0.36f, 0.95f));
  auto& fp = f.Scene().CreateObject("FirePoint", &handObj.GetTransform());
  fp.GetTransform().SetLocalPosition(Vec3(0, 0.05f, 0.35f));
  auto& hand = handObj.AddComponent<FireHand>();
  hand.firePoint = engine::Handle<engine::Transform>(fp.GetTransform());
  // With the first bullet at once and then one about every 0.12 s, one second gives roughly eight
  // or nine shots.
  hand.baseFireRate = 0.12f;
  f.run.InjectOne(hand);
  const Vec3 chest = statue.GetTransform().Position() + Vec3(0, 1.2f, 0);
  fp.GetTransform().SetRotation(engine::LookRotation(glm::normalize(chest - fp.GetTransform().Position())));
  hand.Enable();
  f.Press();
  const engine::PixelImage img = LoadShot(Shot("hands-fire.png", 1.0));
  EXPECT_TRUE(LooksRendered(img));
  EXPECT_GT(ShareIn(img, {0.3f, 0.42f, 0.6f, 0.56f}, Cyanish), 0.1) << "the ice statue under fire";
  int hits = 0;
  // A bullet counts on whichever part it meets, so the hits are summed over the figure. Bullets
  // still in flight at the end are not in the sum, which is why the bound is low.
  for (StatueShell* s : f.Scene().FindAll<StatueShell>(true)) hits += s->hits;
  EXPECT_GT(hits, 2);
}

}  // namespace
}  // namespace coldsnap::test
