/*
 * Keeps one provider function for the whole process and asks it afresh on each Get.
 */
#include "data/managers/NewGameInputs.h"

#include "engine/core/Log.h"

namespace GameScripts::GameData {

namespace {
// A static inside the function is built on first use, so start-up code in another source file can
// call SetProvider early.
std::function<NewGameInputs()>& Provider() {
  static std::function<NewGameInputs()> p;
  return p;
}
}  // namespace

void NewGameInputs::SetProvider(std::function<NewGameInputs()> provider) { Provider() = std::move(provider); }

NewGameInputs NewGameInputs::Get() {
  if (Provider()) return Provider()();
  static bool warned = false;
  if (!warned) {
    warned = true;
    eng::Log::Warn("NewGameInputs: no provider set; new-game looks are empty");
  }
  return {};
}

}  // namespace GameScripts::GameData
