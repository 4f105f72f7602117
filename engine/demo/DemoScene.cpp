/*
 * Assembles a whole scene in code, without asset files. The mesh helpers bake their colours into a
 * single mesh per prop, Solid puts a mesh and material on a new GameObject, and Build places
 * everything and returns handles to the parts a caller may want to move or inspect. Positions
 * share one convention: y = 0 is the top of the roof slab and z grows away from the camera. The
 * crystal has to exist before the sparkles, which are parented to it. Each call to Build adds
 * another full set of objects to the active scene.
 */
#include "engine/demo/DemoScene.hpp"

#include <cmath>

#include "engine/runtime/Runtime.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/MeshBuilder.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/Primitives.hpp"
#include "engine/render/RenderSettings.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"

namespace engine {

namespace {

// A little generator of its own so the skyline is the same on every run.
struct Lcg {
  unsigned s = 12345;
  float Next() {
    // Unsigned arithmetic wraps at 32 bits, which serves as the generator's modulus.
    s = s * 1103515245u + 12345u;
    // Uses the middle 16 bits, since the low bits of such a generator repeat quickly. Both 0 and 1
    // can come out; the first draw is about 0.86.
    return static_cast<float>((s >> 8) & 0xFFFF) / 65535.0f;
  }
  float Range(float a, float b) { return a + (b - a) * Next(); }
};

GameObject& Solid(Scene& scene, const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> mat,
                  const Vec3& pos, const Vec3& scale = Vec3(1.0f), const Vec3& euler = Vec3(0.0f)) {
  GameObject& g = scene.CreateObject(name);
  g.GetTransform().SetLocalPosition(pos);
  g.GetTransform().SetLocalScale(scale);
  g.GetTransform().SetLocalEulerAngles(euler);
  g.AddComponent<MeshRenderer>(std::move(mesh), std::move(mat));
  return g;
}

// Meshes that carry their own colours get white here, while the plain primitives get their colour
// from this value.
std::shared_ptr<Material> Lit(const char* name, unsigned rgb) {
  auto m = std::make_shared<Material>(name);
  m->SetMainColor(Color::FromHex(rgb));
  return m;
}

// Roof slab, parapet walls and the stair housing, merged into one static mesh.
std::shared_ptr<Mesh> RoofMesh() {
  MeshBuilder b;
  // Concrete slabs in two tones with thin joints between them. They go first so the slab under
  // them fails the depth test instead of being shaded twice.
  for (int i = 0; i < 8; ++i)
    for (int j = 0; j < 10; ++j) {
      b.SetColor(Color::FromHex((i + j) % 2 ? 0xCFCABF : 0xC6C0B4));
      // Tiles are 1.92 wide on a 2.0 grid, which leaves joints of 0.08 where the slab shows
      // through. Their tops lie at y = 0.02.
      b.Box({-7 + 2.0f * static_cast<float>(i), 0.01f, -2 + 2.0f * static_cast<float>(j)}, {1.92f, 0.02f, 1.92f});
    }
  b.SetColor(Color::FromHex(0xB9B3A8));
  // Centred at -0.3 and 0.6 thick, so its top is exactly y = 0. It covers x from -8 to 8 and z
  // from -3 to 17.
  b.Box({0, -0.3f, 7}, {16, 0.6f, 20});
  b.SetColor(Color::FromHex(0xC0654A));  // brick parapet
  // The walls stand flush with the slab's far and side edges; the near edge, behind the camera,
  // has none.
  b.Box({0, 0.45f, 16.85f}, {16, 0.9f, 0.3f});
  b.Box({-7.85f, 0.45f, 7}, {0.3f, 0.9f, 20});
  b.Box({7.85f, 0.45f, 7}, {0.3f, 0.9f, 20});
  b.SetColor(Color::FromHex(0xEAE5DA));  // coping stones
  // At 0.42 wide over a 0.3 wall, the stones overhang by 0.06 on each side.
  b.Box({0, 0.95f, 16.85f}, {16.2f, 0.1f, 0.42f});
  b.Box({-7.85f, 0.95f, 7}, {0.42f, 0.1f, 20.2f});
  b.Box({7.85f, 0.95f, 7}, {0.42f, 0.1f, 20.2f});
  return b.Build("Roof");
}

std::shared_ptr<Mesh> AcUnitMesh() {
  MeshBuilder b;
  b.SetColor(Color::FromHex(0xE9EDF0));
  b.Box({0, 0.55f, 0}, {1.8f, 1.1f, 1.2f});
  b.SetColor(Color::FromHex(0x8E99A3));
  b.Box({0, 0.05f, 0}, {1.9f, 0.1f, 1.3f});
  b.SetColor(Color::FromHex(0x5B6670));  // fan grille on top
  // Profile points are radius and height. The grille starts at 1.1, the top of the casing, and is
  // shifted 0.3 off centre.
  b.Revolve({{0.42f, 1.1f}, {0.42f, 1.14f}}, 10, {0.3f, 0, 0});
  b.SetColor(Color::FromHex(0xB8C2CA));  // side louvres
  // Four slats at heights 0.30, 0.48, 0.66 and 0.84. The casing's face is at z = -0.6, so they
  // stick out by 0.03.
  for (int i = 0; i < 4; ++i) b.Box({-0.2f, 0.3f + 0.18f * static_cast<float>(i), -0.61f}, {1.2f, 0.05f, 0.04f});
  return b.Build("AC Unit");
}

std::shared_ptr<Mesh> VentMesh() {
  MeshBuilder b;
  b.SetColor(Color::FromHex(0xA7B1B8));
  b.Revolve({{0.22f, 0}, {0.22f, 0.8f}}, 8);
  b.SetColor(Color::FromHex(0x7F8A93));
  // The profile starts and ends at radius 0, which closes the cap both below and above.
  b.Revolve({{0.0f, 0.8f}, {0.42f, 0.86f}, {0.0f, 1.12f}}, 8);
  return b.Build("Vent");
}

std::shared_ptr<Mesh> WaterTowerMesh() {
  MeshBuilder b;
  b.SetColor(Color::FromHex(0x6C5A4D));  // steel legs and platform
  for (float x : {-1.0f, 1.0f})
    for (float z : {-1.0f, 1.0f}) b.Box({x, 1.5f, z}, {0.16f, 3.0f, 0.16f});
  b.Box({0, 3.0f, 0}, {2.6f, 0.15f, 2.6f});
  b.SetColor(Color::FromHex(0xA8683F));  // wooden tank
  // Starts at 3.05, just under the platform's top at 3.075, so no gap shows beneath the tank.
  b.Revolve({{1.25f, 3.05f}, {1.25f, 5.6f}}, 12);
  b.SetColor(Color::FromHex(0x7A4A2E));  // hoops
  // The hoops have a radius 0.03 larger than the tank, otherwise its wall would hide them.
  for (float y : {3.6f, 4.4f, 5.2f}) b.Revolve({{1.28f, y}, {1.28f, y + 0.07f}}, 12);
  b.SetColor(Color::FromHex(0x6E7C86));  // conical roof
  b.Revolve({{1.4f, 5.6f}, {0.0f, 6.7f}}, 12);
  return b.Build("Water Tower");
}

// The city below: one static mesh of blocks with lit windows bands, so it is a single draw.
std::shared_ptr<Mesh> SkylineMesh() {
  MeshBuilder b;
  // One generator feeds every choice below in sequence, so adding or removing a draw changes all
  // the buildings after it.
  Lcg rng;
  const unsigned palette[] = {0xE8D8C3, 0xC9D6DF, 0xF0E2D0, 0xB9C6CF, 0xD9B8A0, 0xE3E8EC, 0xCFC1B0};
  const float streetY = -34.0f;
  for (int row = 0; row < 4; ++row) {
    const float z = 28.0f + static_cast<float>(row) * 26.0f;
    // The loop has no step of its own: x moves on at the end of the body by the block's width plus
    // a random gap.
    for (float x = -70.0f; x < 70.0f;) {
      const float w = rng.Range(6, 13), d = rng.Range(7, 14);
      // Each row is 7 higher than the one before, so the far rows show over the near ones: the
      // base range is -22 to -1 in the first row and -1 to 20 in the fourth. About 15% of the
      // blocks become towers, 16 higher still.
      const float top = rng.Range(-22.0f, -1.0f) + static_cast<float>(row) * 7.0f + (rng.Next() < 0.15f ? 16.0f : 0.0f);
      // Next() can return exactly 1, and 6.99 then still gives index 6, the last of the seven
      // colours; a factor of 7 would read past the end.
      b.SetColor(Color::FromHex(palette[static_cast<unsigned>(rng.Next() * 6.99f)]));
      const float cz = z + rng.Range(-4, 4);
      // The box is centred midway between street and top so that its foot stays on the street: a
      // top of -10 gives centre -22 and height 24.
      b.Box({x + w * 0.5f, (streetY + top) * 0.5f, cz}, {w, top - streetY, d});
      // Window bands facing the player.
      b.SetColor(Color::FromHex(0x8FA9BC));
      // Gives five bands, at 2.0, 5.2, 8.4, 11.6 and 14.8 below the top. Each lies against the
      // block's near face and sticks out by 0.1, so it does not fight with the wall for depth.
      for (float y = top - 2.0f; y > top - 16.0f; y -= 3.2f)
        b.Box({x + w * 0.5f, y, cz - d * 0.5f - 0.05f}, {w * 0.8f, 1.1f, 0.1f});
      if (rng.Next() < 0.35f) {  // rooftop box
        b.SetColor(Color::FromHex(0xA0A8AE));
        b.Box({x + w * 0.5f, top + 0.9f, cz}, {w * 0.35f, 1.8f, d * 0.35f});
      }
      x += w + rng.Range(1.5f, 4.0f);
    }
  }
  return b.Build("Skyline");
}

// A frozen figure-sized crystal: a chunky core with shards.
std::shared_ptr<Mesh> IceMesh() {
  MeshBuilder b;
  // Comes before the first SetTransform, so the shard transforms below do not affect the core.
  b.Append(*Primitives::MakeSphere(7, 5));
  b.SetTransform(TRS({0.0f, 0.35f, 0}, Euler(0, 20, 12), {0.5f, 1.1f, 0.5f}));
  // A spindle pointed at both ends, one unit tall and one wide; the scale above makes it 1.1 long
  // and 0.5 thick.
  b.Revolve({{0.0f, -0.5f}, {0.5f, -0.1f}, {0.5f, 0.3f}, {0.0f, 0.5f}}, 6);
  b.SetTransform(TRS({0.35f, 0.2f, -0.1f}, Euler(0, 0, -35), {0.3f, 0.8f, 0.3f}));
  b.Revolve({{0.0f, -0.5f}, {0.5f, -0.1f}, {0.5f, 0.3f}, {0.0f, 0.5f}}, 5);
  b.SetTransform(TRS({-0.33f, 0.12f, 0.05f}, Euler(10, 0, 40), {0.28f, 0.7f, 0.28f}));
  b.Revolve({{0.0f, -0.5f}, {0.5f, -0.1f}, {0.5f, 0.3f}, {0.0f, 0.5f}}, 5);
  return b.Build("Ice Crystal");
}

// A soft dark disc laid on the roof under an object, so it sits on the ground.
std::shared_ptr<Mesh> BlobMesh() {
  MeshBuilder b;
  std::vector<Vec3> ring;
  for (int i = 0; i < 16; ++i) {
    const float a = 2 * kPi * static_cast<float>(i) / 16.0f;
    // The radius of 0.5 makes the disc one unit across, so the scale given to Blob is directly the
    // shadow's width and depth.
    ring.emplace_back(0.5f * std::cos(a), 0, 0.5f * std::sin(a));
  }
  b.Polygon(ring, axis::kUp);
  return b.Build("Blob Shadow");
}

void Blob(Scene& scene, const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Material>& mat, float x, float z,
          float sx, float sz) {
  // At y = 0.03 the disc clears the tiles, whose tops are at 0.02, and so does not flicker against
  // them.
  Solid(scene, "Shadow", mesh, mat, {x, 0.03f, z}, {sx, 1, sz});
}

}  // namespace

DemoObjects DemoScene::Build(Runtime& runtime) {
  Scene& scene = runtime.ActiveScene();
  DemoObjects out;

  // Settings already in the runtime are reused and their fields overwritten; otherwise new ones
  // are added.
  RenderSettings& rs = runtime.Find<RenderSettings>() ? runtime.Get<RenderSettings>() : runtime.Emplace<RenderSettings>();
  rs.sunDirection = {0.45f, -0.75f, 0.55f};
  rs.sunColor = Color(1.0f, 0.97f, 0.9f);
  rs.sunIntensity = 0.5f;
  rs.ambientSky = Color(0.56f, 0.6f, 0.68f);
  rs.ambientGround = Color(0.42f, 0.4f, 0.4f);
  rs.fogMode = FogMode::Linear;
  rs.fogColor = Color::FromHex(0xD3E6F2);
  // A point straight ahead in the farthest row, about 107 away, is half fogged: (107 - 25) / 165
  // is roughly 0.5.
  rs.fogStartDistance = 25;
  rs.fogEndDistance = 190;
  rs.skybox = RenderSettings::MakeSkyMaterial(Color::FromHex(0x3F8FD8), Color::FromHex(0xD6EAF6), Color::FromHex(0xC9DAE6));

  GameObject& camObj = scene.CreateObject("Main Camera");
  camObj.SetTag("MainCamera");
  camObj.GetTransform().SetLocalPosition({0, 1.7f, -1.5f});
  camObj.GetTransform().SetLocalEulerAngles({9, 0, 0});
  Camera& cam = camObj.AddComponent<Camera>();
  cam.SetFieldOfView(62);
  // Well beyond the fog's end at 190, so geometry is fully fogged before it can be clipped.
  cam.SetFarClipPlane(400);
  out.camera = cam;

  Solid(scene, "Roof", RoofMesh(), Lit("Roof", 0xFFFFFF), {0, 0, 0});
  Solid(scene, "Skyline", SkylineMesh(), Lit("City", 0xFFFFFF), {0, 0, 0});
  Solid(scene, "AC Unit", AcUnitMesh(), Lit("Metal", 0xFFFFFF), {2.9f, 0, 7.0f}, Vec3(1.0f), {0, -15, 0});
  Solid(scene, "AC Unit (1)", AcUnitMesh(), Lit("Metal", 0xFFFFFF), {3.6f, 0, 9.2f}, Vec3(1.0f), {0, -5, 0});
  auto vent = VentMesh();
  auto metal = Lit("Vent", 0xFFFFFF);
  for (Vec3 p : {Vec3(-3.2f, 0, 6.0f), Vec3(-1.6f, 0, 12.5f), Vec3(2.2f, 0, 13.5f), Vec3(-5.5f, 0, 8.5f)})
    Solid(scene, "Vent", vent, metal, p);  // identical mesh + material: one instanced draw
  Solid(scene, "Water Tower", WaterTowerMesh(), Lit("Tower", 0xFFFFFF), {-4.3f, 0, 14.0f}, Vec3(1.0f), {0, 20, 0});
  // Antenna.
  auto antennaMat = Lit("Antenna", 0x8C969E);
  // The centre height equals the y scale, here and for the barrels: a cylinder reaching one unit
  // either side of its centre then stands on the roof.
  Solid(scene, "Antenna", Primitives::Cylinder(), antennaMat, {5.6f, 2.5f, 15.2f}, {0.08f, 2.5f, 0.08f});
  Solid(scene, "Antenna Tip", Primitives::Sphere(), Lit("Beacon", 0xFF5A4A), {5.6f, 5.05f, 15.2f}, Vec3(0.22f));
  // A stack of crates near the camera: red barrels read well against the pale roof.
  auto barrel = Lit("Barrel", 0xD9453B);
  Solid(scene, "Barrel", Primitives::Cylinder(), barrel, {-1.9f, 0.45f, 3.6f}, {0.6f, 0.45f, 0.6f});
  Solid(scene, "Barrel (1)", Primitives::Cylinder(), barrel, {-1.2f, 0.45f, 4.1f}, {0.6f, 0.45f, 0.6f});
  Solid(scene, "Crate", Primitives::Box(), Lit("Crate", 0xE0A84E), {-1.8f, 0.35f, 5.0f}, Vec3(0.7f), {0, 25, 0});

  auto blob = BlobMesh();
  auto shade = std::make_shared<Material>("Blob Shadow", Shader::Unlit);
  // With an alpha of 0.22 the disc has to blend over the roof, which must therefore be drawn
  // first.
  shade->SetQueue(RenderQueue::Transparent);
  shade->SetMainColor(Color(0.2f, 0.22f, 0.3f, 0.22f));
  // Shadows are separate objects that repeat the x and z of their props, so moving a prop means
  // moving its shadow here too. The last one belongs to the crystal created below.
  Blob(scene, blob, shade, 2.9f, 7.0f, 2.6f, 2.0f);
  Blob(scene, blob, shade, 3.6f, 9.2f, 2.6f, 2.0f);
  Blob(scene, blob, shade, -1.9f, 3.6f, 1.0f, 1.0f);
  Blob(scene, blob, shade, -1.2f, 4.1f, 1.0f, 1.0f);
  Blob(scene, blob, shade, -4.3f, 14.0f, 3.4f, 3.4f);
  Blob(scene, blob, shade, 0.9f, 6.0f, 1.8f, 1.8f);

  // The frozen crystal: translucent pale cyan, bright rim.
  auto iceMat = std::make_shared<Material>("Ice", Shader::Ice);
  iceMat->SetMainColor(Color(0.72f, 0.93f, 1.0f, 0.55f));
  iceMat->SetColor("_Light", Color(0.85f, 0.97f, 1.0f));
  iceMat->SetColor("_RimColor", Color(0.85f, 1.0f, 1.0f, 1.0f));
  iceMat->SetFloat("_RimPower", 2.2f);
  iceMat->SetFloat("_Load", 1.0f);
  GameObject& ice = Solid(scene, "Ice", IceMesh(), iceMat, {0.9f, 0.75f, 6.0f}, Vec3(1.5f), {0, 30, 0});
  out.ice = ice;

  // The freezing beam, from low right (where the ice hand would be) into the crystal.
  GameObject& beam = scene.CreateObject("Beam");
  auto& line = beam.AddComponent<LineRenderer>();
  // The points are fixed numbers and do not follow the crystal. The last one stops 0.4 short of
  // its centre at z = 6, and the beam widens from 0.12 to 0.32 on the way.
  line.SetPositions({{0.55f, 1.05f, -0.6f}, {0.75f, 1.0f, 2.5f}, {0.9f, 0.95f, 5.6f}});
  line.SetWidth(0.12f, 0.32f);
  line.SetColor(Color(0.45f, 0.85f, 1.0f, 0.95f), Color(0.6f, 0.95f, 1.0f, 0.8f));
  out.beam = beam;

  // Snow sparkles bursting off the crystal every second.
  GameObject& spark = scene.CreateObject("Snow Sparkles");
  // No position is set for the emitter; it takes its place from the crystal and moves with it.
  spark.GetTransform().SetParent(&ice.GetTransform(), false);
  auto& ps = spark.AddComponent<ParticleSystem>();
  ps.Main().duration = 1.0f;
  ps.Main().loop = true;
  ps.Main().startLifetimeMin = 0.8f;
  ps.Main().startLifetimeMax = 1.4f;
  ps.Main().startSpeedMin = 0.6f;
  ps.Main().startSpeedMax = 1.8f;
  ps.Main().startSizeMin = 0.08f;
  ps.Main().startSizeMax = 0.2f;
  ps.Main().startColor = Color(0.8f, 0.96f, 1.0f, 1.0f);
  ps.Main().gravityModifier = 0.08f;
  // Particles already in the air stay where they are if the crystal moves.
  ps.Main().space = SimulationSpace::World;
  ps.Emission().rateOverTime = 18;
  // The burst of 40 comes at the start of each one-second loop, on top of the steady 18, so 58
  // particles are born per second. Lifetimes run up to 1.4 seconds, so one burst is still fading
  // when the next begins.
  ps.Emission().bursts = {{0.0f, 40}};
  ps.Shape().shape = EmitShape::Sphere;
  ps.Shape().radius = 0.5f;
  ps.OverLifetime().sizeEnd = 0.3f;
  // Alpha falls to 0 by the end of a particle's life, so it fades out instead of popping away.
  ps.OverLifetime().colorEnd = Color(1, 1, 1, 0);
  ps.SetBlend(BlendMode::Additive);
  out.sparkles = ps;
  return out;
}

}  // namespace engine
