#include "engine/physics/PhysicsWorld.hpp"

// Sections: records and conversions · analytic sweeps (a query in a collider's frame; the exact
// contact per shape is in SweepGeometry) · overlap filter and query callbacks · world set-up ·
// binding colliders and bodies to Bullet objects · transform sync · step and reports · queries ·
// rigid body operations.

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>

#include "engine/core/Log.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/CapsuleCollider.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Collision.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/physics/SweepGeometry.hpp"
#include "engine/scene/GameObject.hpp"

namespace engine {

// ---- records and conversions ----------------------------------------------------

namespace detail {

struct BodyRec;

// Bullet's view of one collider.
struct ColliderRec {
  Collider* collider = nullptr;  // valid while registered
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCollisionObject> own;  // when the collider is not a body's shape
  btCollisionObject* obj = nullptr;        // what is in the world: `own` or the body
  BodyRec* body = nullptr;                 // set when this collider is the shape of that body
  std::uint64_t seq = 0;  // registration order: the first solid collider of an object is its body's shape
  bool shapeDirty = true;
  bool placed = false;  // pose pushed at least once since binding
  // Scaled to nothing (and not a dynamic body's shape): kept out of Bullet's world, as it touches
  // nothing, until it grows. An ice shell waits so until its part starts to freeze.
  bool absent = false;
  bool due = false;  // picked by the sync running now
  bool fitted = false;  // its broadphase box was fitted by us at least once
  btVector3 fitCentre{0, 0, 0};  // the centre of its own box when it was last fitted
  Vec3 pos{0.0f}, scale{1.0f};
  Quat rot{1, 0, 0, 0};
  btTransform offset = btTransform::getIdentity();  // collider frame in the object's frame
  bool centred = true;  // no offset: the collider's frame is its object's
  LocalShape geom;  // world-unit geometry for the exact queries
  // Cached for the pair filter (which must not touch the scene graph).
  int layer = 0;
  bool trigger = false;
  const Rigidbody* attached = nullptr;
};

struct BodyRec {
  Rigidbody* rb = nullptr;  // valid while registered
  std::unique_ptr<btRigidBody> body;
  btEmptyShape empty;
  ColliderRec* primary = nullptr;
  std::uint64_t seq = 0;
  // The last kinematic velocity Bullet derived from a body that had not moved: at `stillPose` over
  // `stillDt`. The same inputs give the same velocities, so that step is skipped.
  btTransform stillPose;
  float stillDt = -1;
  bool inWorld = false;
  bool placed = false;
  bool due = false;  // picked by the sync running now
  Vec3 pos{0.0f};
  Quat rot{1, 0, 0, 0};
};

}  // namespace detail

using detail::BodyRec;
using detail::ColliderRec;

namespace {

constexpr int kColliderTag = 1;
constexpr int kBodyTag = 2;
constexpr float kMaxQueryDistance = 1e5f;  // "infinite" rays, kept where floats stay exact enough
constexpr float kContactSlop = 0.01f;      // contact points closer than this count as touching
constexpr float kTimeToSleep = 0.4f;       // seconds under its sleep threshold before a body sleeps
// What the broadphase box of a collider we move gets beyond its tight box, so a collider moving a
// little (a bone of a running enemy, 5-10 cm a frame) is not re-inserted into the tree every frame.
// Queries and pairs only start from these boxes; the exact tests decide.
constexpr float kAabbSlack = 0.25f;
// A refitted box also reaches ahead along the way the collider moved since the box was last
// fitted, up to this far, so one moving steadily (a chopper, an enemy running on) is refitted every
// metre or so rather than every few frames.
constexpr float kAabbMaxLead = 1.0f;

btVector3 ToBt(const Vec3& v) { return {v.x, v.y, v.z}; }
Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion ToBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
Quat FromBt(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

ColliderRec* AsCollider(const btCollisionObject* o) {
  return o && o->getUserIndex() == kColliderTag ? static_cast<ColliderRec*>(o->getUserPointer()) : nullptr;
}

bool IsDynamicBody(const btCollisionObject* o) {
  return o->getInternalType() == btCollisionObject::CO_RIGID_BODY && !o->isStaticOrKinematicObject();
}

bool IsZeroScale(const Vec3& s) { return s.x == 0 && s.y == 0 && s.z == 0; }

std::uint64_t Key(const Collider* c) {
  const HandleId id = c->GetHandleId();
  return (static_cast<std::uint64_t>(id.index) << 32) | id.generation;
}

float DampingFor(float drag, float dt) {
  // Bullet scales velocity by (1 - d)^dt; we want 1 / (1 + drag * dt) per step.
  if (drag <= 0 || dt <= 0) return 0;
  return std::clamp(1.0f - std::pow(1.0f / (1.0f + drag * dt), 1.0f / dt), 0.0f, 1.0f);
}

// ---- analytic sweeps: a query moved into a collider's frame ---------------------------------

// Whether a sphere overlaps (or touches) the collider, from its current Bullet pose.
bool SphereOverlaps(const ColliderRec& r, const Vec3& centre, float radius) {
  const btTransform& t = r.obj->getWorldTransform();
  return engine::SphereOverlaps(r.geom, FromBt(t.invXform(ToBt(centre))), radius);
}

// First contact of the sweep with one collider within `reach`; fills the world point and normal.
bool SweepCollider(const ColliderRec& rec, const Vec3& origin, const Vec3& dir, float radius, float reach,
                   float& t, Vec3& point, Vec3& normal) {
  const btTransform& tr = rec.obj->getWorldTransform();
  const Vec3 o = FromBt(tr.invXform(ToBt(origin)));
  const Vec3 d = FromBt(tr.getBasis().transpose() * ToBt(dir));
  const std::optional<SweepContact> contact = Sweep(rec.geom, o, d, radius, reach);
  if (!contact) return false;
  t = contact->distance;
  point = FromBt(tr(ToBt(contact->point)));
  normal = glm::normalize(FromBt(tr.getBasis() * ToBt(contact->normal)));
  return true;
}

}  // namespace

// ---- overlap filter and query callbacks ------------------------------------------

namespace {

// Decides which pairs the simulation looks at. Colliders without a rigid body never meet; two
// solid colliders meet only if one is dynamic; triggers meet anything with a body, including
// kinematic bodies and colliders riding on one.
struct PairFilter final : btOverlapFilterCallback {
  const std::uint32_t* matrix = nullptr;
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    const auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
    const auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
    const ColliderRec* a = AsCollider(o0);
    const ColliderRec* b = AsCollider(o1);
    if (!a || !b) return false;
    if (!((matrix[a->layer] >> b->layer) & 1u)) return false;
    if (!a->attached && !b->attached) return false;
    if (a->attached && a->attached == b->attached) return false;  // parts of one body
    if (!a->trigger && !b->trigger && !IsDynamicBody(o0) && !IsDynamicBody(o1)) return false;
    return true;
  }
};

struct QueryFilter {
  LayerMask mask;
  bool hitTriggers = true;
  bool Accepts(const btCollisionObject* o) const {
    const ColliderRec* r = AsCollider(o);
    if (!r || !r->collider) return false;
    if (!mask.Contains(r->collider->GetGameObject().Layer())) return false;
    return hitTriggers || !r->collider->IsTrigger();
  }
};

struct RawHit {
  const btCollisionObject* obj;
  float fraction;
  btVector3 point;
  btVector3 normal;
};

// Candidates along a sweep, from the broadphase tree.
struct SweepCandidates final : btBroadphaseRayCallback {
  const QueryFilter* filter = nullptr;
  std::vector<ColliderRec*>* found = nullptr;
  SweepCandidates(const btVector3& from, const btVector3& to) {
    btVector3 dir = (to - from).normalized();
    for (int i = 0; i < 3; ++i) {
      m_rayDirectionInverse[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0;
    }
    m_lambda_max = dir.dot(to - from);
  }
  bool process(const btBroadphaseProxy* proxy) override {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (filter->Accepts(o)) found->push_back(AsCollider(o));
    return true;
  }
};

struct AabbCollector final : btBroadphaseAabbCallback {
  const QueryFilter* filter = nullptr;
  std::vector<ColliderRec*>* found = nullptr;
  bool process(const btBroadphaseProxy* proxy) override {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (filter->Accepts(o)) found->push_back(AsCollider(o));
    return true;
  }
};

}  // namespace

// ---- world set-up -------------------------------------------------------------------

namespace {

// Bullet's world, with its per-step box pass cut down to what the simulation itself moves: the
// sync fits the boxes of everything we place (colliders and kinematic bodies) when it moves them.
// Kinematic bodies get their velocities from the move since the last step, as in Bullet, except that
// a body still where it was at the last step, with those velocities already derived from standing
// there, is left as it is (most of an idle or frozen enemy's parts).
class DynamicsWorld final : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
  void updateAabbs() override {
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
      btCollisionObject* o = m_collisionObjects[i];
      if (IsDynamicBody(o) && o->isActive()) updateSingleAabb(o);  // a sleeping body has not moved
    }
  }
  void saveKinematicState(btScalar dt) override {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
      btRigidBody* body = m_nonStaticRigidBodies[i];
      if (body->getActivationState() == ISLAND_SLEEPING || !body->isKinematicObject()) continue;
      BodyRec* rec = BodyOf(*body);
      const bool still = body->getWorldTransform() == body->getInterpolationWorldTransform();
      if (rec && still && rec->stillDt == dt && rec->stillPose == body->getWorldTransform()) continue;
      body->saveKinematicState(dt);
      if (!rec) continue;
      rec->stillDt = still ? dt : -1;
      rec->stillPose = body->getWorldTransform();
    }
  }

 private:
  static BodyRec* BodyOf(const btRigidBody& body) {
    if (body.getUserIndex() == kBodyTag) return static_cast<BodyRec*>(body.getUserPointer());
    const ColliderRec* c = AsCollider(&body);
    return c ? c->body : nullptr;
  }
};

}  // namespace

struct PhysicsWorld::Impl {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  DynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  PairFilter pairFilter;
  std::uint32_t matrix[LayerMask::kLayerCount];
  std::vector<std::unique_ptr<ColliderRec>> colliders;
  std::vector<std::unique_ptr<BodyRec>> bodies;
  std::vector<ColliderRec*> scratch;  // query candidates, reused (queries never nest)
  // Every registered collider and body by the transform it follows. The transforms with something
  // in the world to place are watched: the first change after a sync puts them on `moved`.
  struct Followers {
    std::vector<ColliderRec*> colliders;
    std::vector<BodyRec*> bodies;
  };
  std::unordered_map<Transform*, Followers> followers;
  std::vector<Transform*> moved;
  std::vector<Transform*> batch;  // the sync running now takes `moved` over
  std::vector<ColliderRec*> absents;  // kept out for their zero scale
  std::vector<ColliderRec*> dueColliders;
  std::vector<BodyRec*> dueBodies;
  std::uint64_t syncedStamp = ~std::uint64_t{0};
  std::uint64_t syncedScales = ~std::uint64_t{0};  // Transform::ScaleChangeCount when every kept-out collider was last looked at
  std::uint32_t pendingLayers = 0;  // layers of the moves a query left for later (still on `moved`)
  std::uint64_t nextSeq = 0;
  bool structureDirty = true;  // a body joined or left: attached bodies may have changed
  std::uint64_t syncedParents = ~std::uint64_t{0};  // Transform::ParentChangeCount at the last re-pairing
  std::uint64_t syncedLayers = ~std::uint64_t{0};   // GameObject::LayerChangeCount at the last re-pairing
  std::unordered_map<const GameObject*, int> bodyObjects;  // objects with registered bodies, and how many
  bool matrixDirty = false;    // the collision matrix changed: every pair is re-decided
  float stepDt = 0.02f;
  Vec3 gravity{0, -9.81f, 0};
  float fallLimit = -std::numeric_limits<float>::infinity();

  struct PairState {
    Handle<Collider> a, b;
  };
  using PairKey = std::pair<std::uint64_t, std::uint64_t>;
  std::map<PairKey, PairState> triggers;  // pairs overlapping after the last step
  std::map<PairKey, PairState> contacts;  // solid pairs touching after the last step

  Impl() {
    // A body falls asleep after staying under its sleep threshold this long (Bullet waits two
    // seconds; a resting pile of pieces would be solved all that while for nothing).
    gDeactivationTime = kTimeToSleep;
    std::fill(std::begin(matrix), std::end(matrix), 0xFFFFFFFFu);
    pairFilter.matrix = matrix;
    world.getPairCache()->setOverlapFilterCallback(&pairFilter);
    world.setGravity(ToBt(gravity));
  }
  ~Impl() {
    for (auto& c : colliders) Unplace(*c);
    for (auto& b : bodies) UnplaceBody(*b);
  }

  void Unplace(ColliderRec& r) {
    if (r.own && r.own->getBroadphaseHandle()) world.removeCollisionObject(r.own.get());
  }
  void UnplaceBody(BodyRec& b) {
    if (b.inWorld) world.removeRigidBody(b.body.get());
    b.inWorld = false;
  }

  // Whether a collider stays out of the world: scaled to nothing, unless it is a dynamic body's
  // shape (which falls and lands as before, however small).
  static bool Dormant(const ColliderRec& r) {
    return IsZeroScale(r.scale) && !(r.body && !r.body->rb->IsKinematic());
  }

  // Puts the picked records (some maybe twice) in registration order: sorted when they are few,
  // else taken from the full list in its order (which is that order), so a sync of most of the
  // world costs a walk rather than a sort.
  template <class Rec>
  static void InRegistrationOrder(std::vector<Rec*>& picked, const std::vector<std::unique_ptr<Rec>>& all) {
    if (picked.size() * 16 < all.size()) {
      std::sort(picked.begin(), picked.end(), [](const Rec* a, const Rec* b) { return a->seq < b->seq; });
      picked.erase(std::unique(picked.begin(), picked.end()), picked.end());
      return;
    }
    for (Rec* r : picked) r->due = true;
    picked.clear();
    for (const auto& r : all)
      if (r->due) {
        r->due = false;
        picked.push_back(r.get());
      }
  }

  void SetAbsent(ColliderRec& r, bool absent) {
    if (r.absent == absent) return;
    r.absent = absent;
    if (absent)
      absents.push_back(&r);
    else
      std::erase(absents, &r);
  }
  // Watches the transform while something on it is in the world to be placed (a collider not kept
  // out, a body without a shape of its own); forgets it once nothing follows it.
  void Rewatch(Transform& t) {
    auto it = followers.find(&t);
    bool place = false;
    if (it != followers.end()) {
      for (const ColliderRec* c : it->second.colliders) place = place || !c->absent;
      for (const BodyRec* b : it->second.bodies) place = place || !b->primary;
      if (it->second.colliders.empty() && it->second.bodies.empty()) followers.erase(it);
    }
    t.Watch(place ? &moved : nullptr);
  }

  void BuildShape(ColliderRec& r);
  void Rebind(GameObject& g);
  void ApplyBody(BodyRec& b);
  void SyncRec(ColliderRec& r);
  void Rescale(ColliderRec& r);
  void FitAabb(btCollisionObject& o);
  void SyncBareBody(BodyRec& b);
  void Sync(bool force, LayerMask mask = LayerMask::Everything());
  void WriteBack();
  void DropPairsOf(const Collider& c);
  void PruneDeadPairs();

  // The registered body this collider rides on (its object's or a parent's).
  const Rigidbody* AttachedBody(const Collider& c) const {
    for (const Transform* t = &c.GetTransform(); t; t = t->Parent()) {
      const GameObject& g = t->GetGameObject();
      if (!bodyObjects.contains(&g)) continue;
      for (const auto& b : g.Behaviours())
        if (auto* rb = dynamic_cast<const Rigidbody*>(b.get()); rb && rb->rec_) return rb;
    }
    return nullptr;
  }

  static ColliderRec* Find(const Collider& c) { return c.rec_; }
  static BodyRec* Find(const Rigidbody& rb) { return rb.rec_; }
};

PhysicsWorld::PhysicsWorld(Runtime& runtime)
    : runtime_(runtime), impl_(std::make_unique<Impl>()), alive_(std::make_shared<bool>(true)) {
  impl_->stepDt = runtime.GetTime().FixedDeltaTime();
  stepHook_ = runtime.AddHook(Phase::PhysicsStep, [this] { Step(runtime_.GetTime().FixedDeltaTime()); });
  std::weak_ptr<bool> alive = alive_;
  runtime.SceneChangedHooks().push_back([this, alive](Scene&) {
    if (!alive.expired()) impl_->PruneDeadPairs();
  });
}

PhysicsWorld::~PhysicsWorld() {
  runtime_.RemoveHook(stepHook_);
  // Anything still registered (the world removed before its scenes) forgets us.
  for (auto& [t, f] : impl_->followers) t->Watch(nullptr);
  for (auto& c : impl_->colliders)
    if (c->collider) c->collider->world_ = nullptr, c->collider->rec_ = nullptr;
  for (auto& b : impl_->bodies)
    if (b->rb) b->rb->world_ = nullptr, b->rb->rec_ = nullptr;
}

PhysicsWorld& PhysicsWorld::Of(Runtime& runtime) {
  if (auto* w = runtime.Find<PhysicsWorld>()) return *w;
  return runtime.Emplace<PhysicsWorld>(runtime);
}

float PhysicsWorld::FallLimit() const { return impl_->fallLimit; }
void PhysicsWorld::SetFallLimit(float y) { impl_->fallLimit = std::isnan(y) ? -kInfinity : y; }

Vec3 PhysicsWorld::Gravity() const { return impl_->gravity; }
void PhysicsWorld::SetGravity(const Vec3& g) {
  impl_->gravity = g;
  impl_->world.setGravity(ToBt(g));
  for (auto& b : impl_->bodies) impl_->ApplyBody(*b);
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || b < 0 || a >= LayerMask::kLayerCount || b >= LayerMask::kLayerCount) {
    Log::Warningf("PhysicsWorld: IgnoreLayerCollision({}, {}): layers are 0..31", a, b);
    return;
  }
  auto set = [&](int x, int y) {
    if (ignore)
      impl_->matrix[x] &= ~(1u << y);
    else
      impl_->matrix[x] |= 1u << y;
  };
  set(a, b);
  set(b, a);
  impl_->matrixDirty = true;  // re-pairs everything at the next step
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
  if (a < 0 || b < 0 || a >= LayerMask::kLayerCount || b >= LayerMask::kLayerCount) return false;
  return !((impl_->matrix[a] >> b) & 1u);
}

std::size_t PhysicsWorld::ColliderCount() const { return impl_->colliders.size(); }
std::size_t PhysicsWorld::BodyCount() const { return impl_->bodies.size(); }

// ---- binding colliders and bodies to Bullet objects --------------------------------

namespace {
LocalShape::Kind ShapeKindOf(Collider::Kind kind) {
  switch (kind) {
    case Collider::Kind::Sphere: return LocalShape::Kind::Sphere;
    case Collider::Kind::Capsule: return LocalShape::Kind::Capsule;
    case Collider::Kind::Box: break;
  }
  return LocalShape::Kind::Box;
}
}  // namespace

void PhysicsWorld::Impl::BuildShape(ColliderRec& r) {
  Collider& c = *r.collider;
  const Vec3 s = glm::abs(c.GetTransform().LossyScale());
  r.scale = c.GetTransform().LossyScale();
  r.geom.kind = ShapeKindOf(c.GetKind());
  const Vec3 centre = c.Center() * r.scale;
  r.offset = btTransform(btQuaternion::getIdentity(), ToBt(centre));
  r.centred = centre == Vec3(0.0f);
  switch (c.GetKind()) {
    case Collider::Kind::Box: {
      const auto& box = static_cast<const BoxCollider&>(c);
      r.geom.half = glm::max(glm::abs(box.Size()) * s * 0.5f, Vec3(1e-4f));
      auto shape = std::make_unique<btBoxShape>(ToBt(r.geom.half));
      // The default 4 cm margin would round small boxes away; keep it under a fifth of the box.
      shape->setMargin(std::min(0.04f, 0.2f * std::min({r.geom.half.x, r.geom.half.y, r.geom.half.z})));
      r.shape = std::move(shape);
      break;
    }
    case Collider::Kind::Sphere: {
      const auto& sphere = static_cast<const SphereCollider&>(c);
      r.geom.radius = std::max(std::fabs(sphere.Radius()) * std::max({s.x, s.y, s.z}), 1e-4f);
      r.shape = std::make_unique<btSphereShape>(r.geom.radius);
      break;
    }
    case Collider::Kind::Capsule: {
      const auto& cap = static_cast<const CapsuleCollider&>(c);
      r.geom.axis = std::clamp(cap.Direction(), 0, 2);  // authored data skips the setter
      const int o1 = (r.geom.axis + 1) % 3, o2 = (r.geom.axis + 2) % 3;
      r.geom.radius = std::max(std::fabs(cap.Radius()) * std::max(s[o1], s[o2]), 1e-4f);
      const float height = std::fabs(cap.Height()) * s[r.geom.axis];
      r.geom.halfSegment = std::max(0.0f, height * 0.5f - r.geom.radius);
      if (r.geom.axis == 0)
        r.shape = std::make_unique<btCapsuleShapeX>(r.geom.radius, 2 * r.geom.halfSegment);
      else if (r.geom.axis == 1)
        r.shape = std::make_unique<btCapsuleShape>(r.geom.radius, 2 * r.geom.halfSegment);
      else
        r.shape = std::make_unique<btCapsuleShapeZ>(r.geom.radius, 2 * r.geom.halfSegment);
      break;
    }
  }
  r.shapeDirty = false;
}

// Rebuilds the Bullet objects of one scene object from its registered colliders and body: takes
// them out of the world, picks the body's shape, and puts them back.
void PhysicsWorld::Impl::Rebind(GameObject& g) {
  BodyRec* body = nullptr;  // the last registered, as the object should have one
  std::vector<ColliderRec*> mine;
  for (const auto& behaviour : g.Behaviours()) {
    if (auto* c = dynamic_cast<Collider*>(behaviour.get()); c && c->rec_)
      mine.push_back(c->rec_);
    else if (auto* rb = dynamic_cast<Rigidbody*>(behaviour.get()); rb && rb->rec_ && (!body || rb->rec_->seq > body->seq))
      body = rb->rec_;
  }
  std::sort(mine.begin(), mine.end(), [](const ColliderRec* a, const ColliderRec* b) { return a->seq < b->seq; });

  for (ColliderRec* c : mine) {
    Unplace(*c);
    c->obj = nullptr;
    c->body = nullptr;
  }
  if (body) {
    UnplaceBody(*body);
    body->primary = nullptr;
    for (ColliderRec* c : mine)
      if (!c->collider->IsTrigger()) {
        body->primary = c;
        break;
      }
  }
  for (ColliderRec* c : mine) {
    if (c->shapeDirty || !c->shape) BuildShape(*c);
    c->trigger = c->collider->IsTrigger();
    c->layer = std::clamp(g.Layer(), 0, LayerMask::kLayerCount - 1);
    c->attached = AttachedBody(*c->collider);
    c->placed = false;
    if (body && body->primary == c) {
      c->own.reset();
      c->body = body;
      c->obj = body->body.get();
      continue;
    }
    if (!c->own) c->own = std::make_unique<btCollisionObject>();
    c->own->setCollisionShape(c->shape.get());
    c->own->setUserIndex(kColliderTag);
    c->own->setUserPointer(c);
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (c->trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    c->own->setCollisionFlags(flags);
    // A solid collider of ours never moves a body by itself, so, like a static body, it counts as
    // asleep: a sleeping body resting on it is not collided again every step. A trigger stays awake
    // to keep seeing what sleeps inside it.
    c->own->forceActivationState(c->trigger ? ACTIVE_TAG : ISLAND_SLEEPING);
    c->obj = c->own.get();
  }
  if (body) {
    btRigidBody& rb = *body->body;
    if (body->primary) {
      rb.setCollisionShape(body->primary->shape.get());
      rb.setUserIndex(kColliderTag);
      rb.setUserPointer(body->primary);
    } else {
      rb.setCollisionShape(&body->empty);
      rb.setUserIndex(kBodyTag);
      rb.setUserPointer(body);
    }
    body->placed = false;
    ApplyBody(*body);  // adds it to the world
  }
  for (ColliderRec* c : mine)
    if (c->obj == c->own.get()) {
      SetAbsent(*c, Dormant(*c));
      if (c->absent) continue;
      SyncRec(*c);
      world.addCollisionObject(c->obj, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
      FitAabb(*c->obj);
    }
  if (body && body->primary && !body->primary->absent) {
    SyncRec(*body->primary);
    FitAabb(*body->body);
  }
  Rewatch(g.GetTransform());
}

// Pushes a body's settings to Bullet, re-adding it to the world so pairs and lists match its
// (possibly changed) kind.
void PhysicsWorld::Impl::ApplyBody(BodyRec& b) {
  Rigidbody& rb = *b.rb;
  btRigidBody& body = *b.body;
  b.stillDt = -1;  // velocities may be set below: derived afresh at the next step
  // Re-adding drops the body's contacts, so only a change of kind (or a new shape) does it. A
  // kinematic body whose shape is scaled to nothing stays out (see Dormant).
  const bool present = !(b.primary && Dormant(*b.primary));
  if (b.primary) SetAbsent(*b.primary, !present);
  const bool readd = present && (!b.inWorld || body.isKinematicObject() != rb.IsKinematic());
  if (readd || !present) UnplaceBody(b);
  btCollisionShape* shape = body.getCollisionShape();
  int flags = body.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  if (rb.IsKinematic()) {
    body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    body.setMassProps(0, btVector3(0, 0, 0));
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    body.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    const bool wasKinematic = body.getActivationState() == DISABLE_DEACTIVATION;
    body.setCollisionFlags(flags);
    btVector3 inertia(0, 0, 0);
    const float mass = std::max(rb.Mass(), 1e-4f);  // a zero mass would make Bullet treat it as static
    if (shape && shape->getShapeType() != EMPTY_SHAPE_PROXYTYPE) shape->calculateLocalInertia(mass, inertia);
    body.setMassProps(mass, inertia);
    if (wasKinematic) {  // starts at rest, whatever the kinematic moves were
      body.setLinearVelocity(btVector3(0, 0, 0));
      body.setAngularVelocity(btVector3(0, 0, 0));
      body.forceActivationState(ACTIVE_TAG);
      body.setDeactivationTime(0);
    }
  }
  body.updateInertiaTensor();
  body.setFlags((body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY) | (rb.UseGravity() ? 0 : BT_DISABLE_WORLD_GRAVITY));
  body.setGravity(rb.UseGravity() ? ToBt(gravity) : btVector3(0, 0, 0));
  body.setDamping(DampingFor(rb.Drag(), stepDt), DampingFor(rb.AngularDrag(), stepDt));
  const auto c = rb.Constraints();
  body.setLinearFactor(btVector3(HasFlag(c, RigidbodyConstraints::FreezePositionX) ? 0 : 1,
                                 HasFlag(c, RigidbodyConstraints::FreezePositionY) ? 0 : 1,
                                 HasFlag(c, RigidbodyConstraints::FreezePositionZ) ? 0 : 1));
  body.setAngularFactor(btVector3(HasFlag(c, RigidbodyConstraints::FreezeRotationX) ? 0 : 1,
                                  HasFlag(c, RigidbodyConstraints::FreezeRotationY) ? 0 : 1,
                                  HasFlag(c, RigidbodyConstraints::FreezeRotationZ) ? 0 : 1));
  // Bullet compares speeds: the speed of that energy, sqrt(2 E) (0.1 m/s for the default).
  const float sleepSpeed = std::sqrt(2 * (rb.SleepThreshold() > 0 ? rb.SleepThreshold() : 0.0f));
  body.setSleepingThresholds(sleepSpeed, sleepSpeed);
  if (!b.placed && present) {
    if (b.primary)
      SyncRec(*b.primary);
    else
      SyncBareBody(b);
  }
  if (readd) {
    world.addRigidBody(&body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    b.inWorld = true;
  }
  body.activate(true);
  Rewatch(rb.GetTransform());
}

void PhysicsWorld::AddCollider(Collider& c) {
  if (c.world_) return;
  auto rec = std::make_unique<ColliderRec>();
  rec->collider = &c;
  rec->seq = impl_->nextSeq++;
  c.world_ = this;
  c.rec_ = rec.get();
  impl_->followers[&c.GetTransform()].colliders.push_back(rec.get());
  impl_->colliders.push_back(std::move(rec));
  impl_->Rebind(c.GetGameObject());
}

void PhysicsWorld::RemoveCollider(Collider& c) {
  ColliderRec* r = impl_->Find(c);
  c.world_ = nullptr;
  c.rec_ = nullptr;
  if (!r) return;
  impl_->DropPairsOf(c);
  impl_->Unplace(*r);
  const bool wasPrimary = r->body != nullptr;
  if (wasPrimary) {  // the body must not keep pointing at the shape we are about to free
    impl_->UnplaceBody(*r->body);
    r->body->body->setCollisionShape(&r->body->empty);
    r->body->primary = nullptr;
  }
  GameObject& g = c.GetGameObject();
  if (auto it = impl_->followers.find(&c.GetTransform()); it != impl_->followers.end()) std::erase(it->second.colliders, r);
  impl_->SetAbsent(*r, false);
  std::erase_if(impl_->colliders, [r](const auto& p) { return p.get() == r; });
  if (wasPrimary) impl_->Rebind(g);
  impl_->Rewatch(c.GetTransform());
}

void PhysicsWorld::ColliderChanged(Collider& c) {
  if (ColliderRec* r = impl_->Find(c)) {
    if (r->trigger != c.IsTrigger()) impl_->DropPairsOf(c);
    r->shapeDirty = true;
    impl_->Rebind(c.GetGameObject());
  }
}

void PhysicsWorld::AddBody(Rigidbody& rb) {
  if (rb.world_) return;
  auto rec = std::make_unique<BodyRec>();
  rec->rb = &rb;
  rec->seq = impl_->nextSeq++;
  btRigidBody::btRigidBodyConstructionInfo info(rb.Mass(), nullptr, &rec->empty);
  rec->body = std::make_unique<btRigidBody>(info);
  rec->body->setLinearVelocity(ToBt(rb.velocity_));
  rec->body->setAngularVelocity(ToBt(rb.angularVelocity_));
  rb.world_ = this;
  rb.rec_ = rec.get();
  impl_->followers[&rb.GetTransform()].bodies.push_back(rec.get());
  impl_->bodies.push_back(std::move(rec));
  ++impl_->bodyObjects[&rb.GetGameObject()];
  impl_->structureDirty = true;
  impl_->Rebind(rb.GetGameObject());
}

void PhysicsWorld::RemoveBody(Rigidbody& rb) {
  BodyRec* b = impl_->Find(rb);
  if (b) {
    rb.velocity_ = FromBt(b->body->getLinearVelocity());
    rb.angularVelocity_ = FromBt(b->body->getAngularVelocity());
  }
  rb.world_ = nullptr;
  rb.rec_ = nullptr;
  if (!b) return;
  impl_->UnplaceBody(*b);
  for (auto& c : impl_->colliders)
    if (c->body == b) c->body = nullptr, c->obj = nullptr;
  GameObject& g = rb.GetGameObject();
  if (auto it = impl_->followers.find(&rb.GetTransform()); it != impl_->followers.end()) std::erase(it->second.bodies, b);
  std::erase_if(impl_->bodies, [b](const auto& p) { return p.get() == b; });
  if (auto it = impl_->bodyObjects.find(&g); it != impl_->bodyObjects.end() && --it->second <= 0)
    impl_->bodyObjects.erase(it);
  impl_->structureDirty = true;
  impl_->Rebind(g);
  impl_->Rewatch(rb.GetTransform());
}

void PhysicsWorld::BodyChanged(Rigidbody& rb) {
  if (BodyRec* b = impl_->Find(rb)) impl_->ApplyBody(*b);
}

// ---- transform sync -------------------------------------------------------------------

// Brings one collider's Bullet pose (and shape, if its scale changed) in line with its transform.
void PhysicsWorld::Impl::SyncRec(ColliderRec& r) {
  Transform& t = r.collider->GetTransform();
  const bool rescaled = r.placed && t.LossyScale() != r.scale;
  if (rescaled && IsZeroScale(t.LossyScale()) && !(r.body && !r.body->rb->IsKinematic())) {
    r.shapeDirty = true;  // scaled to nothing: out of the world until it grows (see Dormant)
    return Rebind(r.collider->GetGameObject());
  }
  if (rescaled) Rescale(r);  // the centre scales too: placed again below
  const Vec3 p = t.Position();
  const Quat q = t.Rotation();
  if (r.placed && !rescaled && p == r.pos && q == r.rot) return;
  r.pos = p;
  r.rot = q;
  const btTransform pose(ToBt(q), ToBt(p));
  const btTransform world_t = r.centred ? pose : pose * r.offset;  // the same floats either way
  btCollisionObject* o = r.obj;
  if (r.body) {
    btRigidBody& body = *r.body->body;
    body.setWorldTransform(world_t);
    // A kinematic body keeps its previous pose so Bullet derives its velocity from the move;
    // a dynamic body (or a first placement) is teleported.
    if (!body.isKinematicObject() || !r.placed) body.setInterpolationWorldTransform(world_t);
    if (!body.isKinematicObject()) body.activate(true);
    r.body->placed = true;
  } else {
    o->setWorldTransform(world_t);
    o->setInterpolationWorldTransform(world_t);
  }
  r.placed = true;
  FitAabb(*o);
}

// A new scale: the shape is rebuilt and swapped in place, the object staying in the world (taking it
// out and back would drop and find again all its pairs, every frame for a shell that grows).
void PhysicsWorld::Impl::Rescale(ColliderRec& r) {
  const std::unique_ptr<btCollisionShape> old = std::move(r.shape);  // freed once nothing points at it
  BuildShape(r);
  if (r.body) {
    r.body->body->setCollisionShape(r.shape.get());
    // Mass properties from the new shape; a kinematic body has none (a growing ice shell, every
    // frame of its freeze), and none of its settings depend on the shape.
    if (!r.body->body->isKinematicObject()) ApplyBody(*r.body);
  } else {
    r.obj->setCollisionShape(r.shape.get());
  }
  if (btBroadphaseProxy* proxy = r.obj->getBroadphaseHandle())
    broadphase.getOverlappingPairCache()->cleanProxyFromPairs(proxy, &dispatcher);  // their algorithms knew the old shape
}

// Keeps the broadphase box of an object we placed around its shape: refitted (with slack) only when
// the shape has left it. Dynamic bodies get Bullet's own tight box, as every step refits them.
void PhysicsWorld::Impl::FitAabb(btCollisionObject& o) {
  btBroadphaseProxy* proxy = o.getBroadphaseHandle();
  if (!proxy) return;
  if (IsDynamicBody(&o)) return world.updateSingleAabb(&o);
  btVector3 lo, hi;
  o.getCollisionShape()->getAabb(o.getWorldTransform(), lo, hi);
  const btVector3 contact(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
  lo -= contact;
  hi += contact;
  if (proxy->m_aabbMin.x() <= lo.x() && proxy->m_aabbMin.y() <= lo.y() && proxy->m_aabbMin.z() <= lo.z() &&
      hi.x() <= proxy->m_aabbMax.x() && hi.y() <= proxy->m_aabbMax.y() && hi.z() <= proxy->m_aabbMax.z())
    return;
  if (!o.isStaticObject() && !((hi - lo).length2() < btScalar(1e12))) return world.updateSingleAabb(&o);  // Bullet's runaway rule
  btVector3 lead(0, 0, 0);
  if (ColliderRec* r = AsCollider(&o)) {
    const btVector3 centre = (lo + hi) * 0.5f;
    if (r->fitted) {
      lead = centre - r->fitCentre;
      const btScalar length = lead.length();
      if (length > kAabbMaxLead) lead *= kAabbMaxLead / length;
    }
    r->fitCentre = centre;
    r->fitted = true;
  }
  const btVector3 slack(kAabbSlack, kAabbSlack, kAabbSlack);
  for (int i = 0; i < 3; ++i) (lead[i] < 0 ? lo : hi)[i] += lead[i];
  broadphase.setAabb(proxy, lo - slack, hi + slack, &dispatcher);
}

void PhysicsWorld::Impl::SyncBareBody(BodyRec& b) {
  Transform& t = b.rb->GetTransform();
  const Vec3 p = t.Position();
  const Quat q = t.Rotation();
  if (b.placed && p == b.pos && q == b.rot) return;
  b.pos = p;
  b.rot = q;
  const btTransform bt(ToBt(q), ToBt(p));
  b.body->setWorldTransform(bt);
  b.body->setInterpolationWorldTransform(bt);
  b.placed = true;
}

void PhysicsWorld::Impl::Sync(bool force, LayerMask mask) {
  if (!force && Transform::ChangeCount() == syncedStamp && !(pendingLayers & mask.value)) return;
  const bool reparented = Transform::ParentChangeCount() != syncedParents;
  const bool relayered = GameObject::LayerChangeCount() != syncedLayers;
  if (force && (matrixDirty || structureDirty || reparented || relayered)) {
    // Layers, attached bodies (after a body joined or left, or a new parent) or the matrix may have
    // changed: re-pair whatever differs.
    const bool attachments = structureDirty || reparented;
    std::vector<GameObject*> changed;
    for (auto& c : colliders) {
      const int layer = std::clamp(c->collider->GetGameObject().Layer(), 0, LayerMask::kLayerCount - 1);
      bool differs = matrixDirty || layer != c->layer;
      if (!differs && attachments) differs = AttachedBody(*c->collider) != c->attached;
      if (differs) changed.push_back(&c->collider->GetGameObject());
    }
    std::sort(changed.begin(), changed.end());
    changed.erase(std::unique(changed.begin(), changed.end()), changed.end());
    for (GameObject* g : changed) Rebind(*g);
    structureDirty = matrixDirty = false;
    syncedParents = Transform::ParentChangeCount();
    syncedLayers = GameObject::LayerChangeCount();
  }
  // Only what moved since the last sync is re-read: the watched transforms that changed, in the
  // order the colliders and bodies registered (the order Bullet hears of the moves in). A collider
  // kept out for its zero scale is looked at only after some scale changed somewhere. The marks
  // are cleared after the walk, as several colliders may share one transform.
  // A query brings up to date only what it can hit: colliders on its layers. The rest (other
  // layers, bodies without colliders) stays on `moved`, still marked changed, for a later query or
  // the next step, and its layers are remembered, so a query on them does not skip its sync.
  const bool scalesMoved = Transform::ScaleChangeCount() != syncedScales;
  batch.swap(moved);
  dueColliders.clear();
  dueBodies.clear();
  pendingLayers = 0;
  std::size_t kept = 0;  // `batch` keeps the transforms synced now, in place
  for (Transform* t : batch) {
    const auto it = followers.find(t);
    if (it == followers.end()) continue;
    if (!force) {
      const int layer = t->GetGameObject().Layer();
      bool hittable = false;
      for (const ColliderRec* c : it->second.colliders) hittable = hittable || !c->absent;
      if (!hittable || !mask.Contains(layer)) {
        if (hittable) pendingLayers |= LayerMask::Layer(layer).value;
        moved.push_back(t);
        continue;
      }
    }
    batch[kept++] = t;
    for (ColliderRec* c : it->second.colliders)
      if (!c->absent) dueColliders.push_back(c);
    for (BodyRec* b : it->second.bodies)
      if (!b->primary) dueBodies.push_back(b);
  }
  batch.resize(kept);
  bool allAbsentsSeen = true;
  if (scalesMoved)
    for (ColliderRec* r : absents) {
      const int layer = r->collider->GetGameObject().Layer();
      if (force || mask.Contains(layer)) {
        dueColliders.push_back(r);
      } else {
        allAbsentsSeen = false;
        pendingLayers |= LayerMask::Layer(layer).value;
      }
    }
  InRegistrationOrder(dueColliders, colliders);
  InRegistrationOrder(dueBodies, bodies);
  for (ColliderRec* r : dueColliders) {
    Transform& t = r->collider->GetTransform();
    if (r->absent) {
      if (scalesMoved && !IsZeroScale(t.LossyScale())) {
        r->shapeDirty = true;  // it has grown: back in the world at its new size
        Rebind(r->collider->GetGameObject());
        batch.push_back(&t);
      }
      continue;
    }
    SyncRec(*r);
  }
  for (BodyRec* b : dueBodies)
    if (!b->primary) SyncBareBody(*b);
  for (Transform* t : batch) t->ClearChanged();
  batch.clear();
  syncedStamp = Transform::ChangeCount();
  if (allAbsentsSeen) syncedScales = Transform::ScaleChangeCount();
}

// Dynamic bodies move their objects.
void PhysicsWorld::Impl::WriteBack() {
  for (auto& b : bodies) {
    btRigidBody& body = *b->body;
    if (body.isKinematicObject() || !body.isActive()) continue;
    const btTransform offset = b->primary ? b->primary->offset : btTransform::getIdentity();
    const btTransform objectPose = body.getWorldTransform() * offset.inverse();
    Transform& t = b->rb->GetTransform();
    t.SetPositionAndRotation(FromBt(objectPose.getOrigin()), FromBt(objectPose.getRotation()));
    // Remember what the transform now reads, so the next sync sees no teleport.
    const Vec3 p = t.Position();
    const Quat q = t.Rotation();
    if (b->primary) {
      b->primary->pos = p;
      b->primary->rot = q;
    }
    b->pos = p;
    b->rot = q;
    // Fallen below everything: it rests there. Only what gravity pulls down falls; a body without
    // it (a shot flying level far below, out of sight on purpose) keeps going.
    if (p.y < fallLimit && body.getLinearVelocity().y() < 0 && b->rb->UseGravity()) {
      body.setLinearVelocity(btVector3(0, 0, 0));
      body.setAngularVelocity(btVector3(0, 0, 0));
      body.setActivationState(ISLAND_SLEEPING);
    }
  }
}

// ---- step and reports -------------------------------------------------------------------

void PhysicsWorld::Impl::DropPairsOf(const Collider& c) {
  const std::uint64_t k = Key(&c);
  for (auto* m : {&triggers, &contacts})
    std::erase_if(*m, [k](const auto& e) { return e.first.first == k || e.first.second == k; });
}

void PhysicsWorld::Impl::PruneDeadPairs() {
  for (auto* m : {&triggers, &contacts})
    std::erase_if(*m, [](const auto& e) { return !e.second.a || !e.second.b; });
}

namespace {

enum class ReportKind { TriggerExit, TriggerEnter, CollisionEnter };

struct Report {
  ReportKind kind;
  Handle<Collider> self, other;
  Collision collision;  // for CollisionEnter
};

// Behaviours that hear about a collider: those on its object, then those on its body's object.
std::vector<Handle<Behaviour>> Listeners(Collider& c) {
  std::vector<Handle<Behaviour>> out;
  for (const auto& b : c.GetGameObject().Behaviours()) out.emplace_back(b.get());
  if (Rigidbody* rb = c.AttachedRigidbody(); rb && &rb->GetGameObject() != &c.GetGameObject())
    for (const auto& b : rb->GetGameObject().Behaviours()) out.emplace_back(b.get());
  return out;
}

Collision Describe(Collider& other, Vec3 relativeVelocity) {
  Collision c;
  c.collider = &other;
  Rigidbody* rb = other.AttachedRigidbody();
  c.rigidbody = rb;
  c.gameObject = &other.GetGameObject();
  c.transform = rb ? &rb->GetTransform() : &other.GetTransform();
  c.relativeVelocity = relativeVelocity;
  return c;
}

Vec3 VelocityOf(const btCollisionObject* o) {
  if (const btRigidBody* rb = btRigidBody::upcast(o)) return FromBt(rb->getLinearVelocity());
  return Vec3(0.0f);
}

}  // namespace

void PhysicsWorld::Step(float dt) {
  Impl& im = *impl_;
  im.stepDt = dt;
  im.Sync(true);
  im.world.stepSimulation(dt, 0, dt);
  im.WriteBack();

  // Gather what touches now, from the contact manifolds of this step.
  std::map<Impl::PairKey, Impl::PairState> triggers, contacts;
  std::vector<Report> reports;
  btDispatcher& d = im.dispatcher;
  for (int i = 0; i < d.getNumManifolds(); ++i) {
    const btPersistentManifold* m = d.getManifoldByIndexInternal(i);
    ColliderRec* a = AsCollider(m->getBody0());
    ColliderRec* b = AsCollider(m->getBody1());
    if (!a || !b || !a->collider || !b->collider) continue;
    const bool trigger = a->trigger || b->trigger;
    const float limit = trigger ? 0.0f : kContactSlop;
    std::vector<ContactPoint> points;
    for (int p = 0; p < m->getNumContacts(); ++p) {
      const btManifoldPoint& cp = m->getContactPoint(p);
      if (cp.getDistance() <= limit)
        points.push_back({FromBt(cp.getPositionWorldOnB()), FromBt(cp.m_normalWorldOnB), cp.getDistance()});
    }
    if (points.empty()) continue;
    Impl::PairKey key{Key(a->collider), Key(b->collider)};
    if (key.first > key.second) std::swap(key.first, key.second);
    Impl::PairState state{a->collider, b->collider};
    if (trigger) {
      triggers.emplace(key, state);
      if (!im.triggers.count(key)) {
        reports.push_back({ReportKind::TriggerEnter, a->collider, b->collider, {}});
        reports.push_back({ReportKind::TriggerEnter, b->collider, a->collider, {}});
      }
    } else {
      contacts.emplace(key, state);
      if (!im.contacts.count(key)) {
        const Vec3 va = VelocityOf(m->getBody0()), vb = VelocityOf(m->getBody1());
        Collision forA = Describe(*b->collider, vb - va);
        Collision forB = Describe(*a->collider, va - vb);
        for (const ContactPoint& cp : points) {
          forA.contacts.push_back(cp);  // normal on B points towards A
          forB.contacts.push_back({cp.point, -cp.normal, cp.separation});
        }
        reports.push_back({ReportKind::CollisionEnter, a->collider, b->collider, std::move(forA)});
        reports.push_back({ReportKind::CollisionEnter, b->collider, a->collider, std::move(forB)});
      }
    }
  }
  std::vector<Report> exits;
  for (const auto& [key, state] : im.triggers)
    if (!triggers.count(key) && state.a && state.b) {
      exits.push_back({ReportKind::TriggerExit, state.a, state.b, {}});
      exits.push_back({ReportKind::TriggerExit, state.b, state.a, {}});
    }
  im.triggers = std::move(triggers);
  im.contacts = std::move(contacts);
  reports.insert(reports.begin(), std::make_move_iterator(exits.begin()), std::make_move_iterator(exits.end()));

  // Deliver. Handlers may move, disable or destroy anything (even this world), so every target
  // is re-checked through its handle and nothing of ours is iterated meanwhile.
  std::weak_ptr<bool> alive = alive_;
  for (const Report& r : reports) {
    if (alive.expired()) return;
    Collider* self = r.self.Get();
    if (!self || !r.other) continue;
    for (const Handle<Behaviour>& h : Listeners(*self)) {
      Behaviour* b = h.Get();
      Collider* other = r.other.Get();
      if (!b || !other || !b->IsActiveAndEnabled()) continue;
      switch (r.kind) {
        case ReportKind::TriggerEnter: b->OnTriggerEnter(*other); break;
        case ReportKind::TriggerExit: b->OnTriggerExit(*other); break;
        case ReportKind::CollisionEnter: b->OnCollisionEnter(r.collision); break;
      }
    }
  }
}

// ---- queries ----------------------------------------------------------------------------

namespace {

RaycastHit MakeHit(const RawHit& raw, float distance) {
  RaycastHit h;
  h.point = FromBt(raw.point);
  h.normal = FromBt(raw.normal);
  h.distance = distance;
  ColliderRec* r = AsCollider(raw.obj);
  h.collider = r->collider;
  Rigidbody* rb = r->collider->AttachedRigidbody();
  h.rigidbody = rb;
  h.transform = rb ? &rb->GetTransform() : &r->collider->GetTransform();
  return h;
}

bool Direction(const Vec3& direction, Vec3& unit) {
  const float len = glm::length(direction);
  if (!(len > kEpsilon)) return false;
  unit = direction / len;
  return true;
}

float Reach(float maxDistance) { return std::clamp(maxDistance, 0.0f, kMaxQueryDistance); }

void SortByDistance(std::vector<RaycastHit>& hits) {
  std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
}

}  // namespace

std::optional<RaycastHit> PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                LayerMask mask, QueryTriggers triggers) {
  auto hits = RaycastAll(origin, direction, maxDistance, mask, triggers);
  if (hits.empty()) return std::nullopt;
  return hits.front();
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                 LayerMask mask, QueryTriggers triggers) {
  std::vector<RaycastHit> out;
  Vec3 dir;
  const float reach = Reach(maxDistance);
  if (!Direction(direction, dir) || reach <= 0) return out;
  impl_->Sync(false, mask);
  const QueryFilter filter{mask, triggers == QueryTriggers::Collide};
  const btVector3 from = ToBt(origin), to = ToBt(origin + dir * reach);
  SweepCandidates cb(from, to);
  cb.filter = &filter;
  cb.found = &impl_->scratch;
  cb.found->clear();
  impl_->broadphase.rayTest(from, to, cb);
  for (ColliderRec* r : *cb.found) {
    if (SphereOverlaps(*r, origin, 0)) continue;  // a ray does not hit what it starts in
    float t;
    Vec3 point, normal;
    if (SweepCollider(*r, origin, dir, 0, reach, t, point, normal))
      out.push_back(MakeHit({r->obj, 0, ToBt(point), ToBt(normal)}, t));
  }
  SortByDistance(out);
  return out;
}

std::vector<RaycastHit> PhysicsWorld::SphereCastAll(const Vec3& origin, float radius, const Vec3& direction,
                                                    float maxDistance, LayerMask mask, QueryTriggers triggers) {
  std::vector<RaycastHit> out;
  Vec3 dir;
  if (!Direction(direction, dir) || !(radius > 0)) return out;
  const float reach = Reach(maxDistance);
  impl_->Sync(false, mask);
  const QueryFilter filter{mask, triggers == QueryTriggers::Collide};
  // Bullet's tree finds the candidates (the swept box includes the start); the contact itself is
  // solved exactly per shape (sphere, capsule, rounded box), several times faster than a general
  // convex cast.
  std::vector<ColliderRec*>& found = impl_->scratch;
  found.clear();
  if (reach > 0) {
    const btVector3 from = ToBt(origin), to = ToBt(origin + dir * reach);
    SweepCandidates cb(from, to);
    cb.filter = &filter;
    cb.found = &found;
    impl_->broadphase.rayTest(from, to, cb, btVector3(-radius, -radius, -radius), btVector3(radius, radius, radius));
  } else {
    AabbCollector cb;
    cb.filter = &filter;
    cb.found = &found;
    impl_->broadphase.aabbTest(ToBt(origin - Vec3(radius)), ToBt(origin + Vec3(radius)), cb);
  }
  for (ColliderRec* r : found) {
    float t;
    Vec3 point, normal;
    if (SphereOverlaps(*r, origin, radius))  // starts inside: distance 0, at the origin, facing back
      out.push_back(MakeHit({r->obj, 0, ToBt(origin), ToBt(-dir)}, 0));
    else if (SweepCollider(*r, origin, dir, radius, reach, t, point, normal))
      out.push_back(MakeHit({r->obj, 0, ToBt(point), ToBt(normal)}, t));
  }
  SortByDistance(out);
  return out;
}

std::optional<RaycastHit> PhysicsWorld::SphereCast(const Vec3& origin, float radius, const Vec3& direction,
                                                   float maxDistance, LayerMask mask, QueryTriggers triggers) {
  auto all = SphereCastAll(origin, radius, direction, maxDistance, mask, triggers);
  if (all.empty()) return std::nullopt;
  return all.front();
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vec3& centre, float radius, LayerMask mask,
                                                   QueryTriggers triggers) {
  std::vector<Collider*> out;
  if (!(radius >= 0)) return out;
  impl_->Sync(false, mask);
  const QueryFilter filter{mask, triggers == QueryTriggers::Collide};
  AabbCollector cb;
  cb.filter = &filter;
  cb.found = &impl_->scratch;
  cb.found->clear();
  impl_->broadphase.aabbTest(ToBt(centre - Vec3(radius)), ToBt(centre + Vec3(radius)), cb);
  for (ColliderRec* r : *cb.found)
    if (SphereOverlaps(*r, centre, radius)) out.push_back(r->collider);
  return out;
}

// ---- rigid body operations ----------------------------------------------------------------

void PhysicsWorld::ForceBody(Rigidbody& rb, const Vec3& v, int mode, bool torque) {
  BodyRec* b = impl_->Find(rb);
  if (!b || b->body->isKinematicObject()) return;
  btRigidBody& body = *b->body;
  body.activate(true);  // a sleeping body ignores impulses otherwise
  const btVector3 f = ToBt(v);
  switch (static_cast<ForceMode>(mode)) {
    case ForceMode::Force:
      torque ? body.applyTorque(f) : body.applyCentralForce(f);
      break;
    case ForceMode::Acceleration:
      if (torque)  // angular acceleration over the next step
        body.setAngularVelocity(body.getAngularVelocity() + f * impl_->stepDt * body.getAngularFactor());
      else
        body.applyCentralForce(f / body.getInvMass());
      break;
    case ForceMode::Impulse:
      torque ? body.applyTorqueImpulse(f) : body.applyCentralImpulse(f);
      break;
    case ForceMode::VelocityChange:
      if (torque)
        body.setAngularVelocity(body.getAngularVelocity() + f * body.getAngularFactor());
      else
        body.setLinearVelocity(body.getLinearVelocity() + f * body.getLinearFactor());
      break;
  }
}

void PhysicsWorld::SetBodyVelocity(Rigidbody& rb, const Vec3* linear, const Vec3* angular) {
  BodyRec* b = impl_->Find(rb);
  if (!b || b->body->isKinematicObject()) return;
  if (linear) b->body->setLinearVelocity(ToBt(*linear));
  if (angular) b->body->setAngularVelocity(ToBt(*angular));
  b->body->activate(true);
}

void PhysicsWorld::SleepBody(Rigidbody& rb, bool sleep) {
  BodyRec* b = impl_->Find(rb);
  if (!b || b->body->isKinematicObject()) return;
  if (sleep) {
    b->body->setLinearVelocity(btVector3(0, 0, 0));
    b->body->setAngularVelocity(btVector3(0, 0, 0));
    b->body->setActivationState(ISLAND_SLEEPING);
  } else {
    b->body->activate(true);
  }
}

Vec3 PhysicsWorld::BodyVelocity(const Rigidbody& rb, bool angular) const {
  const BodyRec* b = rb.rec_;
  if (!b) return angular ? rb.angularVelocity_ : rb.velocity_;
  return FromBt(angular ? b->body->getAngularVelocity() : b->body->getLinearVelocity());
}

bool PhysicsWorld::BodySleeping(const Rigidbody& rb) const {
  const BodyRec* b = rb.rec_;
  return b && b->body->getActivationState() == ISLAND_SLEEPING;
}

}  // namespace engine
