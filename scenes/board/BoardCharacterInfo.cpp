/*
 * Turns one enemy's description into the JSON text kept in its cell record and back again, falling
 * back to field defaults where the input is damaged.
 */
#include "scenes/board/BoardCharacterInfo.h"

#include <nlohmann/json.hpp>

namespace GameScripts::Game::Map {

std::string CharacterInfo::ToJson() const {
  // ordered_json keeps insertion order, so the order of these assignments is the field order of
  // the saved text.
  nlohmann::ordered_json j;
  j["characterType"] = (int)characterType;
  j["path"] = path;
  j["critProbIncrease"] = critProbIncrease;
  j["actCount"] = actCount;
  j["generalAttachAttack"] = generalAttachAttack;
  j["armyAttachAttack"] = armyAttachAttack;
  j["generalAttachHp"] = generalAttachHp;
  j["armyAttachHp"] = armyAttachHp;
  j["armyCountIncrease"] = armyCountIncrease;
  j["gainCount"] = gainCount;
  j["lastPosition"] = {{"x", lastPosition.x}, {"y", lastPosition.y}};
  return j.dump();
}

std::optional<CharacterInfo> CharacterInfo::FromJson(const std::string& text) {
  // With exceptions switched off, broken text yields a discarded value, which the next check turns
  // into an empty result.
  auto j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return std::nullopt;
  CharacterInfo c;
  // Leaves the default in place when the key is absent or not a number; a fraction is cut, so 2.7
  // is read as 2.
  auto num = [&](const char* k, int& out) {
    auto it = j.find(k);
    if (it != j.end() && it->is_number()) out = it->get<int>();
  };
  int type = 0;
  num("characterType", type);
  // Just 1 selects the skeletal kind; 0, a missing key or a number outside the enumeration, such
  // as 5, gives the editor kind.
  c.characterType = type == 1 ? CharacterType::SkeletalCharacter : CharacterType::EditorCharacter;
  if (auto it = j.find("path"); it != j.end() && it->is_string()) c.path = it->get<std::string>();
  num("critProbIncrease", c.critProbIncrease);
  num("actCount", c.actCount);
  num("generalAttachAttack", c.generalAttachAttack);
  num("armyAttachAttack", c.armyAttachAttack);
  num("generalAttachHp", c.generalAttachHp);
  num("armyAttachHp", c.armyAttachHp);
  num("armyCountIncrease", c.armyCountIncrease);
  num("gainCount", c.gainCount);
  if (auto it = j.find("lastPosition"); it != j.end() && it->is_object()) {
    if (auto x = it->find("x"); x != it->end() && x->is_number()) c.lastPosition.x = x->get<int>();
    if (auto y = it->find("y"); y != it->end() && y->is_number()) c.lastPosition.y = y->get<int>();
  }
  return c;
}

}  // namespace GameScripts::Game::Map
