/*
 * Emits, moves, ages and draws CPU particles. Update passes the frame time to Simulate, which
 * emits bursts and the steady rate through Emit and SpawnOne, then moves and ages what is alive,
 * drops the expired and finally calls Finish once emission has ended and no particle is left.
 * Where nothing is drawn, SpawnOne stores only age and lifetime in lives_ instead of a full record
 * in particles_; both lists count towards the particle limit. The Renderer, with which the system
 * registers while enabled, can get its quads from AppendGeometry.
 */
#include "engine/render/ParticleSystem.hpp"

#include <algorithm>
#include <cmath>

#include "engine/assets/Reflect.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"

namespace engine {

ENGINE_REGISTER_BEHAVIOUR(ParticleSystem);

void ParticleBurst::Describe(TypeBuilder<ParticleBurst>& t) { t.Field("time", &ParticleBurst::time).Field("count", &ParticleBurst::count); }

// The strings are the names authored data uses, so they are to be kept when a member is renamed.
void ParticleSystem::MainModule::Describe(TypeBuilder<MainModule>& t) {
  t.Field("duration", &MainModule::duration)
      .Field("loop", &MainModule::loop)
      .Field("startLifetimeMin", &MainModule::startLifetimeMin)
      .Field("startLifetimeMax", &MainModule::startLifetimeMax)
      .Field("startSpeedMin", &MainModule::startSpeedMin)
      .Field("startSpeedMax", &MainModule::startSpeedMax)
      .Field("startSizeMin", &MainModule::startSizeMin)
      .Field("startSizeMax", &MainModule::startSizeMax)
      .Field("startColor", &MainModule::startColor)
      .Field("gravityModifier", &MainModule::gravityModifier)
      .Field("space", &MainModule::space)
      .Field("maxParticles", &MainModule::maxParticles)
      .Field("playOnAwake", &MainModule::playOnAwake)
      .Field("stopAction", &MainModule::stopAction);
}

void ParticleSystem::EmissionModule::Describe(TypeBuilder<EmissionModule>& t) {
  t.Field("rateOverTime", &EmissionModule::rateOverTime).Field("bursts", &EmissionModule::bursts);
}

void ParticleSystem::ShapeModule::Describe(TypeBuilder<ShapeModule>& t) {
  t.Field("shape", &ShapeModule::shape).Field("angle", &ShapeModule::angle).Field("radius", &ShapeModule::radius);
}

void ParticleSystem::LifetimeModule::Describe(TypeBuilder<LifetimeModule>& t) {
  t.Field("sizeStart", &LifetimeModule::sizeStart)
      .Field("sizeEnd", &LifetimeModule::sizeEnd)
      .Field("colorStart", &LifetimeModule::colorStart)
      .Field("colorEnd", &LifetimeModule::colorEnd);
}

void ParticleSystem::Describe(TypeBuilder<ParticleSystem>& t) {
  t.Field("main", &ParticleSystem::main_)
      .Field("emission", &ParticleSystem::emission_)
      .Field("shape", &ParticleSystem::shape_)
      .Field("overLifetime", &ParticleSystem::overLifetime_)
      .Field("blend", &ParticleSystem::blend_);
}

float ParticleSystem::Random01() {
  // xorshift32: cheap and repeatable per system.
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  // Uses the top 24 bits, which a float holds exactly, so both 0 and 1 can occur. The state must
  // not be 0, or it would stay 0 for good; SetSeed turns a 0 into 1.
  return static_cast<float>(rng_ >> 8) / 16777215.0f;
}

void ParticleSystem::Play() {
  playing_ = emitting_ = true;
  everPlayed_ = true;
  finished_ = false;
  time_ = 0;
  rateCarry_ = 0;
}

// Leaves playing_ set: the system counts as playing until Simulate finds no particles left and
// calls Finish, even after a clear.
void ParticleSystem::Stop(bool clear) {
  emitting_ = false;
  if (clear) Clear();
}

std::vector<ParticleLife> ParticleSystem::Lives() const {
  std::vector<ParticleLife> out;
  out.reserve(particles_.size() + lives_.size());
  for (const Particle& p : particles_) out.push_back({p.age, p.lifetime});
  out.insert(out.end(), lives_.begin(), lives_.end());
  return out;
}

void ParticleSystem::Emit(int count) {
  if (count <= 0) return;
  const bool moving = Drawn();
  for (int i = 0; i < count && ParticleCount() < main_.maxParticles; ++i) SpawnOne(moving);
  finished_ = false;
}

bool ParticleSystem::Drawn() const { return GetRuntime().Drawn(); }

void ParticleSystem::SpawnOne(bool moving) {
  auto range = [this](float a, float b) { return a + (b - a) * Random01(); };
  // The floor keeps the lifetime above zero, since AppendGeometry divides by it.
  const float lifetime = std::max(range(main_.startLifetimeMin, main_.startLifetimeMax), 1e-3f);
  if (!moving) {
    // Nothing will draw it: only its lifetime counts. The size's, speed's and shape's draws are
    // still taken, so the generator (and so every later particle's lifetime) runs exactly as it
    // does in a window.
    const int draws = 2 + (shape_.shape == EmitShape::Point ? 2 : 3);
    // Size and speed take one draw each, Point two more, Sphere and Cone three more, so 4 or 5 in
    // all. A draw added to or removed from the code below must be matched here, or headless
    // lifetimes drift from windowed ones.
    for (int k = 0; k < draws; ++k) (void)Random01();
    lives_.push_back({0.0f, lifetime});
    return;
  }
  Particle p;
  p.lifetime = lifetime;
  p.size = range(main_.startSizeMin, main_.startSizeMax);
  p.color = main_.startColor;
  const float speed = range(main_.startSpeedMin, main_.startSpeedMax);

  Vec3 pos(0.0f), dir(0, 0, 1);
  switch (shape_.shape) {
    case EmitShape::Point: {
      // An even z and an even angle spread directions evenly over the sphere; z = 0.6 gives a ring
      // of radius 0.8. The max guards the root against rounding below zero.
      const float z = range(-1, 1), a = range(0, 2 * kPi), r = std::sqrt(std::max(0.0f, 1 - z * z));
      dir = {r * std::cos(a), r * std::sin(a), z};
      break;
    }
    case EmitShape::Sphere: {
      const float z = range(-1, 1), a = range(0, 2 * kPi), r = std::sqrt(std::max(0.0f, 1 - z * z));
      dir = {r * std::cos(a), r * std::sin(a), z};
      // The cube root fills the volume evenly: a draw of 0.125 lands at half the radius, which
      // encloses an eighth of the volume.
      pos = dir * (shape_.radius * std::cbrt(Random01()));
      break;
    }
    case EmitShape::Cone: {
      // The square root does the same for a disc: a draw of 0.25 lands at half the radius.
      const float a = range(0, 2 * kPi), rr = shape_.radius * std::sqrt(Random01());
      pos = {rr * std::cos(a), rr * std::sin(a), 0};
      const float tilt = range(0, shape_.angle) * kDeg2Rad;
      // Reuses the angle of the start position, so each particle leans away from the axis on its
      // own side.
      dir = {std::sin(tilt) * std::cos(a), std::sin(tilt) * std::sin(a), std::cos(tilt)};
      break;
    }
  }
  // World particles are placed once, at birth, and do not follow the object afterwards. Local ones
  // stay in object space until AppendGeometry.
  if (main_.space == SimulationSpace::World) {
    const Transform& t = GetTransform();
    pos = t.TransformPoint(pos);
    dir = t.TransformDirection(dir);
  }
  p.position = pos;
  p.velocity = dir * speed;
  particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
  if (dt < 0) dt = 0;
  if (emitting_) {
    const float before = time_;
    time_ += dt;
    // A single cycle emits nothing past its end: with a duration of 5, a step from 4.9 to 5.1
    // counts as 0.1 s.
    const float end = main_.loop ? time_ : std::min(time_, main_.duration);
    // Bursts whose time falls in (before, end], or at exactly 0 on the first step of a cycle.
    for (const ParticleBurst& b : emission_.bursts) {
      if (main_.loop && main_.duration > 0) {
        const float cycleStart = std::floor(before / main_.duration) * main_.duration;
        // Walks each cycle the step touches. With a duration of 5 and a burst at 0, a step from
        // 4.9 to 5.1 tries 0, which has passed, then 5, which fires.
        for (float c = cycleStart; c <= end; c += main_.duration) {
          const float at = c + b.time;
          if ((at > before || (before == 0 && at == 0)) && at <= end) Emit(b.count);
        }
      } else if ((b.time > before || (before == 0 && b.time == 0)) && b.time <= end) {
        Emit(b.count);
      }
    }
    // Carries the fraction of a particle between steps. At 10 per second and steps of 0.016 s it
    // grows by 0.16, so the seventh step reaches 1.12, emits one and keeps 0.12.
    rateCarry_ += emission_.rateOverTime * std::max(0.0f, end - before);
    const int n = static_cast<int>(rateCarry_);
    rateCarry_ -= static_cast<float>(n);
    Emit(n);
    if (!main_.loop && time_ >= main_.duration) emitting_ = false;
  }

  if (!particles_.empty()) {
    Vec3 gravity(0, -9.81f * main_.gravityModifier, 0);
    // Turns world down into object space, so local particles still fall downwards when the object
    // is rotated.
    if (main_.space == SimulationSpace::Local && gravity.y != 0) gravity = GetTransform().InverseTransformDirection(gravity);
    for (Particle& p : particles_) {
      p.age += dt;
      // Velocity changes before position, so the move already includes this step's gravity.
      // Particles emitted above also move and age by the full step.
      p.velocity += gravity * dt;
      p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  }
  if (!lives_.empty()) {
    for (ParticleLife& p : lives_) p.age += dt;
    std::erase_if(lives_, [](const ParticleLife& p) { return p.age >= p.lifetime; });
  }

  // Comes last because the stop action may disable or destroy the object.
  if (playing_ && !emitting_ && ParticleCount() == 0) Finish();
}

void ParticleSystem::Finish() {
  playing_ = false;
  if (finished_) return;
  finished_ = true;
  switch (main_.stopAction) {
    case ParticleStopAction::None: break;
    case ParticleStopAction::Disable: GetGameObject().SetActive(false); break;
    case ParticleStopAction::Destroy: GetScene().Destroy(GetGameObject()); break;
  }
}

// Fades size and colour by the share of life used: at age 0.5 of 2 seconds t is 0.25, and a size
// going from 1 to 0 is at 0.75. Only the centre goes through the object's matrix; the corners are
// offset in world space, so the object's scale moves particles apart but does not enlarge them.
void ParticleSystem::AppendGeometry(const Vec3& right, const Vec3& up, std::vector<Vertex>& out) const {
  const bool local = main_.space == SimulationSpace::Local;
  const Mat4 m = local ? GetTransform().LocalToWorldMatrix() : Mat4(1.0f);
  for (const Particle& p : particles_) {
    const float t = Clamp01(p.age / p.lifetime);
    const float half = p.size * LerpUnclamped(overLifetime_.sizeStart, overLifetime_.sizeEnd, t) * 0.5f;
    if (half <= 0) continue;
    const Vec4 c = (p.color * Lerp(overLifetime_.colorStart, overLifetime_.colorEnd, t)).ToVec4();
    const Vec3 centre = local ? Vec3(m * Vec4(p.position, 1.0f)) : p.position;
    const Vec3 r = right * half, u = up * half;
    Vertex a, b, cc, d;
    a.position = centre - r - u; a.uv = {0, 0};
    b.position = centre + r - u; b.uv = {1, 0};
    cc.position = centre - r + u; cc.uv = {0, 1};
    d.position = centre + r + u; d.uv = {1, 1};
    a.color = b.color = cc.color = d.color = c;
    // Two triangles that share the diagonal from b to cc, written as six vertices because the
    // output has no index list.
    out.insert(out.end(), {a, b, cc, cc, b, d});
  }
}

void ParticleSystem::Start() {
  // A system already started by code before this point is not restarted, which would reset its
  // cycle time.
  if (main_.playOnAwake && !everPlayed_) Play();
}

void ParticleSystem::Update() { Simulate(GetTime().DeltaTime()); }

void ParticleSystem::OnEnable() {
  if (auto* r = GetRuntime().Find<Renderer>()) r->Register(*this);
}

void ParticleSystem::OnDisable() {
  if (auto* r = GetRuntime().Find<Renderer>()) r->Unregister(*this);
}

}  // namespace engine
