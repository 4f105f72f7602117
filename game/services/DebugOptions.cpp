/*
 * Backs the overlay's entries with calls into the running game. Panel builds the list of entries
 * once, and each entry calls a method here. Those methods look their target up through Find on
 * every call, or go straight to the ad and analytics services, so nothing from a gameplay scene is
 * held between calls.
 */
#include "game/services/DebugOptions.hpp"

#include "engine/debug/DebugOptions.hpp"
#include "engine/di/Container.hpp"
#include "engine/scene/Scene.hpp"
#include "game/core/ManagerInstaller.hpp"
#include "game/core/UserDataManager.hpp"
#include "game/levels/LevelManager.hpp"
#include "game/player/PlayerCameraHandler.hpp"
#include "game/services/AdManager.hpp"
#include "game/services/Analytics.hpp"
#include "game/ui/map/MapProgressionHandler.hpp"
#include "game/ui/map/MapProgressionHandler_B.hpp"

namespace coldsnap {

namespace {
// Gives null both when there is no main container and when the container resolves no T, so each
// caller tests a single pointer. Do not cache the result: the next scene may hold a different
// object.
template <class T> T* Find() {
  engine::Container* c = ManagerInstaller::MainContainer();
  return c ? c->Resolve<T>() : nullptr;
}
}  // namespace

// The function-local static is built on the first call and lives until the program ends, which
// keeps the `this` captured by the panel's entries valid.
DebugOptions& DebugOptions::Current() {
  static DebugOptions current;
  return current;
}

void DebugOptions::OnPropertyChanged(const std::string& propertyName) {
  PropertyChanged.Invoke(*this, propertyName);
  PropertyChangedNotification.Invoke(*this, PropertyChangedEventArgs{propertyName});
}

void DebugOptions::ShowPanel() { Halvex::Analytics::ShowABTestPanel(); }

void DebugOptions::DeleteUserData() {
  if (UserDataManager* user = Find<UserDataManager>()) user->DeleteUserData();
}

// A 0 can mean the first index or no level manager, so it does not show that a level is loaded.
std::int32_t DebugOptions::GetLevelIndex() const {
  LevelManager* levels = Find<LevelManager>();
  return levels ? levels->LevelIndex() : 0;
}

void DebugOptions::SetLevelIndex(std::int32_t value) {
  if (LevelManager* levels = Find<LevelManager>()) levels->SetLevelIndex(value);
}

void DebugOptions::ShowMediation() { Halvex::AdManager::Instance().ShowMediationDebugger(); }

void DebugOptions::AddGold() {
  if (UserDataManager* user = Find<UserDataManager>()) user->AddGold(kGoldPerAdd);
}

float DebugOptions::GetCameraSpeedX() const {
  PlayerCameraHandler* camera = Find<PlayerCameraHandler>();
  return camera ? camera->GetSpeedX() : 0.0f;
}

void DebugOptions::SetCameraSpeedX(float value) {
  if (PlayerCameraHandler* camera = Find<PlayerCameraHandler>()) camera->SetSpeedX(value);
}

float DebugOptions::GetCameraSpeedY() const {
  PlayerCameraHandler* camera = Find<PlayerCameraHandler>();
  return camera ? camera->GetSpeedY() : 0.0f;
}

void DebugOptions::SetCameraSpeedY(float value) {
  if (PlayerCameraHandler* camera = Find<PlayerCameraHandler>()) camera->SetSpeedY(value);
}

void DebugOptions::IncreaseLevelMapProgression() {
  MapProgressionHandler* map = Find<MapProgressionHandler>();
  if (!map) return;
  // Read before SimulateLevel, which counts the index on. With index 3 the map is drawn for 3 and
  // moves on to 4, and the road map is then initialized with 3 as well; reading it afterwards
  // would put the road one step ahead.
  const std::int32_t shown = map->index;
  map->SimulateLevel();
  // The road map steps with it, so the step shows whichever display the menu carries.
  if (engine::Container* c = ManagerInstaller::MainContainer())
    if (engine::Scene* scene = c->GetScene())
      if (auto* road = scene->FindFirstExact<MapProgressionHandler_B>(true)) road->Initialize(shown);
}

// Later calls return the same object, so the entries are added only once and a holder of the
// pointer keeps seeing the live panel.
const std::shared_ptr<engine::DebugOptions>& DebugOptions::Panel() {
  if (_panel) return _panel;
  _panel = std::make_shared<engine::DebugOptions>("Debug options");
  // Values pass through getter and setter pairs, so the panel stores no copy of them. The two
  // camera speeds are bounded from 0 to 400; the level index is given no bounds here.
  _panel->AddAction("ShowPanel", [this] { ShowPanel(); })
      .AddAction("DeleteUserData", [this] { DeleteUserData(); })
      .AddInt("LevelIndex", [this] { return GetLevelIndex(); }, [this](int v) { SetLevelIndex(v); })
      .AddAction("ShowMediation", [this] { ShowMediation(); })
      .AddAction("AddGold", [this] { AddGold(); })
      .AddFloat("CameraSpeedX", [this] { return GetCameraSpeedX(); }, [this](float v) { SetCameraSpeedX(v); }, 0, 400)
      .AddFloat("CameraSpeedY", [this] { return GetCameraSpeedY(); }, [this](float v) { SetCameraSpeedY(v); }, 0, 400)
      .AddAction("IncreaseLevelMapProgression", [this] { IncreaseLevelMapProgression(); });
  return _panel;
}

}  // namespace coldsnap
