// PlayerData: the leading character's title and record (stored as {"title", "playerCharacterInfo"}).
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "data/records/LeaderCharactereInfo.h"
#include "data/records/RecordCodec.h"

namespace GameScripts::GameData {

class PlayerData {
 public:
  PlayerData() = default;
  // Keeps both and gives the record the callback.
  PlayerData(std::string title, std::shared_ptr<UI::Components::PlayerCharacterInfo> info,
             std::function<void()> save);
  // The leading character of a new game (name and look: NewGameInputs), saving through `save`.
  static PlayerData Create(std::function<void()> save = {});

  std::string title;
  std::shared_ptr<UI::Components::PlayerCharacterInfo> playerCharacterInfo;

  template <class V>
  void Describe(V& v) {
    v.Field("title", title);
    v.Field("playerCharacterInfo", playerCharacterInfo);
  }
};

}  // namespace GameScripts::GameData

// The save codec of the records above, compiled once in PlayerData.cpp.
GS_RECORD_CODEC(GameScripts::GameData::PlayerData)
