#pragma once
// What a shatter leaves behind (the loose pieces of a body or a prop, and ice shells come loose) is
// there for the look only. It lies on a layer of its own, which no aim, beam, bullet or skill asks
// about, and it collides only with props, the roofs' solid scenery and other debris, so it can
// neither stop a shot nor move anything a fight depends on. Where nothing is drawn (headless, the
// level check) it has no bodies at all.
namespace engine {
class GameObject;
class PhysicsWorld;
}  // namespace engine

namespace coldsnap::debris {

inline constexpr int kLayer = 12;         // loose pieces and shells
inline constexpr int kSceneryLayer = 13;  // the solid parts of a roof, for debris to land on
inline constexpr int kPropLayer = 0;      // barrels and crates (the default layer)

// Sets the two layers' rows of the collision matrix (a no-op once set).
void SetUpCollisions(engine::PhysicsWorld& world);

// Makes one loose object debris: on the debris layer; where nothing is drawn, its rigid body and
// colliders are switched off, so it leaves the simulation and stays where it is.
void Loosen(engine::GameObject& object);

}  // namespace coldsnap::debris
