#pragma once
// CPU particles. Simulation runs in Update with the game's frame time, windowed or headless, so
// game logic and tests see the same particles: the same counts, ages and lifetimes, the same
// moment a system finishes (and its stop action). Only where nothing is drawn (Runtime::Drawn:
// the headless game, the level check) are their positions, velocities and shapes not computed.
//
//   auto& ps = obj.AddComponent<ParticleSystem>();
//   ps.Main().loop = false;  ps.Main().stopAction = ParticleStopAction::Destroy;
//   ps.Emission().rateOverTime = 0;  ps.Emission().bursts = {{0.0f, 40}};
//   ps.Play();   // or leave Main().playOnAwake on: it starts before its first frame
#include <cstdint>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {

template <class T> class TypeBuilder;

enum class SimulationSpace { Local, World };
enum class ParticleStopAction { None, Disable, Destroy };
enum class EmitShape { Point, Sphere, Cone };

struct ParticleBurst {
  float time = 0;  // seconds into each cycle
  int count = 10;
  static void Describe(TypeBuilder<ParticleBurst>& type);
};

// What is kept of a particle where nothing is drawn.
struct ParticleLife {
  float age = 0;
  float lifetime = 1;
};

struct Particle {
  Vec3 position{0.0f};  // in the simulation space
  Vec3 velocity{0.0f};
  float age = 0;
  float lifetime = 1;
  float size = 1;       // metres across
  Color color;
};

class ParticleSystem : public Behaviour {
 public:
  struct MainModule {
    float duration = 5;  // seconds of one emission cycle
    bool loop = true;
    float startLifetimeMin = 1, startLifetimeMax = 1;
    float startSpeedMin = 5, startSpeedMax = 5;
    float startSizeMin = 0.2f, startSizeMax = 0.2f;
    Color startColor = Color::White();
    float gravityModifier = 0;  // times 9.81 m/s² down
    SimulationSpace space = SimulationSpace::Local;
    int maxParticles = 1000;
    bool playOnAwake = true;
    ParticleStopAction stopAction = ParticleStopAction::None;
    static void Describe(TypeBuilder<MainModule>& type);
  };
  struct EmissionModule {
    float rateOverTime = 10;  // particles per second while emitting
    std::vector<ParticleBurst> bursts;
    static void Describe(TypeBuilder<EmissionModule>& type);
  };
  struct ShapeModule {
    EmitShape shape = EmitShape::Cone;
    float angle = 25;   // cone half-angle in degrees, around the object's +Z
    float radius = 0.5f;
    static void Describe(TypeBuilder<ShapeModule>& type);
  };
  struct LifetimeModule {
    float sizeStart = 1, sizeEnd = 1;  // multipliers of the start size over each particle's life
    Color colorStart = Color::White(), colorEnd = Color::White();  // multipliers of the start colour
    static void Describe(TypeBuilder<LifetimeModule>& type);
  };

  MainModule& Main() { return main_; }
  EmissionModule& Emission() { return emission_; }
  ShapeModule& Shape() { return shape_; }
  LifetimeModule& OverLifetime() { return overLifetime_; }
  BlendMode Blend() const { return blend_; }
  void SetBlend(BlendMode b) { blend_ = b; }
  void SetSeed(std::uint32_t seed) { rng_ = seed ? seed : 1; }

  // Starts (or restarts) a cycle; existing particles live on.
  void Play();
  // Stops emitting; live particles finish unless `clear`.
  void Stop(bool clear = false);
  void Clear() {
    particles_.clear();
    lives_.clear();
  }
  // Emits `count` particles now, whether playing or not (capped by maxParticles).
  void Emit(int count);

  bool IsPlaying() const { return playing_; }
  bool IsEmitting() const { return emitting_; }
  // Playing, or still has particles.
  bool IsAlive() const { return playing_ || ParticleCount() > 0; }
  int ParticleCount() const { return static_cast<int>(particles_.size() + lives_.size()); }
  // The particles as drawn; none where nothing is drawn (see above), which keeps only Lives().
  const std::vector<Particle>& Particles() const { return particles_; }
  // Every particle's age and lifetime, oldest first, drawn or not.
  std::vector<ParticleLife> Lives() const;
  float CycleTime() const { return time_; }

  // Advances by `dt` seconds: emission, motion, ageing, the stop action. Update calls it.
  void Simulate(float dt);

  // Appends camera-facing quads in world space.
  void AppendGeometry(const Vec3& cameraRight, const Vec3& cameraUp, std::vector<Vertex>& vertices) const;

  // Authored fields: "main", "emission", "shape", "overLifetime" (objects named like the module
  // members) and "blend".
  static void Describe(TypeBuilder<ParticleSystem>& type);
  void Start() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  float Random01();
  void SpawnOne(bool moving);
  bool Drawn() const;
  void Finish();

  MainModule main_;
  EmissionModule emission_;
  ShapeModule shape_;
  LifetimeModule overLifetime_;
  BlendMode blend_ = BlendMode::Alpha;
  std::vector<Particle> particles_;
  std::vector<ParticleLife> lives_;  // where nothing is drawn: a small record walked every frame
  std::uint32_t rng_ = 0x9E3779B9u;
  float time_ = 0;
  float rateCarry_ = 0;
  bool playing_ = false;
  bool emitting_ = false;
  bool everPlayed_ = false;
  bool finished_ = false;
};

}  // namespace engine
