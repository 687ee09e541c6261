// TileObject: the scene piece of one occupied board cell, made from the piece template
// "gameTileObject" under the board's objectRoot.
//
// A piece shows what its kind is: the icon whose sprite index is the kind's number (every kind but
// enemy and building), the building sprite named by the cell's data (the board uses 7), or, for an
// enemy, its look under `itemRoot` with the label "Lv.{gainCount}". `tileObjectData.position` is
// the cell it stands on. The state says what the board loop may do with it: the player's piece
// moves only while Idle; it is Move while sliding and Think until the step is resolved.
//
// StaticDatas: per kind, how many pieces a new board receives (the constants
// tilemap_刷新个数_<kind>, read once on first use; entry 0 holds 0) and an (empty) action.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "data/records/TileData.h"
#include "engine/core/Object.h"

namespace eng {
struct Sprite;
class SpriteRenderer;
class TextMesh;
}  // namespace eng

namespace GameScripts::UI {
class AlterSpriteRenderer;
}
namespace GameScripts::Game::Character {
class BaseCharacter;
}

namespace GameScripts::Game::Map {

struct CharacterInfo;

struct TileObjectData {
  eng::Vec2Int position{0, 0};
};

// The kind's enumeration name ("财宝大"...), also the piece's object name.
std::string TileObjectTypeName(TileObjectType type);

class TileObject : public eng::Component {
 public:
  enum class State : int { Idle = 0, Think = 1, Move = 2 };
  struct StaticData {
    int count = 0;
    std::function<void()> action;
  };
  static const std::vector<StaticData>& StaticDatas();
  // Reads the placement counts again (tests that change the constants).
  static void ReloadStaticDatas();
  // width * height kinds: the placement counts in kind order, the rest None, then shuffled.
  static std::vector<TileObjectType> RandomTileObjects(int width, int height);

  eng::Ref<eng::GameObject> itemRoot;
  eng::Ref<UI::AlterSpriteRenderer> alterIcon;
  eng::Ref<UI::AlterSpriteRenderer> alterBuilding;
  // The enemy look: a renderer under itemRoot and its level label; the three looks to choose from.
  eng::Ref<eng::SpriteRenderer> lookRenderer;
  eng::Ref<eng::TextMesh> lookText;
  std::vector<std::shared_ptr<eng::Sprite>> enemyLooks;
  // The unit look templates an enemy's look is made from; without them (tests) the figure above
  // stands in.
  std::string layeredTemplate = "layeredCharacter", skeletalTemplate = "skeletalCharacter";
  eng::Ref<Game::Character::BaseCharacter> _character;
  TileObjectData tileObjectData;
  State state = State::Idle;

  TileObjectType tileObjectType() const { return _tileObjectType; }
  void Setup(TileObjectType type, eng::Vec2Int cell, const std::string& data);
  void ChangeState(State s);
  void Refresh(int gainCount);
  void Hide(bool hide);
  bool hidden() const { return _hidden; }
  bool hasLook() const { return _hasLook; }

  void LateUpdate() override;

 private:
  void DressLook(const CharacterInfo& info);
  TileObjectType _tileObjectType = TileObjectType::None;
  bool _hidden = false;
  bool _hasLook = false;
  int _sortOrder = -1;
};

}  // namespace GameScripts::Game::Map
