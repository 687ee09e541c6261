// NewGameInputs: what the default records of a new game take from outside the data layer: the four
// default army looks of the game configuration (GameConfig.defaultArmies, look JSON texts) and the
// name and look JSON chosen for the new run (the root object's new-run choices). The root object
// installs a provider once at start-up; the defaults read it when a new game's records are made.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace GameScripts::GameData {

struct NewGameInputs {
  std::vector<std::string> defaultArmies;
  std::string playerName;
  std::string playerLook;

  static void SetProvider(std::function<NewGameInputs()> provider);
  // The provider's answer; without a provider, empty inputs (and one warning in the log).
  static NewGameInputs Get();
};

}  // namespace GameScripts::GameData
