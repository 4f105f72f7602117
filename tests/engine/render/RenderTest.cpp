// Draws the showcase on SDL's offscreen driver (EGL, no X server) and checks colours where the
// layout puts them. Skips only when no GL context can be created on this machine at all.
// The suites do not get SDL include paths; the header is reachable under its folder name.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>

#include "engine/core/Log.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/ScriptedPointerSource.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/demo/DemoScene.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Primitives.hpp"
#include "engine/render/RenderGroup.hpp"
#include "engine/render/RenderTexture.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/render/Screenshot.hpp"
#include "engine/render/Window.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiBuilder.hpp"
#include "engine/ui/UiSystem.hpp"
#include "tests/support/ImageCheck.hpp"

using namespace engine;

namespace {

struct Rgb {
  int r, g, b;
};
Rgb Px(const PixelImage& img, float fx, float fy) {  // fractions of width/height from the top-left
  const std::uint32_t p = img.At(static_cast<int>(fx * static_cast<float>(img.width - 1)),
                                 static_cast<int>(fy * static_cast<float>(img.height - 1)));
  return {static_cast<int>(p >> 24), static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF)};
}

class OffscreenRender : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    WindowOptions o;
    o.hidden = true;
    if (!runtime_.Emplace<Window>().Create(o)) COLDSNAP_NEED_GL("no GL context can be created here");
    runtime_.Emplace<Renderer>(runtime_);
  }
  Runtime runtime_;
};

// A camera that draws into `target`, cleared to `background` first.
Camera& TargetCamera(Scene& scene, const std::shared_ptr<RenderTexture>& target, Color background) {
  Camera& cam = scene.CreateObject("Preview").AddComponent<Camera>();
  cam.SetClearFlags(CameraClear::SolidColor);
  cam.SetBackgroundColor(background);
  cam.SetTargetTexture(target);
  return cam;
}

}  // namespace

TEST_F(OffscreenRender, DemoFrameShowsSkyRoofIceAndBeamWhereTheLayoutPutsThem) {
  DemoObjects demo = DemoScene::Build(runtime_);
  const std::string path = std::string(COLDSNAP_BUILD_DIR) + "/render-test-demo.png";
  ASSERT_TRUE(RunAndScreenshot(runtime_, 1.0, path));
  ASSERT_TRUE(coldsnap::test::LooksRendered(coldsnap::test::LoadShot(path)));

  PixelImage img;
  // The frame after the swap is undefined: draw one more frame and read it before swapping.
  runtime_.Frame(1.0f / 60.0f);
  ASSERT_TRUE(ReadFramebuffer(img));
  ASSERT_EQ(img.width, 540);
  ASSERT_EQ(img.height, 960);

  // Sky at the top: blue, brighter in blue than red.
  const Rgb sky = Px(img, 0.5f, 0.03f);
  EXPECT_GT(sky.b, sky.r + 40) << sky.r << "," << sky.g << "," << sky.b;
  EXPECT_GT(sky.b, 170);
  // Roof at the bottom: light, neutral concrete.
  const Rgb roof = Px(img, 0.2f, 0.96f);
  EXPECT_GT(roof.r, 140);
  EXPECT_LT(std::abs(roof.r - roof.b), 50) << roof.r << "," << roof.g << "," << roof.b;
  // The ice crystal in the middle: pale cyan (blue and green over red).
  const Vec3 iceScreen = demo.camera->WorldToScreenPoint(demo.ice->GetTransform().Position());
  const Rgb ice = Px(img, iceScreen.x / 540.0f, 1.0f - iceScreen.y / 960.0f);
  EXPECT_GT(ice.b, ice.r + 10) << ice.r << "," << ice.g << "," << ice.b;
  EXPECT_GT(ice.g, 150);

  // The beam between its points: bright, blue-white.
  auto* line = demo.beam->GetComponent<LineRenderer>();
  const Vec3 beamScreen = demo.camera->WorldToScreenPoint((line->GetPosition(0) + line->GetPosition(1)) * 0.5f);
  const Rgb beam = Px(img, beamScreen.x / 540.0f, 1.0f - beamScreen.y / 960.0f);
  EXPECT_GT(beam.b, 230) << beam.r << "," << beam.g << "," << beam.b;
  EXPECT_GT(beam.b, beam.r + 20);
  // The water tower's wooden tank on the upper left: warm (red over blue).
  const Rgb tank = Px(img, 0.08f, 0.2f);
  EXPECT_GT(tank.r, tank.b + 40) << tank.r << "," << tank.g << "," << tank.b;

  const RenderStats& st = runtime_.Get<Renderer>().LastFrameStats();
  EXPECT_LE(st.drawCalls, 100);
  EXPECT_GT(st.particles, 0);
}

TEST_F(OffscreenRender, AtHalfResolutionTheSameSceneFillsTheScreenStretched) {
  DemoObjects demo = DemoScene::Build(runtime_);
  Renderer& renderer = runtime_.Get<Renderer>();
  auto frame = [&](PixelImage& img) {
    runtime_.Frame(1.0f / 60.0f);
    ASSERT_TRUE(ReadFramebuffer(img));
  };
  PixelImage full, half;
  frame(full);
  const int fullDraws = renderer.LastFrameStats().drawCalls;
  renderer.SetRenderScale(0.5f);
  frame(half);
  EXPECT_EQ(renderer.LastFrameStats().drawCalls, fullDraws + 1) << "one more for the stretch";
  ASSERT_EQ(half.width, 540);
  ASSERT_EQ(half.height, 960);
  // Same picture, softer: every probe within a few steps of the full-resolution one, and the
  // bottom-right corner drawn too (a viewport left at full size would leave it empty or shifted).
  for (const auto& [fx, fy] : {std::pair{0.5f, 0.03f}, {0.2f, 0.96f}, {0.08f, 0.2f}, {0.97f, 0.97f}, {0.5f, 0.5f}}) {
    const Rgb a = Px(full, fx, fy), b = Px(half, fx, fy);
    EXPECT_LT(std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b), 60)
        << fx << "," << fy << ": " << a.r << "," << a.g << "," << a.b << " vs " << b.r << "," << b.g << "," << b.b;
  }
  // Two empty frames agree too: both must show the scene's own meshes where the layout puts them.
  const Vec3 iceScreen = demo.camera->WorldToScreenPoint(demo.ice->GetTransform().Position());
  for (const PixelImage* img : {&full, &half}) {
    const Rgb ice = Px(*img, iceScreen.x / 540.0f, 1.0f - iceScreen.y / 960.0f);
    EXPECT_GT(ice.b, ice.r + 10) << "ice " << ice.r << "," << ice.g << "," << ice.b;
    EXPECT_GT(ice.g, 150);
    const Rgb tank = Px(*img, 0.08f, 0.2f);
    EXPECT_GT(tank.r, tank.b + 40) << "tank " << tank.r << "," << tank.g << "," << tank.b;
  }
}

TEST(RenderScale, LowersInStepsWhileFramesRunLongAndComesBackWhenTheyAreShort) {
  Runtime runtime;
  Renderer renderer(runtime);
  renderer.ReportFrameWork(30);
  EXPECT_EQ(renderer.RenderScale(), 1.0f) << "off until enabled";
  renderer.SetAdaptiveScale(true);
  // Fill-bound frames: the work follows the number of pixels.
  auto fill = [&](double fullMs, int frames) {
    for (int i = 0; i < frames; ++i) renderer.ReportFrameWork(fullMs * renderer.RenderScale() * renderer.RenderScale());
  };
  fill(30, 59);
  EXPECT_EQ(renderer.RenderScale(), 1.0f) << "not before a second of long frames";
  fill(30, 1);
  EXPECT_FLOAT_EQ(renderer.RenderScale(), 0.9f);
  fill(30, 1200);
  EXPECT_FLOAT_EQ(renderer.RenderScale(), Renderer::kMinAdaptiveScale) << "never below the floor";
  for (int i = 0; i < 200; ++i) renderer.ReportFrameWork(11);  // between the bands: stays
  EXPECT_FLOAT_EQ(renderer.RenderScale(), Renderer::kMinAdaptiveScale);
  for (int i = 0; i < 5000; ++i) renderer.ReportFrameWork(3);
  EXPECT_FLOAT_EQ(renderer.RenderScale(), 1.0f);
  renderer.SetRenderScale(7);
  EXPECT_FLOAT_EQ(renderer.RenderScale(), 1.0f);
}

TEST(RenderScale, AStepThatDoesNotShortenFramesIsTakenBackAndTriedAgainOnlyAfterAWhile) {
  Runtime runtime;
  Renderer renderer(runtime);
  renderer.SetAdaptiveScale(true);
  auto frames = [&](double ms, int n) {
    for (int i = 0; i < n; ++i) renderer.ReportFrameWork(ms);
  };
  frames(30, 60);
  ASSERT_FLOAT_EQ(renderer.RenderScale(), 0.9f);
  frames(30, 60);  // the same work at fewer pixels: the stretch ate the gain
  EXPECT_FLOAT_EQ(renderer.RenderScale(), 1.0f);
  frames(30, 30 * 60 - 1);
  EXPECT_FLOAT_EQ(renderer.RenderScale(), 1.0f) << "held for 30 s";
  frames(30, 1);
  EXPECT_FLOAT_EQ(renderer.RenderScale(), 0.9f) << "then tried once more";
  frames(30, 60);
  EXPECT_FLOAT_EQ(renderer.RenderScale(), 1.0f);
  frames(30, 59 * 60);
  EXPECT_FLOAT_EQ(renderer.RenderScale(), 1.0f) << "the second hold is twice as long";
  frames(30, 61);
  EXPECT_FLOAT_EQ(renderer.RenderScale(), 0.9f);
  frames(20, 60);  // this time it paid: kept, and the next step follows
  EXPECT_FLOAT_EQ(renderer.RenderScale(), 0.8f);
}

TEST_F(OffscreenRender, CameraDrawsIntoATextureAndSameMeshDrawsShareOneCall) {
  auto unlit = std::make_shared<Material>("Marker", Shader::Unlit);
  unlit->SetMainColor(Color::Green());
  Scene& scene = runtime_.ActiveScene();
  // A row of identical boxes in front of the camera, one behind it (culled).
  for (int i = 0; i < 10; ++i) {
    GameObject& g = scene.CreateObject("Box");
    g.GetTransform().SetPosition({static_cast<float>(i - 5) * 0.3f, 0, 4});
    g.GetTransform().SetLocalScale(Vec3(0.25f));
    g.AddComponent<MeshRenderer>(Primitives::Box(), unlit);
  }
  scene.CreateObject("Behind").AddComponent<MeshRenderer>(Primitives::Box(), unlit).GetTransform().SetPosition({0, 0, -5});
  GameObject& big = scene.CreateObject("Backdrop");
  big.GetTransform().SetPosition({0, 0, 10});
  big.GetTransform().SetLocalScale({40, 0.5f, 1});
  big.AddComponent<MeshRenderer>(Primitives::Box(), unlit).GetMaterial().SetMainColor(Color::Blue());

  auto target = std::make_shared<RenderTexture>(64, 32);
  TargetCamera(scene, target, Color::Red());
  runtime_.Frame(1.0f / 60.0f);

  const RenderStats& st = runtime_.Get<Renderer>().LastFrameStats();
  EXPECT_EQ(st.cameras, 1);
  // Colour travels per instance, so even the backdrop's own material instance joins the one call.
  EXPECT_EQ(st.drawCalls, 1);
  EXPECT_EQ(st.meshes, 11);    // the box behind the camera is culled
  EXPECT_NE(target->TextureId(), 0u);

  PixelImage img;
  ASSERT_TRUE(ReadFramebuffer(img, target.get()));
  ASSERT_EQ(img.width, 64);
  EXPECT_EQ(img.At(0, 0), 0xFF0000FFu);    // background in the corner
  EXPECT_EQ(img.At(32, 16), 0x00FF00FFu);  // a box in the centre
  EXPECT_EQ(img.At(2, 16), 0x0000FFFFu);   // the backdrop band at the left, between no boxes
}

// Ice shells wait at zero scale until the beam touches them: hundreds of them in a fight. Scaled
// to a line or a point a mesh covers no pixel and is not drawn; flattened to a plane it still shows.
TEST_F(OffscreenRender, AMeshScaledToNothingIsNotDrawnButAFlatOneIs) {
  auto unlit = std::make_shared<Material>("Marker", Shader::Unlit);
  unlit->SetMainColor(Color::Green());
  Scene& scene = runtime_.ActiveScene();
  struct Case {
    Vec3 parentScale, scale;
    bool drawn;
  };
  const Case cases[] = {
      {Vec3(1), Vec3(0), false},          // a point
      {Vec3(1), {0.5f, 0, 0}, false},     // a line
      {Vec3(0), Vec3(0.5f), false},       // its parent holds it at nothing
      {{1, 0, 1}, {0.5f, 0.5f, 0}, false},  // flattened twice along the chain
      {Vec3(1), {0.5f, 0.5f, 0}, true},   // a square facing the camera
      {Vec3(1), Vec3(0.5f), true},
  };
  auto target = std::make_shared<RenderTexture>(64, 32);
  Camera& cam = TargetCamera(scene, target, Color::Red());
  int expected = 0;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    GameObject& parent = scene.CreateObject("Parent");
    parent.GetTransform().SetPosition({-1.5f + 0.6f * static_cast<float>(i), 0, 4});
    parent.GetTransform().SetLocalScale(c.parentScale);
    GameObject& g = scene.CreateObject("Box");
    g.GetTransform().SetParent(&parent.GetTransform(), false);
    g.GetTransform().SetLocalScale(c.scale);
    g.AddComponent<MeshRenderer>(Primitives::Box(), unlit);
    expected += c.drawn ? 1 : 0;
  }
  runtime_.Frame(1.0f / 60.0f);
  EXPECT_EQ(runtime_.Get<Renderer>().LastFrameStats().meshes, expected);
  PixelImage img;
  ASSERT_TRUE(ReadFramebuffer(img, target.get()));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Vec3 at = cam.WorldToScreenPoint({-1.5f + 0.6f * static_cast<float>(i), 0, 4});
    const int x = static_cast<int>(at.x * 64.0f / static_cast<float>(cam.PixelWidth()));
    const int y = static_cast<int>(at.y * 32.0f / static_cast<float>(cam.PixelHeight()));
    EXPECT_EQ(img.At(x, 31 - y), cases[i].drawn ? 0x00FF00FFu : 0xFF0000FFu) << "case " << i;
  }
}

// Boxes in one place draw in the order they were enabled (the last one shows), however renderers
// come and go in between: a fight enables and disables hundreds of ice shells a second.
TEST_F(OffscreenRender, RenderersInOnePlaceDrawInTheOrderTheyWereEnabledThroughDisablesAndDestroys) {
  auto unlit = std::make_shared<Material>("Marker", Shader::Unlit);
  Scene& scene = runtime_.ActiveScene();
  auto target = std::make_shared<RenderTexture>(8, 8);
  TargetCamera(scene, target, Color::Black());
  const Color colours[] = {Color::Red(), Color::Green(), Color::Blue(), Color::White()};
  std::vector<MeshRenderer*> boxes;
  for (const Color& c : colours) {
    GameObject& g = scene.CreateObject("Box");
    g.GetTransform().SetPosition({0, 0, 4});
    auto& r = g.AddComponent<MeshRenderer>(Primitives::Box(), unlit);
    r.GetMaterial().SetMainColor(c);
    boxes.push_back(&r);
  }
  struct Step {
    const char* what;
    std::function<void()> act;
    int meshes;
    std::uint32_t shown;
  };
  const Step steps[] = {
      {"all four", [] {}, 4, 0xFFFFFFFFu},
      {"the first off", [&] { boxes[0]->SetEnabled(false); }, 3, 0xFFFFFFFFu},
      {"the last off", [&] { boxes[3]->SetEnabled(false); }, 2, 0x0000FFFFu},
      {"the first on again", [&] { boxes[0]->SetEnabled(true); }, 3, 0xFF0000FFu},
      {"the first on twice", [&] { boxes[0]->SetEnabled(true); }, 3, 0xFF0000FFu},
      {"the first's object destroyed (at the end of the frame)", [&] {
         scene.Destroy(boxes[0]->GetGameObject());
         runtime_.Frame(1.0f / 60.0f);
       }, 2, 0x0000FFFFu},
      {"the second's object switched off and on", [&] {
         boxes[1]->GetGameObject().SetActive(false);
         boxes[1]->GetGameObject().SetActive(true);
       }, 2, 0x00FF00FFu},
      {"the last on again", [&] { boxes[3]->SetEnabled(true); }, 3, 0xFFFFFFFFu},
  };
  for (const Step& st : steps) {
    st.act();
    runtime_.Frame(1.0f / 60.0f);
    EXPECT_EQ(runtime_.Get<Renderer>().LastFrameStats().meshes, st.meshes) << st.what;
    PixelImage img;
    ASSERT_TRUE(ReadFramebuffer(img, target.get()));
    EXPECT_EQ(img.At(4, 4), st.shown) << st.what;
  }
}

// A group's sphere decides for every renderer below it: here the sphere sits behind the camera
// while its box is in view, so the box is drawn exactly when it is not culled with the group.
TEST_F(OffscreenRender, ARenderGroupOutOfViewSkipsTheRenderersBelowItUntilTheyLeaveIt) {
  auto unlit = std::make_shared<Material>("Marker", Shader::Unlit);
  Scene& scene = runtime_.ActiveScene();
  auto target = std::make_shared<RenderTexture>(8, 8);
  TargetCamera(scene, target, Color::Black());
  GameObject& crowd = scene.CreateObject("Crowd");
  crowd.GetTransform().SetPosition({0, 0, -4});  // behind the camera
  GameObject& box = scene.CreateObject("Box");
  box.GetTransform().SetParent(&crowd.GetTransform());
  box.GetTransform().SetPosition({0, 0, 4});
  box.AddComponent<MeshRenderer>(Primitives::Box(), unlit).GetMaterial().SetMainColor(Color::Red());
  RenderGroup* group = nullptr;
  GameObject* late = nullptr;
  struct Step {
    const char* what;
    std::function<void()> act;
    int meshes;
  };
  const Step steps[] = {
      {"no group yet", [] {}, 1},
      {"a group added above a renderer already drawn", [&] {
         group = &crowd.AddComponent<RenderGroup>();
         group->SetBounds({0, 0, 0}, 0.5f);
       }, 0},
      {"the box moved out of the group", [&] { box.GetTransform().SetParent(nullptr); }, 1},
      {"the box back under it", [&] { box.GetTransform().SetParent(&crowd.GetTransform()); }, 0},
      {"the group disabled", [&] { group->SetEnabled(false); }, 1},
      {"the group enabled", [&] { group->SetEnabled(true); }, 0},
      {"a renderer enabled under the hidden group", [&] {
         late = &scene.CreateObject("Late");
         late->GetTransform().SetParent(&box.GetTransform());
         late->GetTransform().SetLocalPosition({0.5f, 0, 0});
         late->AddComponent<MeshRenderer>(Primitives::Box(), unlit);
       }, 0},
      {"the group's sphere grown into view", [&] { group->SetBounds({0, 0, 0}, 5.0f); }, 2},
      {"the group turned away", [&] { crowd.GetTransform().SetPosition({0, 0, -20}); }, 0},
      {"the group's object destroyed with the renderers (at the end of the frame)", [&] {
         scene.Destroy(crowd);
         runtime_.Frame(1.0f / 60.0f);
       }, 0},
  };
  for (const Step& st : steps) {
    st.act();
    runtime_.Frame(1.0f / 60.0f);
    EXPECT_EQ(runtime_.Get<Renderer>().LastFrameStats().meshes, st.meshes) << st.what;
  }
}

// Small meshes are put into world space and culled on the CPU, large ones draw instanced: the same
// lit, tinted, glowing box must come out the same either way, from every side, mirrored or stretched.
TEST_F(OffscreenRender, ASmallMeshDrawnInWorldSpaceLooksAsItDoesInstanced) {
  auto lit = std::make_shared<Material>("Lit", Shader::Lit);
  lit->SetMainColor(Color(0.9f, 0.5f, 0.3f, 1));
  lit->SetColor("_EmissionColor", Color(0.1f, 0.05f, 0.2f, 1));
  Scene& scene = runtime_.ActiveScene();
  auto target = std::make_shared<RenderTexture>(48, 48);
  TargetCamera(scene, target, Color::Black());
  const std::shared_ptr<Mesh> small = Primitives::Box();
  // The same triangles over more vertices than the merged pass takes (the rest unused).
  auto large = std::make_shared<Mesh>("Padded box");
  large->Vertices() = small->Vertices();
  large->Vertices().resize(600, small->Vertices()[0]);
  large->Indices() = small->Indices();
  large->MarkChanged();
  GameObject& box = scene.CreateObject("Box");
  box.GetTransform().SetPosition({0, 0, 3});
  MeshRenderer& r = box.AddComponent<MeshRenderer>(small, lit);
  struct Pose {
    const char* what;
    Vec3 euler, scale;
  };
  const Pose poses[] = {
      {"face on", {0, 0, 0}, {1, 1, 1}},
      {"turned 45 degrees", {0, 45, 0}, {1, 1, 1}},
      {"seen from above and aside", {35, 60, 10}, {1, 1, 1}},
      {"seen from below", {-50, 20, 0}, {1, 1, 1}},
      {"mirrored", {20, 30, 0}, {-1, 1, 1}},
      {"stretched", {10, -40, 5}, {1.8f, 0.4f, 1}},
  };
  for (const Pose& pose : poses) {
    box.GetTransform().SetLocalEulerAngles(pose.euler);
    box.GetTransform().SetLocalScale(pose.scale);
    PixelImage merged, instanced;
    r.SetMesh(small);
    runtime_.Frame(1.0f / 60.0f);
    ASSERT_TRUE(ReadFramebuffer(merged, target.get()));
    r.SetMesh(large);
    runtime_.Frame(1.0f / 60.0f);
    ASSERT_TRUE(ReadFramebuffer(instanced, target.get()));
    int covered = 0, differ = 0;
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 48; ++x) {
        const std::uint32_t a = merged.At(x, y), b = instanced.At(x, y);
        covered += b != 0x000000FFu ? 1 : 0;
        int most = 0;
        for (int shift = 8; shift < 32; shift += 8)
          most = std::max(most, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
        differ += most > 2 ? 1 : 0;  // rounding may move an edge pixel or a shade by a step or two
      }
    EXPECT_GT(covered, 150) << pose.what;
    EXPECT_LE(differ, 3) << pose.what;
  }
}

TEST_F(OffscreenRender, AnOpaqueOverlayOverTheWholeScreenSkipsTheViewBehindItAndNothingElse) {
  DemoScene::Build(runtime_);
  runtime_.Emplace<Input>(runtime_).SetSource(std::make_unique<ScriptedPointerSource>(Vec2{540, 960}));
  runtime_.Emplace<UiSystem>(runtime_);
  Renderer& renderer = runtime_.Get<Renderer>();
  Scene& scene = runtime_.ActiveScene();
  auto target = std::make_shared<RenderTexture>(16, 16);
  Camera& preview = TargetCamera(scene, target, Color::Red());
  preview.SetCullingMask(0);  // its clear colour only
  Canvas& canvas = UiBuilder::CreateCanvas(scene, "Canvas");
  Image& overlay = UiBuilder::CreateImage(canvas.Rect(), "Overlay", Sprite::Rect().WithGradient({0.2f, 0.3f, 0.6f, 1}, {0.05f, 0.08f, 0.2f, 1}));
  overlay.Rect().Stretch();
  UiBuilder::CreateImage(canvas.Rect(), "Card", Sprite::RoundedRect(40).WithShadow({0, -12}), Color::FromHex(0x2b3a67))
      .Rect()
      .Place({0.5f, 0.5f}, {800, 500});
  auto frame = [&](PixelImage& img) {
    runtime_.Frame(1.0f / 60.0f);
    ASSERT_TRUE(ReadFramebuffer(img));
  };
  PixelImage see, covered, drawn;
  overlay.SetAlpha(0.98f);  // the view shows through: it is drawn
  frame(see);
  EXPECT_EQ(renderer.LastFrameStats().coveredCameras, 0);
  EXPECT_EQ(renderer.LastFrameStats().cameras, 2);
  overlay.SetAlpha(1);
  frame(covered);
  EXPECT_EQ(renderer.LastFrameStats().coveredCameras, 1);
  EXPECT_EQ(renderer.LastFrameStats().cameras, 1) << "the texture camera still draws";
  PixelImage preview0;
  ASSERT_TRUE(ReadFramebuffer(preview0, target.get()));
  EXPECT_EQ(preview0.At(8, 8), 0xFF0000FFu);
  // The same frame with the view drawn underneath: identical inside, and on the outermost ring of
  // pixels (where the overlay's edge is anti-aliased) within a few steps.
  renderer.SetScreenCoverQuery(nullptr);
  frame(drawn);
  EXPECT_EQ(renderer.LastFrameStats().coveredCameras, 0);
  ASSERT_EQ(covered.width, drawn.width);
  int inside = 0, ring = 0;
  for (int y = 0; y < covered.height; ++y)
    for (int x = 0; x < covered.width; ++x) {
      const std::uint32_t a = covered.At(x, y), b = drawn.At(x, y);
      int d = 0;
      for (int shift = 8; shift < 32; shift += 8)
        d = std::max(d, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
      const bool edge = x == 0 || y == 0 || x == covered.width - 1 || y == covered.height - 1;
      if (!edge && d > 0) ++inside;
      if (edge) ring = std::max(ring, d);
    }
  EXPECT_EQ(inside, 0);
  EXPECT_LE(ring, 24);
  EXPECT_NE(see.At(270, 20), covered.At(270, 20)) << "the translucent overlay showed the sky";
}

TEST_F(OffscreenRender, AMeshWithABadIndexIsRefusedByNameAndNothingElseSuffers) {
  LogCapture log;
  auto bad = std::make_shared<Mesh>("Broken Prop");
  bad->Vertices().resize(3);
  bad->Indices() = {0, 1, 7};
  auto unlit = std::make_shared<Material>("Marker", Shader::Unlit);
  Scene& scene = runtime_.ActiveScene();
  for (auto& mesh : {bad, Primitives::Box()}) {
    GameObject& g = scene.CreateObject("Prop");
    g.GetTransform().SetPosition({0, 0, 3});
    g.AddComponent<MeshRenderer>(mesh, unlit);
  }
  scene.CreateObject("Camera").AddComponent<Camera>();
  runtime_.Frame(1.0f / 60.0f);
  runtime_.Frame(1.0f / 60.0f);
  EXPECT_EQ(log.Count("Mesh Broken Prop: index 7 points past its 3 vertices"), 1);
  EXPECT_EQ(runtime_.Get<Renderer>().LastFrameStats().drawCalls, 1);  // the box
}

TEST_F(OffscreenRender, PumpEventsHandsEveryEventToListenersAndNotesQuit) {
  Window& w = runtime_.Get<Window>();
  std::vector<Uint32> seen;
  const int id = w.AddEventListener([&](const SDL_Event& e) { seen.push_back(e.type); });
  SDL_Event user{};
  user.type = SDL_USEREVENT;
  SDL_PushEvent(&user);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  w.PumpEvents();
  EXPECT_NE(std::find(seen.begin(), seen.end(), Uint32{SDL_USEREVENT}), seen.end());
  EXPECT_TRUE(w.CloseRequested());
  w.RemoveEventListener(id);
  seen.clear();
  SDL_PushEvent(&user);
  w.PumpEvents();
  EXPECT_TRUE(seen.empty());
}
