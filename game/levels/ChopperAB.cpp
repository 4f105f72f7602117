/*
 * Sets the force-to-finish flag on the Stage beside it at Start; without a Stage it does nothing.
 */
#include "game/levels/ChopperAB.hpp"

#include "engine/scene/GameObject.hpp"
#include "game/levels/Stage.hpp"

#include "engine/assets/Reflect.hpp"

ENGINE_REGISTER_BEHAVIOUR(coldsnap::ChopperAB);

namespace coldsnap {

void ChopperAB::Start() {
  _stage = GetComponent<Stage>();
  if (_stage) _stage->SetForceToFinish(true);
}

}  // namespace coldsnap
