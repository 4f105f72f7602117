#pragma once
// A person's finger for the built-in player. Each frame the player sees how far, on screen, its aim
// is from the spot it wants (the target's offset, in pixels) and moves its finger to close the gap;
// HumanHand turns that into the move a person would make.
//
//  - Reaction: a new target is acted on only after a reaction time drawn between the profile's
//    bounds; until then the finger stays where it is and Ready() is false (the player should not
//    press or hold for the new target yet).
//  - Speed: the finger moves at most `maxDragSpeed` screen widths per second.
//  - Gain: of what it sees, it closes `follow` (the caller's share per frame) in one frame.
//  - Aim: on every new target the person misjudges the spot by an offset drawn around zero (its
//    spread is `aimError` screen widths); the offset shrinks only as fast as a person tracks
//    (`trackingRate` per second, exponential), down to a small tremor that never goes away.
//  - No target (id 0): the hand rests where it is.
//
// All randomness comes from the hand's own generator, seeded by the caller: the same seed and the
// same inputs give the same finger path, on any platform.
#include <cstdint>

#include "engine/core/Math.hpp"

namespace coldsnap {

struct HumanProfile {
  float reactionMin = 0.35f;   // s
  float reactionMax = 0.6f;    // s
  float maxDragSpeed = 2.5f;   // screen widths per second (one width per 0.4 s)
  float aimError = 0.03f;      // spread of the first misjudgement, in screen widths
  float trackingRate = 2.5f;   // 1/s: how fast a misjudgement is corrected
  float tremor = 0.004f;       // screen widths: what is left once the aim has settled

  // A player who has played a few games.
  static HumanProfile Standard() { return {}; }
  // Someone on their first levels: slower to react and to drag, a larger error, slower tracking.
  static HumanProfile Novice() { return {0.45f, 0.8f, 1.8f, 0.05f, 1.6f, 0.006f}; }
};

class HumanHand {
 public:
  HumanHand(HumanProfile profile, std::uint64_t seed);

  // One frame: the aim is `off` pixels short of the target `target` (any id that changes when the
  // player switches targets; 0 for none) on a screen `screenWidth` pixels wide. Returns how far the
  // finger moves this frame, in pixels.
  engine::Vec2 Move(float dt, std::uint64_t target, engine::Vec2 off, float follow, float screenWidth);

  // The reaction time for the current target has passed.
  bool Ready() const { return _waiting <= 0; }
  const HumanProfile& Profile() const { return _profile; }

 private:
  double Uniform();   // [0, 1)
  double Gaussian();  // mean 0, spread 1

  HumanProfile _profile;
  std::uint64_t _state;
  std::uint64_t _target = 0;
  float _waiting = 0;
  engine::Vec2 _offset{0};  // the misjudgement, in screen widths
  engine::Vec2 _tremor{0};  // screen widths
};

}  // namespace coldsnap
