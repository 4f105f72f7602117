#pragma once
// The local service's own test screens, as windows of the developer overlay (F1): the A/B test
// panel lists every test and the group this run answers, the mediation screen shows the simulated
// advertisement state. Both start closed; Analytics::ShowABTestPanel and
// AdManager::ShowMediationDebugger open them. Without an overlay (headless) they only change state.
// One instance per run, owned by the run's project container (RunServices). Main thread only.
#include <memory>

#include "engine/core/LiveInstance.hpp"

namespace engine {
class DebugOptions;
}

namespace Halvex {

class ServiceScreens : public engine::LiveInstance<ServiceScreens> {
 public:
  ServiceScreens();
  // The run's screens; outside any run detached ones that no overlay shows.
  static ServiceScreens& Instance();
  const std::shared_ptr<engine::DebugOptions>& ABTestPanel() const { return abTests_; }
  const std::shared_ptr<engine::DebugOptions>& MediationScreen() const { return mediation_; }

 private:
  explicit ServiceScreens(Detached);
  void Build();
  std::shared_ptr<engine::DebugOptions> abTests_, mediation_;
};

}  // namespace Halvex
