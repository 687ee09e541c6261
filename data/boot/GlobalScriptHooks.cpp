// Fills the root object's seams to the data layer (see foundation/GlobalScript.h): the configuration
// loader, the other camps and the sound limit of the constants, and the saved games and the board
// store that LoadDatas creates and loads.
#include "data/ConstData.h"
#include "engine/core/App.h"
#include "data/config/ConfigManager.h"
#include "data/managers/GameData.h"
#include "data/managers/TileDataManager.h"
#include "foundation/GlobalScript.h"

namespace {
using namespace GameScripts;
using namespace GameScripts::GameData;

eng::Task<void> ConfigInit() { co_await ConfigManager::Init(); }

// Installed when the application starts, not from a static constructor: GlobalScript::hooks lives in
// another library, and its own construction could run after ours and wipe what we set.
void Install() {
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
eng::AppInitHook install(Install);
}  // namespace
