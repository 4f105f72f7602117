#pragma once
// The freeze fixture plus what the hands need: a scripted pointer on the real input path, the
// reach holder, an ice hand with one beam look and a fire hand with a plain bullet, and targets
// that count what reaches them. The hands are injected from the scene container, which holds the
// reach holder (and the audio manager once Audio() made it).
#include <memory>

#include "engine/input/Input.hpp"
#include "engine/input/ScriptedPointerSource.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/render/LineRenderer.hpp"
#include "game/enemies/Damageable.hpp"
#include "game/enemies/IFreezePieceStickable.hpp"
#include "game/player/AudioItem.hpp"
#include "game/player/AudioManager.hpp"
#include "game/player/PlayerInputHandler.hpp"
#include "game/player/attack/FireBulletBase.hpp"
#include "game/player/attack/FireHand.hpp"
#include "game/player/attack/Freezer.hpp"
#include "game/player/attack/IceCreator.hpp"
#include "game/player/attack/IceHand.hpp"
#include "tests/game/enemies/FreezeFixture.hpp"

namespace coldsnap::test {

class BeamTarget : public IHittable {
 public:
  void Hit(const engine::Vec3&) override {}
  void Freeze() override { ++freezes; }
  void EnableHittable() override {}
  void DisableHittable() override {}
  int freezes = 0;
};

class ShotTarget : public Damageable {
 public:
  void Hit(const engine::Vec3& p) override {
    ++hits;
    at = p;
  }
  int hits = 0;
  engine::Vec3 at{0.0f};
};

class HandsFixture : public FreezeFixture {
 public:
  HandsFixture() {
    auto& p = Scene().CreateObject("Player");
    reach = &p.AddComponent<PlayerInputHandler>();
    Bind(*reach);
    piece = std::move(*assets.ParseTemplate("piece", R"({"name": "Shard", "behaviours": [{"type": "IcePiece"}]})"));
    bullet = std::move(*assets.ParseTemplate("bullet", R"({"name": "Bullet", "behaviours": [{"type": "FireBulletBase", "fields": {"_bulletSpeed": 10}}]})"));
    effect = std::move(*assets.ParseTemplate("effect", R"({"name": "Effect", "behaviours": [{"type": "ParticleSystem"}]})"));
  }

  // An ice hand at the origin beaming along +Z, with one look (id 0) leaving "Shard"s.
  IceHand& BuildIceHand(float distance) {
    reach->SetDistance(distance);
    auto& pivot = Scene().CreateObject("IcePivot");
    auto& h = Scene().CreateObject("IceHand", &pivot.GetTransform());
    h.SetActive(false);
    auto& freezer = h.AddComponent<Freezer>();
    auto& hand = h.AddComponent<IceHand>();
    hand.firePoint = engine::Handle<engine::Transform>(Scene().CreateObject("FirePoint", &h.GetTransform()).GetTransform());
    auto& look = Scene().CreateObject("Beam0", &h.GetTransform());
    auto& creator = look.AddComponent<IceCreator>();
    creator.icePiecesPrefab = {piece.get()};
    auto& lineObj = Scene().CreateObject("Line", &look.GetTransform());
    auto& line = lineObj.AddComponent<engine::LineRenderer>();
    line.SetEnabled(false);
    creator._lineRenderer = engine::Handle<engine::LineRenderer>(line);
    creator._endPoint = engine::Handle<engine::Transform>(Scene().CreateObject("End", &look.GetTransform()).GetTransform());
    freezer.iceCreators = {engine::Handle<IceCreator>(creator)};
    h.SetActive(true);
    Inject(h);  // the freezer and the hand
    return hand;
  }

  // `plainBullet`: the hand fires the fixture's plain bullet in place of the equipped fire skin's.
  FireHand& BuildFireHand(float fireRate, bool plainBullet = true) {
    auto& pivot = Scene().CreateObject("FirePivot");
    auto& h = Scene().CreateObject("FireHand", &pivot.GetTransform());
    auto& hand = h.AddComponent<FireHand>();
    hand.firePoint = engine::Handle<engine::Transform>(Scene().CreateObject("FirePoint", &h.GetTransform()).GetTransform());
    hand.baseFireRate = fireRate;
    hand._fireBulletPrefab = bullet.get();
    Inject(h);  // with the shop: the hand puts on the equipped skin's bullet
    if (plainBullet) hand._fireBulletPrefab = bullet.get();
    return hand;
  }

  // The game's audio manager over its synthesised clips, one item per kind, woken after injection;
  // the hands built afterwards play through it.
  AudioManager& Audio() {
    auto& root = Scene().CreateObject("AudioManager");
    root.SetActive(false);
    auto& manager = root.AddComponent<AudioManager>();
    for (auto [type, clip] : {std::pair{AudioType::FireShoot, "FireShoot"}, std::pair{AudioType::FrostBeam, "FrostBeam"}}) {
      auto& item = Scene().CreateObject(clip, &root.GetTransform()).AddComponent<AudioItem>();
      item.AudioType = type;
      item.AudioClip = clip;
    }
    Inject(root);
    root.SetActive(true);
    Bind(manager);
    return manager;
  }

  template <class T> T& Target(engine::Vec3 at, int layer = 0, const char* name = "Target") {
    auto& g = Scene().CreateObject(name);
    g.SetLayer(layer);
    g.GetTransform().SetPosition(at);
    g.AddComponent<engine::BoxCollider>();
    return g.AddComponent<T>();
  }

  // A bullet copy with its flying and impact effects (without the flying one a bullet stays put).
  FireBulletBase& Bullet() {
    auto& b = *bullet->Spawn(Scene()).GetComponent<FireBulletBase>();
    b._projectileEffectPrefab = effect.get();
    b._impactEffectPrefab = effect.get();
    return b;
  }

  int Count(const char* name) {
    int n = 0;
    Scene().Visit(true, [&](engine::GameObject& g) {
      if (g.Name() == name && !g.IsDestroying()) ++n;
      return true;
    });
    return n;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  void Press() { pointer.PressAt({270, 480}); }
  void Release() { pointer.Release(); }

  engine::Input& input = rt.Emplace<engine::Input>(rt);
  engine::ScriptedPointerSource& pointer = input.SetSource(std::make_unique<engine::ScriptedPointerSource>());
  PlayerInputHandler* reach = nullptr;
  std::unique_ptr<engine::Template> piece;
  std::unique_ptr<engine::Template> bullet;
  std::unique_ptr<engine::Template> effect;
};

}  // namespace coldsnap::test
