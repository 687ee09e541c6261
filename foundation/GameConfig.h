// GameConfig: the game configuration, a registry of the templates the game creates by name.
//
// Screens are registered by their screen name (which is their class name) with a builder, so the
// screen manager creates them without including them:
//   static GameScripts::Config::UIRegistrar reg("SettingUI", [](eng::GameObject* parent) { ... });
// The other template fields name templates of the engine's registry (eng::Templates); the modules
// that own them register builders under those names.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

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
  std::string tipBox = "tipBox";
  std::string gameTileObject = "gameTileObject";
  std::string layeredArmyTemplate = "layeredArmyTemplate", skeletalArmyTemplate = "skeletalArmyTemplate";
  std::string atmosphereMember = "atmosphereMember", atmosphereMover = "atmosphereMover";
  std::string generalTemplate = "generalTemplate", armyTemplate = "armyTemplate", playerTemplate = "playerTemplate";
  // The character kit's sprite collections, registered once by GlobalScript::InitCollection.
  std::vector<SpriteCollectionData> spriteCollectionDatas;

 private:
  std::map<std::string, UiBuilder> _ui;
};

struct UIRegistrar {
  UIRegistrar(const std::string& uiName, GameConfig::UiBuilder b) {
    GameConfig::Instance().RegisterUI(uiName, std::move(b));
  }
};

}  // namespace GameScripts::Config
