/*
 * Turns names into the indices that states, transitions and conditions refer to, checks those
 * indices, and gathers the bones a controller uses. Nothing here changes the controller; each
 * method walks its public vectors in order, so a returned index is a position that goes stale if
 * the vector is reordered. The lookups and the bone list work whether or not the check has run.
 */
#include "engine/anim/AnimatorController.hpp"

#include <algorithm>

#include <fmt/format.h>

namespace engine {

// With duplicate names the first one wins; nothing here rejects duplicates.
int AnimatorController::FindParameter(std::string_view n) const {
  for (std::size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == n) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindLayer(std::string_view n) const {
  for (std::size_t i = 0; i < layers.size(); ++i)
    if (layers[i].name == n) return static_cast<int>(i);
  return -1;
}

// A bad layer index gives -1, just as an unknown name does.
int AnimatorController::FindState(int layer, std::string_view n) const {
  if (layer < 0 || layer >= static_cast<int>(layers.size())) return -1;
  const auto& states = layers[static_cast<std::size_t>(layer)].states;
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].name == n) return static_cast<int>(i);
  return -1;
}

// Stops at the first problem, so later ones only show once it is gone.
std::string AnimatorController::Validate() const {
  const int params = static_cast<int>(parameters.size());
  // The range test short-circuits, so -1 yields false instead of indexing outside the vector.
  auto isFloat = [&](int p) { return p >= 0 && p < params && parameters[static_cast<std::size_t>(p)].type == ParameterType::Float; };
  for (std::size_t l = 0; l < layers.size(); ++l) {
    const AnimatorLayer& layer = layers[l];
    const int states = static_cast<int>(layer.states.size());
    // A layer without states passes whatever its default; with 3 states, only 0 to 2 pass.
    if (states > 0 && (layer.defaultState < 0 || layer.defaultState >= states))
      return fmt::format("layer {}: default state {} out of range", l, layer.defaultState);
    for (const auto& s : layer.states) {
      if (s.IsBlendTree()) {
        if (!isFloat(s.blendParameter)) return fmt::format("state '{}': the blend parameter is not a float", s.name);
        for (std::size_t c = 0; c < s.blend.size(); ++c) {
          if (!s.blend[c].clip) return fmt::format("state '{}': blend child {} has no clip", s.name, c);
          // Equal neighbours pass: 0, 0.5, 0.5 is accepted, while 0, 0.5, 0.4 fails at child 2.
          if (c > 0 && s.blend[c].threshold < s.blend[c - 1].threshold)
            return fmt::format("state '{}': blend thresholds must rise", s.name);
        }
      }
      // Negative means no speed parameter, whereas a blend tree must have its blend parameter.
      if (s.speedParameter >= 0 && !isFloat(s.speedParameter))
        return fmt::format("state '{}': the speed parameter is not a float", s.name);
    }
    for (std::size_t t = 0; t < layer.transitions.size(); ++t) {
      const AnimatorTransition& tr = layer.transitions[t];
      // kAnyState is itself negative, so it has to be exempted from the range test on `from`.
      if (tr.to < 0 || tr.to >= states || (tr.from != AnimatorTransition::kAnyState && (tr.from < 0 || tr.from >= states)))
        return fmt::format("layer {} transition {}: state index out of range", l, t);
      for (const auto& c : tr.conditions)
        if (c.parameter < 0 || c.parameter >= params)
          return fmt::format("layer {} transition {}: parameter index out of range", l, t);
    }
  }
  return {};
}

std::vector<std::string> AnimatorController::BoneNames() const {
  std::vector<std::string> out;
  auto add = [&](const std::string& bone) {
    if (std::find(out.begin(), out.end(), bone) == out.end()) out.push_back(bone);
  };
  auto addClip = [&](const std::shared_ptr<const AnimationClip>& clip) {
    // Blend trees and empty states may carry no clip of their own.
    if (!clip) return;
    for (const auto& t : clip->Tracks()) add(t.bone);
  };
  for (const auto& layer : layers) {
    for (const auto& bone : layer.mask) add(bone);
    for (const auto& state : layer.states) {
      addClip(state.clip);
      for (const auto& child : state.blend) addClip(child.clip);
    }
  }
  return out;
}

}  // namespace engine
