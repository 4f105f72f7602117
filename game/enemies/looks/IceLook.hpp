#pragma once
// The ice of an enemy: gives an ice shell or the frozen-progress marker its mesh and the shared
// ice material when it wakes. On a shell (with BodyIce) it also thickens the ice ("_Load") as the
// shell grows towards its full size.
//   "_shape": "Box" (shells; the default), "Crystal" (the marker over the head), "Ring" (the
//   marker's progress band).
//
// On a child of the shell (the shell's own object carries BodyIce, body and collider) it draws the
// ice from the limb's surface outwards instead of from the shell's centre: the shell's scale
// fraction f = scale / full scale, linear in the freeze, is drawn as
//   _surface + (1 − _surface) × f  of the full size   (nothing at f = 0),
// so the first touch of the beam already lays a thin coat over the clothes and the coat thickens to
// the full shell. `_surface` is the limb's size as a fraction of the full shell. A shell that comes
// loose takes a collider of the size it shows, so shattered ice does not sink into the roof.
#include <string>

#include "engine/core/Handle.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {
template <class T> class TypeBuilder;
}

namespace coldsnap {

class BodyIce;

class IceLook : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<IceLook>& type);
  void Awake() override;
  void LateUpdate() override;

  // What one of the shell's scale fractions is drawn at, as a fraction of the full size.
  static float DrawnFraction(float fraction, float surface);

  std::string _shape = "Box";
  float _surface = 1;  // on a child of the shell: where the coat starts, as a fraction of the full size

 private:
  engine::Handle<BodyIce> _shell;
  bool _onChild = false;
  bool _looseSized = false;
  float _shownFraction = -1;
  float _shownLoad = -1;
};

}  // namespace coldsnap
