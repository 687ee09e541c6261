// GameConfig: the game configuration, a registry of the templates the game creates by name.
//
// Screens are registered by their screen name (which is their class name) with a builder, so the
// screen manager creates them without including them:
//   GameConfig::Instance().RegisterUI("SettingUI", BuildSettingUI);  // from the module's Register()
// The other template fields name templates of the engine's registry (eng::Templates); the modules
// that own them register builders under those names.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace eng {
class GameObject;
}

namespace GameScripts::Config {

struct SpriteCollectionData {
  std::string iconCollection;
  std::string firearmCollection;  // may be empty
  std::string spriteCollection;
};

class GameConfig {
 public:
  using UiBuilder = std::function<eng::GameObject*(eng::GameObject* parent)>;
  static GameConfig& Instance();

  // ---- screen templates (uiTemplates)
  void RegisterUI(const std::string& uiName, UiBuilder builder);
  bool HasUI(const std::string& uiName) const;
  // Builds the screen's template under `parent`; null when no template has that name.
  eng::GameObject* CreateUI(const std::string& uiName, eng::GameObject* parent) const;
  std::vector<std::string> uiTemplates() const;

  // ---- other templates, by engine template name
  std::vector<std::string> gameMapTemplates;
  std::vector<std::string> releaseObjTemplates;
  std::string hitEffect = "hitEffect", dashLight = "dashLight", dashHit = "dashHit", crit = "crit",
              heal = "heal", posion = "posion";
  std::string hitText = "hitText", flutterText = "flutterText";
  std::string assetItemTemplate = "assetItemTemplate", equipItemTemplate = "equipItemTemplate",
              talentItemTemplate = "talentItemTemplate";
  // The story chapters (data-folder files of their page texts) and the camp chapter's preset look of
  // the leading character (a look JSON file).
  std::string sanguoPlotConfig = "story/chapters/sanguo_plot.json", tarvinPlotConfig = "story/chapters/tarvin_plot.json";
  std::string tarvinPlayerInitJson = "looks/tarvin_player.json";
  // The looks of the four default army squads of a new game: data-folder paths of look JSON texts.
  std::vector<std::string> defaultArmies = {"looks/default_army_spear.json", "looks/default_army_sword.json",
                                            "looks/default_army_bow.json", "looks/default_army_axe.json"};
  std::string tipBox = "tipBox";
  // Colours by equipment quality 0..4: 普通 white, 优秀 green, 卓越 blue, 史诗 purple, 神话 gold.
  std::vector<eng::Color> phaseColors = {eng::Color::Rgb(0xE8, 0xE4, 0xDA), eng::Color::Rgb(0x5C, 0xC2, 0x4E),
                                         eng::Color::Rgb(0x3D, 0x8B, 0xE6), eng::Color::Rgb(0xB0, 0x5C, 0xE8),
                                         eng::Color::Rgb(0xF5, 0x9A, 0x23)};
  std::string gameTileObject = "gameTileObject";
  std::string layeredArmyTemplate = "layeredArmyTemplate", skeletalArmyTemplate = "skeletalArmyTemplate";
  std::string atmosphereMember = "atmosphereMember", atmosphereMover = "atmosphereMover";
  // The hot spots' materials: the outline of an occupied spot and the plain sprite material.
  std::string outlineMaterial = "Outline", defaultSpriteMaterial = "Default";
  std::string generalTemplate = "generalTemplate", armyTemplate = "armyTemplate", playerTemplate = "playerTemplate";
  // The character kit's sprite collections, registered once by GlobalScript::InitCollection.
  std::vector<SpriteCollectionData> spriteCollectionDatas = {{"Human", "Human", "Human"}};

 private:
  std::map<std::string, UiBuilder> _ui;
};

}  // namespace GameScripts::Config
