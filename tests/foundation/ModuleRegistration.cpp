// The registrations main makes, made once before the first test of this binary.
#include <gtest/gtest.h>

#include "foundation/Module.h"

namespace {
class ModuleRegistration : public ::testing::Environment {
 public:
  void SetUp() override { GameModules::RegisterFoundation(); }
};
const auto* const kRegistration = ::testing::AddGlobalTestEnvironment(new ModuleRegistration);
}  // namespace
