// The board's description of one enemy unit (GameScripts::Game::Map::CharacterInfo; not the shared
// character record). Written into the enemy cell's TileData.data as JSON with its eleven fields by
// name in this order, enumerations as numbers and lastPosition as {"x": .., "y": ..}:
//   characterType, path, critProbIncrease, actCount, generalAttachAttack, armyAttachAttack,
//   generalAttachHp, armyAttachHp, armyCountIncrease, gainCount, lastPosition
// Reading is lenient: a missing field keeps its default, and a text that is not an object (or not
// JSON) gives nothing, which the board treats as an enemy without bonuses.
#pragma once
#include <optional>
#include <string>

#include "engine/core/Math.h"

namespace GameScripts::Game::Map {

enum class CharacterType : int { EditorCharacter = 0, SkeletalCharacter = 1 };

struct CharacterInfo {
  CharacterType characterType = CharacterType::EditorCharacter;
  std::string path;
  int critProbIncrease = 0;
  int actCount = 0;
  int generalAttachAttack = 0;
  int armyAttachAttack = 0;
  int generalAttachHp = 0;
  int armyAttachHp = 0;
  int armyCountIncrease = 0;
  int gainCount = 0;
  eng::Vec2Int lastPosition{0, 0};

  CharacterInfo() = default;
  CharacterInfo(CharacterType characterType, std::string path, int critProbIncrease, int actCount,
                int generalAttachAttack, int armyAttachAttack, int generalAttachHp, int armyAttachHp,
                int armyCountIncrease, int gainCount, eng::Vec2Int lastPosition)
      : characterType(characterType),
        path(std::move(path)),
        critProbIncrease(critProbIncrease),
        actCount(actCount),
        generalAttachAttack(generalAttachAttack),
        armyAttachAttack(armyAttachAttack),
        generalAttachHp(generalAttachHp),
        armyAttachHp(armyAttachHp),
        armyCountIncrease(armyCountIncrease),
        gainCount(gainCount),
        lastPosition(lastPosition) {}

  std::string ToJson() const;
  static std::optional<CharacterInfo> FromJson(const std::string& text);
  bool operator==(const CharacterInfo&) const = default;
};

}  // namespace GameScripts::Game::Map
