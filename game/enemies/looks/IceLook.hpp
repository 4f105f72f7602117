#pragma once
// The ice of an enemy: gives an ice shell or the frozen-progress marker its mesh and the shared
// ice material when it wakes. On a shell (with BodyIce) it also thickens the ice ("_Load") as the
// shell grows towards its full size.
//   "_shape": "Box" (shells; the default), "Crystal" (the marker over the head), "Ring" (the
//   marker's progress band).
#include <string>

#include "engine/scene/Behaviour.hpp"

namespace engine {
template <class T> class TypeBuilder;
}

namespace coldsnap {

class IceLook : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<IceLook>& type);
  void Awake() override;
  void LateUpdate() override;

  std::string _shape = "Box";

 private:
  float _shownLoad = -1;
};

}  // namespace coldsnap
