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
//  - Where the beam goes: the ice beam leaves the glove, beside and below the view. A person aims
//    with the middle of the view at first and learns where the beam really lands only by watching
//    it while it fires: `Steer` blends the two aims, the learnt share growing as 1 - exp(-rate * t)
//    over the seconds t the beam has been seen (`beamLearning`; 0 knows it from the start).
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
  float beamLearning = 0;      // 1/s: how fast it learns where the beam lands; 0: it knows already

  // A player who has played a few games (and knows where the beam goes).
  static HumanProfile Standard() { return {}; }
  // Someone on their first levels: slower to react and to drag, a larger error, slower tracking,
  // and learning where the beam lands as they play.
  static HumanProfile Novice() { return {0.45f, 0.8f, 1.8f, 0.05f, 1.6f, 0.006f, kNoviceBeamLearning}; }
  static constexpr float kNoviceBeamLearning = 0.9f;  // calibrated against people's first tries
};

class HumanHand {
 public:
  HumanHand(HumanProfile profile, std::uint64_t seed);

  // One frame: the aim is `off` pixels short of the target `target` (any id that changes when the
  // player switches targets; 0 for none) on a screen `screenWidth` pixels wide. Returns how far the
  // finger moves this frame, in pixels.
  engine::Vec2 Move(float dt, std::uint64_t target, engine::Vec2 off, float follow, float screenWidth);

  // The offset a person steers by this frame, between `byView` (the target's offset from the middle
  // of the view) and `byBeam` (its offset from where the beam really points), pixels; `beamSeen`:
  // the beam fired this frame, so a little more is learnt.
  engine::Vec2 Steer(float dt, bool beamSeen, engine::Vec2 byView, engine::Vec2 byBeam);
  // The share of the beam's true aim learnt so far, 0..1.
  float BeamLearnt() const;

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
  float _beamSeen = 0;      // seconds the beam has been watched
};

}  // namespace coldsnap
