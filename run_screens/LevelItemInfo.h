// The two descriptions of a level encounter before its battle:
//   LevelItemInfo       what the battle preparation "LevelUI" shows and plays (its one argument)
//   LevelCharacterInfo  one side's lineup for the lineup board and the level battle
// Both are values; the character records inside are shared objects.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/records/ArmyCharacterInfo.h"
#include "data/records/LeaderCharactereInfo.h"

namespace eng {
struct Sprite;
}

namespace GameScripts::UI {

using Components::ArmyCharacterInfo;
using Components::GeneralCharacterInfo;
using Components::LeaderCharactereInfo;
using Components::PlayerCharacterInfo;

struct LevelItemInfo {
  std::string id;
  std::string name;
  std::string intro;
  std::shared_ptr<eng::Sprite> icon;  // none from hot spots and the board
  bool enemyRandom = true;
  std::shared_ptr<LeaderCharactereInfo> enemyPlayer;
  std::vector<std::shared_ptr<ArmyCharacterInfo>> enemyArmyCharacterInfos;
  std::vector<std::shared_ptr<GeneralCharacterInfo>> enemyGeneralCharacterInfos;
  std::optional<std::vector<int>> constIndexes;

  LevelItemInfo() = default;
  LevelItemInfo(std::string id, std::string name, std::string intro, std::shared_ptr<eng::Sprite> icon,
                bool enemyRandom, std::shared_ptr<LeaderCharactereInfo> enemyPlayer,
                std::vector<std::shared_ptr<ArmyCharacterInfo>> armies,
                std::vector<std::shared_ptr<GeneralCharacterInfo>> generals,
                std::optional<std::vector<int>> constIndexes)
      : id(std::move(id)),
        name(std::move(name)),
        intro(std::move(intro)),
        icon(std::move(icon)),
        enemyRandom(enemyRandom),
        enemyPlayer(std::move(enemyPlayer)),
        enemyArmyCharacterInfos(std::move(armies)),
        enemyGeneralCharacterInfos(std::move(generals)),
        constIndexes(std::move(constIndexes)) {}
};

struct LevelCharacterInfo {
  std::shared_ptr<LeaderCharactereInfo> playerCharacterInfo;  // may be absent: lane 2 gets no card
  std::vector<std::shared_ptr<GeneralCharacterInfo>> generalCharacterInfos;
  std::vector<std::shared_ptr<ArmyCharacterInfo>> armyCharacterInfos;
  std::optional<std::vector<int>> constIndexes;  // left absent by every producer
};

}  // namespace GameScripts::UI
