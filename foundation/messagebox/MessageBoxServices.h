// The seams through which the message box reaches the game data and the strategy board without
// including them (those layers sit above this one and install the hooks at start-up):
//   keepPlayerTalent       gets or adds the player's talent and keeps its level within the table's
//                          maximum (it does not raise it); false when no player data is loaded
//   appendBoardSettlement  lists the player's talent for the running board's round settlement
//                          (which raises it); false when no board is running
//   keepIntrudeRound       sets the player's IntrudeRemainRound counter to 1 when it is 0 or less
//   goldAudioName          the sound of the gold reward notice
// Cards are reached through the templates registered by name (GameConfig equipItemTemplate and
// talentItemTemplate): the box sends the card's component the message below with its arguments.
#pragma once
#include <functional>
#include <memory>
#include <string>

namespace GameScripts::GameData {
class EquipItem;
}

namespace GameScripts::UI {

// Sent as "SetupEquipCard": show the stack at its displayLevel, no toggle or drag handler, no
// observation of later changes, dragging off.
struct EquipCardSetup {
  std::shared_ptr<GameData::EquipItem> item;
  bool levelFromDisplayLevel = true;
  bool observeChanges = false;
  bool draggable = false;
};
// Sent as "SetupTalentCard": show the talent; onClick (may be empty) runs on a click of the card.
struct TalentCardSetup {
  std::string talentId;
  std::function<void()> onClick;
};
inline constexpr const char* kSetupEquipCard = "SetupEquipCard";
inline constexpr const char* kSetupTalentCard = "SetupTalentCard";

struct MessageBoxServices {
  static inline std::function<bool(const std::string& talentId)> keepPlayerTalent;
  static inline std::function<bool(const std::string& talentId)> appendBoardSettlement;
  static inline std::function<void()> keepIntrudeRound;
  static inline std::function<std::string()> goldAudioName;

  // The talent choice: keeps the player's talent and lists it for the board's settlement.
  // Never fails: a missing player or board is written to the log.
  static void ChooseTalent(const std::string& talentId);
};

}  // namespace GameScripts::UI
