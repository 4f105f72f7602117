#pragma once
// The tester's options, shown in the developer overlay (F1) of the windowed game: jump levels, add
// gold, wipe the stored data, tune the camera's drag speeds, step the progress map, and open the
// service's A/B and mediation screens. The entries keep no state: each reads or writes what the
// running gameplay scene holds (through ManagerInstaller::MainContainer), or calls the service; with
// no gameplay scene (the splash) they read 0 and do nothing.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Event.hpp"

namespace engine {
class DebugOptions;
}

namespace coldsnap {

class DebugOptions {
 public:
  // The one instance, made on first use.
  static DebugOptions& Current();

  // Raised by OnPropertyChanged for a panel to refresh a field: first with the property's name,
  // then as the standard notification with an arguments object. No entry raises it (the overlay
  // reads every field afresh each frame).
  struct PropertyChangedEventArgs {
    std::string PropertyName;
  };
  engine::Event<DebugOptions&, const std::string&> PropertyChanged;
  engine::Event<DebugOptions&, const PropertyChangedEventArgs&> PropertyChangedNotification;
  void OnPropertyChanged(const std::string& propertyName);

  // The entries, in order.
  void ShowPanel();
  void DeleteUserData();
  std::int32_t GetLevelIndex() const;
  // Stored at once; the next load of the gameplay scene plays it.
  void SetLevelIndex(std::int32_t value);
  void ShowMediation();
  void AddGold();
  float GetCameraSpeedX() const;
  void SetCameraSpeedX(float value);
  float GetCameraSpeedY() const;
  void SetCameraSpeedY(float value);
  // Redraws the progress map for the map's counter and counts it on by one.
  void IncreaseLevelMapProgression();

  static constexpr std::int32_t kGoldPerAdd = 50000;

  // The entries as the overlay presents them.
  const std::shared_ptr<engine::DebugOptions>& Panel();

 private:
  DebugOptions() = default;
  std::shared_ptr<engine::DebugOptions> _panel;
};

}  // namespace coldsnap
