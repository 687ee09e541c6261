// GameTilemap: the strategy board of the scene "TileScene" (one per scene, reached through
// `instance`). It keeps a saved record (TileData, in the root object's TileDataManager, saved as
// "TileMap/_tileDatas") for every cell and a scene piece (TileObject) for every occupied cell.
//
// Files: GameTilemap.cpp the grid (generation, rebuild, moving pieces and records together, the
// searches, the fog of war); GameTilemapLoop.cpp the round (task screen, tips, the player's moves,
// the random event, the enemies' steps, the round's end, meeting a battle); GameTilemapAffect.cpp
// what a piece does to whoever steps on it.
//
// Coordinates: cells (x, y) of the isometric tile map; the border (x or y 0 or size-1) is water and
// never holds a piece. A step Up is x+1, Left y+1, Down x-1, Right y-1 (W, A, S, D).
//
// The round's settlement record lives in memory across the board loads of one round (a battle
// leaves the board and comes back), keyed by save and round; a new record starts when a new round
// begins or another save is played.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/records/TileData.h"
#include "engine/async/Task.h"
#include "engine/core/Object.h"
#include "foundation/RewardLedger.h"
#include "foundation/ui/UIBase.h"
#include "run_screens/LiquidateData.h"
#include "scenes/board/BoardCharacterInfo.h"
#include "scenes/board/TileObject.h"

namespace eng {
class Tilemap;
struct Tile;
struct Vec3Int;
class TextMesh;
namespace ui {
class Text;
}
}  // namespace eng

namespace GameScripts::GameData {
class TileDataManager;
class GameData;
class EquipItem;
}  // namespace GameScripts::GameData

namespace GameScripts::UI {
class Reminder;
struct ContentInfo;
}  // namespace GameScripts::UI

namespace GameScripts::Game::Map {

class DirButton;

class GameTilemap : public eng::Component {
 public:
  enum class Direction : int { Up = 0, Left = 1, Down = 2, Right = 3 };
  using Cell = eng::Vec2Int;
  using EquipPtr = std::shared_ptr<GameData::EquipItem>;

  static GameTilemap* instance;

  // ---- set in the scene
  eng::Ref<eng::Tilemap> tilemap;
  int width = 18, height = 18;
  eng::Ref<eng::GameObject> objectRoot, textCoorRoot, cam;
  std::vector<std::shared_ptr<eng::Tile>> groud;  // the last two are obstacles
  std::shared_ptr<eng::Tile> water;
  std::vector<std::string> enemyJsons;
  std::vector<eng::Ref<DirButton>> dirBtns;
  eng::Ref<eng::ui::Text> textRestActCount;
  eng::Ref<eng::GameObject> enemyMoveSign;
  eng::Ref<UI::Reminder> reminder;
  eng::Ref<eng::GameObject> mask;
  std::vector<std::string> roundTips = {"键盘WASD或者鼠标操作移动", "先尽快提升自身战力，然后再寻机主动消灭敌军单位",
                                        "地图上的敌军也在搜集资源，得到更多资源的敌军单位会更强",
                                        "尽可能的去攻击敌人落单部队，用游击战来阻绝敌军后勤供给",
                                        "敌人越来越凶残，已经开始屠杀平民，必须尽快开始战斗！"};
  int playerMaskRadius = 2;
  std::vector<eng::Vec2> maskViewScales = {{1.2f, 1.2f}, {1.68f, 1.68f}, {2.16f, 2.16f}, {2.64f, 2.64f}};
  std::vector<Cell> validMoveOffsets = {{0, -1}, {0, 1}, {1, 0}, {-1, 0}};
  // Whether the controller starts the round itself when it wakes (the scene) or leaves it to the
  // caller (tests drive the grid alone).
  bool autoStart = true;

  // ---- state
  std::map<Cell, eng::Ref<TileObject>> tileObjects;
  eng::Ref<TileObject> _player, _building;
  std::vector<eng::Ref<TileObject>> _enemies;
  std::map<Cell, eng::Ref<TileObject>> currentMovers;
  std::shared_ptr<UI::LiquidateData> liquidateData;

  // ---- seams (tests install their own; the defaults use the current scene)
  static std::function<void(const UI::ContentInfo&)> showPage;
  static std::function<UI::UIBase*(const std::string&, const UI::UIArgs&)> loadUI;

  // The board's cell store (the root object's; tests may set their own).
  std::shared_ptr<GameData::TileDataManager> tiles;
  GameData::TileDataManager* Tiles() const { return tiles.get(); }

  // ---- grid (GameTilemap.cpp)
  void InitAllTiles();
  void RandomAllTiles();
  void SetupMap();
  void Clear();
  bool CanMove(Cell target) const;
  bool IsObstacle(const GameScripts::Game::Map::TileData& data) const;
  eng::Vec3Int GetLayerPosition(Cell cell) const;
  eng::Vec3 GetPosition(Cell cell) const;
  void SetPos(Cell cell, TileObject* piece);
  void LocateTo(Cell from, Cell to);
  std::vector<Cell> GetValidRoundPositions(Cell center, int count, bool onlyEmpty) const;
  TileObject* AddTileObject(Cell cell, TileObjectType type);
  void AddEnemy(Cell center);
  void SetupEnemy(GameScripts::Game::Map::TileData& record, TileObject* piece, Cell cell);
  void RandomEnemiesPosition(Cell center, const std::vector<eng::Ref<TileObject>>& pieces);
  Cell RandomPosFaraway(Cell cell, int radius) const;
  std::vector<Cell> GetValidMovePositions(Cell cell, int count) const;
  void RefreshObjectsView();
  void RefreshNearPlayerObjectsView();
  void SaveTiles() const;
  TileObject* PieceAt(Cell cell) const;
  bool IsEnemy(const TileObject* piece) const;
  // The extra sight of "超级鹰眼", clamped to the mask's scales.
  int ExtraSight() const;

  // ---- the round (GameTilemapLoop.cpp)
  bool CanMove() const;
  void Dir(Direction direction);
  static Cell Step(Cell from, Direction direction);
  // Slides the piece to the cell and resolves what stands there; `onFinished` runs (and the task
  // completes with true) when the step is fully resolved. A step that meets a battle never ends.
  eng::Task<bool> MoveTo(TileObject* mover, Cell cell, std::function<void()> onFinished = {});
  void OnEnemyEnter(const std::string& id, const CharacterInfo& characterInfo);
  void OnTaskUIClosed();
  void OnAllTipsFinished();
  void StartGame();
  void OnRestMoveCountChanged(int count);
  void OnRandomEventFinished();
  void OnEnemyStartMove();
  void OnEnemiesMoveComplete();
  void EnemiesRandomMove();
  void OnActionOvered();
  bool LevelUIOpen() const;
  bool EnemyOnPlayerCell() const;

  // ---- tile effects (GameTilemapAffect.cpp)
  void TileObjectAffect(TileObjectType type, TileObject* mover, std::function<void()> onComplete);
  void 铁匠铺逻辑(int count, std::function<void()> onComplete);
  static std::vector<EquipPtr> AddRandomEquips(int count, int level);
  static void RandomAddEquips(int count, int level, const std::string& content, std::function<void()> onComplete);
  // ⌊affectValue[level] · a · 0.01⌋ when the player owns the talent at level 1 or more.
  static std::optional<int> TalentBonus(const std::string& talentId, int amount);

  // The round record for the current save and round (kept across board loads of one round).
  static std::shared_ptr<UI::LiquidateData> RoundRecord(bool startNew);
  static void ForgetRoundRecord();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void PlacePiece(Cell cell, int z, GameScripts::Game::Map::TileData& record);
  eng::Vec3 GetPositionOn(eng::Vec3Int cell) const;
  TileObject* CreatePiece(TileObjectType type, eng::Vec3 localPos);
  void Arrive(TileObject* mover, Cell cell, TileObject* target, std::shared_ptr<eng::CompletionSource<bool>> done,
              std::function<void()> onFinished);
  void FinishStep(TileObject* mover, Cell cell, const std::shared_ptr<eng::CompletionSource<bool>>& done,
                  const std::function<void()>& onFinished);
  void AfterPlayerStep();
  void PlayerAffect(TileObjectType type, std::function<void()> onComplete);
  void EnemyAffect(TileObjectType type, TileObject* mover, std::function<void()> onComplete);
  void ShortMessage(const std::string& content, int iconStyle, std::function<void()> onClosed,
                    const std::string& title = "恭喜", std::vector<Reward> rewards = {});
  void Show(const UI::ContentInfo& page) const;
  UI::UIBase* Load(const std::string& name, const UI::UIArgs& args = UI::EmptyArgs()) const;
  // Runs `then` once, the first time the screen is unloaded (any way of closing).
  void OnceClosed(UI::UIBase* screen, std::function<void()> then);
  eng::Task<void> AfterEnemySteps();
  void TaskProgress(const std::string& id, std::function<void()> then);
  void DrawTiles(Cell cell, int z, int assetIndex);

  int restMoveSub_ = -1;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace GameScripts::Game::Map
