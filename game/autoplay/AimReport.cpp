#include "game/autoplay/AimReport.hpp"

#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/di/Container.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Camera.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "game/core/ManagerInstaller.hpp"
#include "game/enemies/EnemyBase.hpp"
#include "game/enemies/EnemyBodyPart.hpp"
#include "game/enemies/IHittable.hpp"
#include "game/levels/Level.hpp"
#include "game/levels/LevelManager.hpp"
#include "game/levels/Stage.hpp"
#include "game/player/PlayerHandler.hpp"
#include "game/player/attack/IceHand.hpp"

namespace coldsnap {

namespace {

// The torso (its body part follows the running and crawling pose), else a metre above the feet.
engine::Vec3 Torso(IHittable& h) {
  if (auto* enemy = dynamic_cast<EnemyBase*>(&h))
    for (const auto& part : enemy->EnemyBodyParts())
      if (part && part->BodyPartEnum() == BodyPartEnum::Upper_Body) return part->GetTransform().Position();
  return h.GetTransform().Position() + engine::Vec3(0, 1, 0);
}

}  // namespace

AimReport::AimReport(engine::Runtime& runtime) : _runtime(&runtime) {
  // After the frame's logic and animation, so the points are those of the frame about to be drawn.
  _hook = runtime.AddHook(engine::Phase::Render, [this] {
    std::string line = Line();
    if (line.empty() || line == _last) return;
    _last = line;
    engine::Log::Info(line);
  }, -100);
}

AimReport::~AimReport() { _runtime->RemoveHook(_hook); }

std::string AimReport::Line() const {
  engine::Container* c = ManagerInstaller::MainContainer();
  LevelManager* levels = c ? c->Resolve<LevelManager>() : nullptr;
  engine::Camera* camera = c ? c->Resolve<engine::Camera>() : nullptr;
  PlayerHandler* player = c ? c->Resolve<PlayerHandler>() : nullptr;
  const engine::Input* input = _runtime->Find<engine::Input>();
  Level* level = levels ? levels->GetCurrentLevel() : nullptr;
  Stage* stage = level ? level->GetCurrentStage() : nullptr;
  if (!stage || !camera || !player || !input) return {};
  // Only while the ice hand fights (not on the menu, not while walking or shattering).
  auto* ice = dynamic_cast<IceHand*>(player->HandIce());
  if (!ice || !ice->IsEnabled()) return {};
  const engine::Vec3 eye = player->GetTransform().Position();
  IHittable* nearest = nullptr;
  float best = 1e30f;
  for (auto& h : stage->GetNormalEnemies()) {
    if (!h || h->HasCompletelyFreezed() || !h->GetGameObject().ActiveInHierarchy()) continue;
    const float d = engine::Distance(h->GetTransform().Position(), eye);
    if (d < best) best = d, nearest = h.Get();
  }
  if (!nearest) return {};
  const engine::Vec2 screen = input->ScreenSize();
  const engine::Vec3 target = Torso(*nearest);
  auto pixels = [&](const engine::Vec3& vp) {
    return engine::Vec2(std::round(vp.x * screen.x), std::round((1 - vp.y) * screen.y));
  };
  const engine::Vec3 vp = camera->WorldToViewportPoint(target);
  if (vp.z <= 0) return {};  // behind the view: nothing to point at
  // The beam leaves the ice hand's fire point along its forward axis: where that line reaches the
  // enemy's distance is where the beam meets it. Without a fire point, the middle of the view.
  engine::Vec2 beam = screen * 0.5f;
  if (engine::Transform* fp = ice->firePoint.Get()) {
    const engine::Vec3 along = fp->Position() + glm::normalize(fp->Forward()) * engine::Distance(fp->Position(), target);
    if (const engine::Vec3 bp = camera->WorldToViewportPoint(along); bp.z > 0) beam = pixels(bp);
  }
  const engine::Vec2 enemy = pixels(vp);
  return fmt::format("Aim => enemy {} {} beam {} {}", enemy.x, enemy.y, beam.x, beam.y);
}

}  // namespace coldsnap
