// The strategy board's registrations: the scene with its piece template and the message box's seam
// to the running board's round record. (The board's talent card is registered with the talent book.)
#include "data/managers/TalentDataManager.h"
#include "engine/core/Log.h"
#include "foundation/messagebox/MessageBoxServices.h"
#include "scenes/board/BoardAccess.h"
#include "scenes/board/GameTilemap.h"
#include "scenes/board/TileScene.h"

namespace GameScripts::Game::Map {

void RegisterBoard() {
  Scene::RegisterTileScene();
  UI::MessageBoxServices::appendBoardSettlement = [](const std::string& talentId) {
    auto* board = GameTilemap::instance;
    auto* talents = board::Talents();
    if (!board || !board->liquidateData || !talents) return false;
    auto t = talents->GetTalent(talentId);
    if (!t) return false;
    board->liquidateData->upgradedTalents->push_back(t);
    return true;
  };
}

}  // namespace GameScripts::Game::Map
