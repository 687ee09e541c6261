// Built into every unit-test binary: the registrations main makes for the engine, foundation and
// data layers (scenes, templates, screens, state-machine actions), made once before the first test.
// Game modules' tests call their own GameModules::RegisterXxx() where they need them.
#include <gtest/gtest.h>

#include "data/Module.h"
#include "engine/Module.h"
#include "foundation/Module.h"

namespace {
class ModuleRegistration : public ::testing::Environment {
 public:
  void SetUp() override {
    GameModules::RegisterEngine();
    GameModules::RegisterFoundation();
    GameModules::RegisterData();
  }
};
const auto* const kRegistration = ::testing::AddGlobalTestEnvironment(new ModuleRegistration);
}  // namespace
