#pragma once
// The local service's own test screens, as windows of the developer overlay (F1): the A/B test
// panel lists every test and the group this run answers, the mediation screen shows the simulated
// advertisement state. Both start closed; Analytics::ShowABTestPanel and
// AdManager::ShowMediationDebugger open them. Without an overlay (headless) they only change state.
#include <memory>

namespace engine {
class DebugOptions;
}

namespace Halvex {

class ServiceScreens {
 public:
  static ServiceScreens& Instance();
  const std::shared_ptr<engine::DebugOptions>& ABTestPanel() const { return abTests_; }
  const std::shared_ptr<engine::DebugOptions>& MediationScreen() const { return mediation_; }

 private:
  ServiceScreens();
  std::shared_ptr<engine::DebugOptions> abTests_, mediation_;
};

}  // namespace Halvex
