// GlobalScript: the one persistent root object. Everything reaches the shared state through
// GlobalScript::Instance(): the game configuration, the loaded saved game, the other camps' games,
// the board's cell store, the new-run choices, the tutorial flags, the sound manager, the login
// channel and Initialed (start-up finished).
//
// Start-up (once, when the component wakes): a second root object stays inert (also every frame);
// then Initialed = false and Instance = this; the TapTap channel's Init is awaited (its result is not
// tested); the root object survives scene loads; on desktop builds ConfigManager.Init is awaited;
// the sound manager's Init is awaited (not the loading of the sound files); the screen is kept awake;
// Initialed = true. A fault ends the sequence with Initialed false.
//
// Seams to the data layer (foundation is built before data/ and includes none of it): data/ fills
// GlobalScript::hooks when the application starts (data/boot/GlobalScriptHooks.h; an application
// init hook, not a static constructor, since static-initialisation order across libraries is not
// fixed). The same install reads the game configuration's default army looks and quality colours
// and this object's chooseData (name, characterJson) for a new game's records.
//   hooks.configInit        ConfigManager.Init (binds the constants when "配置" holds a spreadsheet)
//   hooks.otherCamps        ConstData.Instance.otherCamps
//   hooks.newGameData       a new, unloaded GameData of an id ("player" or a camp id)
//   hooks.loadGameData      GameData.Load (reads the current save; a missing file gives defaults)
//   hooks.newTileDataManager / hooks.loadTileData   the board's cell store and its Load
//   hooks.plotCount         the player's story counter (StorageDataManager.Plot's count)
//   hooks.maxAudioCount     ConstData.Instance.maxAudioCount
//   hooks.soundNames        every sound name of the constants (content checks)
// and the character kit fills hooks.registerIconCollection / registerFirearmCollection /
// registerSpriteCollection (each throws on an id already registered).
// Until a hook is set, LoadDatas loads an empty record set and the init scene reads counter 0.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Object.h"

namespace GameScripts::GameData {
class GameData;
class TileDataManager;
}  // namespace GameScripts::GameData
namespace GameScripts::Managers {
class SoundManager;
}
namespace GameScripts::Channel {
class ChannelBase;
}
namespace GameScripts::Config {
class GameConfig;
}

namespace GameScripts {

enum class GuideSign : int { None = 0, CompoundProbFull = 1, ShootBullet = 2 };

// The jobs of a new run (no chooser sets one yet: a run stays Student).
enum class Job : int { Student = 0, Soldier = 1, BusinessMan = 2, Worker = 3, King = 4 };

// The choices of the run being created (written by the new-run choosers).
struct ChooseData {
  int diff = 0;
  Job job = Job::Student;
  std::vector<int> chooses;
  std::vector<std::string> features;
  std::string name;
  std::string characterJson;
  std::string title;
};

class GlobalScript : public eng::Component {
 public:
  struct Hooks {
    std::function<eng::Task<void>()> configInit;
    std::function<std::vector<std::string>()> otherCamps;
    std::function<std::shared_ptr<GameData::GameData>(const std::string& id)> newGameData;
    std::function<eng::Task<void>(GameData::GameData&)> loadGameData;
    std::function<std::shared_ptr<GameData::TileDataManager>()> newTileDataManager;
    std::function<eng::Task<void>(GameData::TileDataManager&)> loadTileData;
    std::function<int()> plotCount;
    std::function<int()> maxAudioCount;
    std::function<std::vector<std::string>()> soundNames;
    std::function<void(const std::string&)> registerIconCollection, registerFirearmCollection,
        registerSpriteCollection;
  };
  static Hooks hooks;

  static GlobalScript* Instance();

  ChooseData chooseData;
  Config::GameConfig* gameconfig = nullptr;
  std::shared_ptr<GameData::GameData> playerGameData;
  std::shared_ptr<GameData::TileDataManager> tileDataManager;
  std::map<std::string, std::shared_ptr<GameData::GameData>> datas;  // the other camps' games
  int guideSign = 0;                                                  // GuideSign flags
  eng::Ref<Managers::SoundManager> soundManager;
  std::unique_ptr<Channel::ChannelBase> channel;

  GlobalScript();
  ~GlobalScript() override;

  bool Initialed() const { return _initialed; }
  // True for a root object created while another one is registered.
  bool inert() const { return _inert; }
  // The start-up routine (done once it has finished or failed).
  eng::Task<void> startup;

  // Loads the current save into memory: a new board store, the player's game ("player") and one
  // unloaded game per other camp, then the board and the player loaded together. A fault (a file
  // that cannot be read) is shown to the player as a "提示" page and fails the task.
  eng::Task<void> LoadDatas();
  // Registers the character kit's sprite collections, once.
  void InitCollection();

  void Awake() override;
  void Update() override;

  // Creates the root object with its sound manager (the launch does this once, after the first
  // scene is up). Returns the root's scene object.
  static eng::GameObject* Boot();
  // Forgets the registered instance (tests).
  static void ResetForTests();

 private:
  eng::Task<void> Startup();
  eng::Task<void> LoadDatasInner();
  void HandleKeys();
  bool _initialed = false;
  bool _inert = false;
  bool _initialedCollections = false;
};

}  // namespace GameScripts
