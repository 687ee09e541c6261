// Fills the root object's seams to the data layer (see foundation/GlobalScript.h): the configuration
// loader, the other camps and the sound limit of the constants, and the saved games and the board
// store that LoadDatas creates and loads. It also installs, once at start-up, what the data layer
// takes from the game configuration: the configuration asset, the quality colours and the inputs of
// a new game's records (the default army looks and the new run's name and look).
#include "data/boot/GlobalScriptHooks.h"

#include "data/ConstData.h"
#include "data/config/ConfigManager.h"
#include "data/config/TableAsset.h"
#include "data/managers/GameData.h"
#include "data/managers/NewGameInputs.h"
#include "data/managers/TileDataManager.h"
#include "engine/core/App.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "foundation/GameConfig.h"
#include "foundation/GlobalScript.h"

namespace {
using namespace GameScripts;
using namespace GameScripts::GameData;

eng::Task<void> ConfigInit() { co_await ConfigManager::Init(); }

// The text of a default army look; empty (and a warning) when the file cannot be read.
std::string LookText(const std::string& rel) {
  auto text = eng::Assets::ReadText(rel);
  if (!text) {
    eng::Log::Warn("default army look missing: " + rel);
    return {};
  }
  while (!text->empty() && (text->back() == '\n' || text->back() == '\r' || text->back() == ' ')) text->pop_back();
  return *text;
}

NewGameInputs CurrentNewGameInputs() {
  NewGameInputs in;
  auto& config = Config::GameConfig::Instance();
  for (auto& rel : config.defaultArmies) in.defaultArmies.push_back(LookText(rel));
  if (auto* g = GlobalScript::Instance()) {
    in.playerName = g->chooseData.name;
    in.playerLook = g->chooseData.characterJson;
  }
  return in;
}

}  // namespace

namespace GameScripts::Boot {

void InstallDataHooks() {
  using namespace GameScripts::GameData;
  // The configuration asset of the data folder, before anything reads a table or the constants.
  TableAsset::SetInstance(TableAsset::Load());
  ConstData::SetPhaseColors(Config::GameConfig::Instance().phaseColors);
  NewGameInputs::SetProvider(CurrentNewGameInputs);
  {
    auto& h = GlobalScript::hooks;
    h.configInit = [] { return ConfigInit(); };
    h.otherCamps = [] { return ConstData::Instance().otherCamps; };
    h.maxAudioCount = [] { return ConstData::Instance().maxAudioCount; };
    h.newGameData = [](const std::string& id) { return std::make_shared<GameScripts::GameData::GameData>(id); };
    h.loadGameData = [](GameScripts::GameData::GameData& g) { return g.Load(); };
    h.newTileDataManager = [] { return std::make_shared<TileDataManager>(); };
    h.loadTileData = [](TileDataManager& t) { return t.Load(); };
    h.plotCount = []() -> int {
      auto* g = GlobalScript::Instance();
      if (!g || !g->playerGameData || !g->playerGameData->storageDataManager) return 0;
      auto* plot = g->playerGameData->storageDataManager->Plot();
      return plot ? plot->value() : 0;
    };
  }
}
}  // namespace GameScripts::Boot

namespace GameScripts::Boot {
// Installed when the application starts (after every module registered), never from a static
// constructor: GlobalScript::hooks lives in another library.
void RegisterDataHooks() { eng::App::OnInit(InstallDataHooks); }
}  // namespace GameScripts::Boot
