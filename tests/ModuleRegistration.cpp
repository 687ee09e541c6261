// Built into every unit-test binary: the registrations main makes for the engine, foundation and
// data layers (scenes, templates, screens, state-machine actions), made once before the first test.
// Game modules' tests call their own GameModules::RegisterXxx() where they need them.
// After the last test, whatever a test left running (tweens, waits, objects) is ended while the
// process is still whole, so the leak checker sees only what was really lost.
#include <gtest/gtest.h>

#include "data/Module.h"
#include "engine/async/Task.h"
#include "engine/core/Object.h"
#include "engine/Module.h"
#include "engine/tween/Tweens.h"
#include "foundation/Module.h"

namespace {
class ModuleRegistration : public ::testing::Environment {
 public:
  void SetUp() override {
    GameModules::RegisterEngine();
    GameModules::RegisterFoundation();
    GameModules::RegisterData();
  }
  void TearDown() override {
    eng::Tweens::KillEverything();
    eng::ClearWaits();
    eng::World::Clear();
    eng::Tweens::KillEverything();
    eng::ClearWaits();
  }
};
const auto* const kRegistration = ::testing::AddGlobalTestEnvironment(new ModuleRegistration);
}  // namespace
