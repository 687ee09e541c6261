/*
 * Keeps screen builders in one map on a process-wide instance, filled by registration and read
 * when a screen is created by name.
 */
#include "foundation/GameConfig.h"

#include "engine/core/Object.h"

namespace GameScripts::Config {

GameConfig& GameConfig::Instance() {
  static GameConfig c;
  return c;
}

// Registering a name again replaces its earlier builder, so the last registration wins.
void GameConfig::RegisterUI(const std::string& uiName, UiBuilder builder) { _ui[uiName] = std::move(builder); }
bool GameConfig::HasUI(const std::string& uiName) const { return _ui.count(uiName) > 0; }

eng::GameObject* GameConfig::CreateUI(const std::string& uiName, eng::GameObject* parent) const {
  auto it = _ui.find(uiName);
  if (it == _ui.end()) return nullptr;
  return it->second(parent);
}

std::vector<std::string> GameConfig::uiTemplates() const {
  std::vector<std::string> v;
  for (auto& [k, _] : _ui) v.push_back(k);
  return v;
}

}  // namespace GameScripts::Config
