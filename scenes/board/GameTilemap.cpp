/*
 * Builds the board grid and keeps its views in step: the saved record of a cell, the piece map
 * tileObjects, and the tiles and pieces in the scene. RandomAllTiles deals a fresh board, SetupMap
 * rebuilds one from saved records, and both run the fog pass once the pieces stand. LocateTo moves
 * a piece by swapping whatever the two cells hold, in the piece map and in the store. The searches
 * read the ground from the records and the occupants from tileObjects, so their answers hold just
 * while the two agree.
 */
#include "scenes/board/GameTilemap.h"

#include <algorithm>
#include <cmath>

#include "data/managers/TileDataManager.h"
#include "data/rules/TalentValue.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/tilemap/Tilemap.h"
#include "foundation/GlobalScript.h"
#include "foundation/tools/ArrayTools.h"
#include "scenes/board/BoardAccess.h"

namespace GameScripts::Game::Map {
using GameData::TileDataManager;

GameTilemap* GameTilemap::instance = nullptr;

namespace {
// True inside the water border: on an 18 by 18 board x and y must both lie in 1 to 16.
bool Interior(const GameTilemap& b, eng::Vec2Int c) {
  return c.x >= 1 && c.x <= b.width - 2 && c.y >= 1 && c.y <= b.height - 2;
}
}  // namespace

TileObject* GameTilemap::PieceAt(Cell cell) const {
  auto it = tileObjects.find(cell);
  return it == tileObjects.end() ? nullptr : it->second.get();
}

bool GameTilemap::IsEnemy(const TileObject* piece) const {
  return piece && piece->tileObjectType() == TileObjectType::星际海盗;
}

// The building blocks by its type, other cells by their ground. With ten ground tiles, indexes 8
// and 9 block.
bool GameTilemap::IsObstacle(const TileData& data) const {
  return data.type == TileObjectType::建筑 || data.assetIndex >= (int)groud.size() - 2;
}

void GameTilemap::SaveTiles() const {
  if (auto* t = Tiles()) t->SaveTileData();
}

// Drops the records as well as the pieces, so a board that has to survive must be saved before
// this call. The piece references are emptied before their objects are destroyed.
void GameTilemap::Clear() {
  if (auto* t = Tiles()) t->_tileDatas.clear();
  tileObjects.clear();
  _enemies.clear();
  _player.reset();
  _building.reset();
  // The camera hangs under the player's piece during play. It has to be moved back to the board
  // first, or it would be destroyed with that piece below.
  if (auto* c = cam.get()) c->SetParent(gameObject(), false);
  if (auto* map = tilemap.get()) map->ClearAllTiles();
  auto clearChildren = [](eng::GameObject* root) {
    if (!root) return;
    // Works on its own list of the children, because destroying one changes the root's list during
    // the loop.
    auto kids = root->children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) eng::GameObject::DestroyImmediate(it->get());
  };
  clearChildren(objectRoot.get());
  clearChildren(textCoorRoot.get());
}

// Gives null when the template is missing, so callers test the result before they use it. The
// piece is neither set up nor entered in tileObjects here.
TileObject* GameTilemap::CreatePiece(TileObjectType type, eng::Vec3 localPos) {
  auto* go = eng::Templates::Instantiate("gameTileObject", objectRoot.get());
  if (!go) {
    eng::Log::Error("GameTilemap: 没有棋子模板 gameTileObject");
    return nullptr;
  }
  go->name = TileObjectTypeName(type);
  go->transform().localPosition = localPos;
  return go->GetComponent<TileObject>();
}

// Draws the ground on its layer and water on layer -1 beneath it. A ground index outside the list
// draws the water alone.
void GameTilemap::DrawTiles(Cell cell, int z, int assetIndex) {
  auto* map = tilemap.get();
  if (!map) return;
  const int n = (int)groud.size();
  if (assetIndex >= 0 && assetIndex < n) {
    // The last ground tile (the tall obstacle) always stands on the lower layer.
    int layer = assetIndex == n - 1 ? 0 : z;
    map->SetTile({cell.x, cell.y, layer}, groud[(size_t)assetIndex]);
  }
  map->SetTile({cell.x, cell.y, -1}, water);
}

// Gives a new enemy a random look and zero bonuses. The text goes into the record before the piece
// reads it, so a rebuild from that record shows the same enemy. An empty look list gives an empty
// path, for which the piece uses a plain figure.
void GameTilemap::SetupEnemy(TileData& record, TileObject* piece, Cell cell) {
  _enemies.push_back(eng::Ref<TileObject>(piece));
  std::string look = enemyJsons.empty() ? "" : enemyJsons[(size_t)eng::Random::Range(0, (int)enemyJsons.size())];
  CharacterInfo info(CharacterType::EditorCharacter, look, 0, 0, 0, 0, 0, 0, 0, 0, {0, 0});
  record.data = info.ToJson();
  eng::Log::Info("SetEnemy: " + TileDataManager::Key(cell));
  piece->Setup(record.type, cell, record.data);
}

void GameTilemap::InitAllTiles() { RandomAllTiles(); }

// Deals a new board: a shuffled deck supplies one kind for each interior cell, then the building
// goes to the centre and the enemies gather around it. The result is saved at the end, after the
// swaps, so the saved records match the final places.
void GameTilemap::RandomAllTiles() {
  Clear();
  auto deck = TileObject::RandomTileObjects(width - 2, height - 2);
  // Rounds up: 18 gives 9 and 17 also gives 9.
  const Cell centre{(int)std::ceil(width * 0.5), (int)std::ceil(height * 0.5)};
  const int n = (int)groud.size();
  auto* store = Tiles();
  for (int column = 0; column < width; ++column) {
    for (int row = 0; row < height; ++row) {
      const Cell cell{column, row};
      const int z = eng::Random::Range(0, 2);
      auto record = std::make_shared<TileData>();
      record->outOfMask = true;
      record->type = TileObjectType::None;
      if (store) store->AddTileData(cell, record);
      if (Interior(*this, cell)) {
        // The deck is read column by column without the border. At height 18, cell (2, 3) takes
        // entry 1 * 16 + 2 = 18.
        auto kind = deck[(size_t)((column - 1) * (height - 2) + (row - 1))];
        record->type = kind;
        int ground = 0;
        if (kind != TileObjectType::None) {
          auto* piece = CreatePiece(kind, GetPositionOn({column, row, z}));
          if (piece) {
            if (kind == TileObjectType::星际海盗) {
              SetupEnemy(*record, piece, cell);
            } else if (kind == TileObjectType::建筑) {
              _building = eng::Ref<TileObject>(piece);
              // The building's data is its picture index as text, which the piece's Setup parses
              // back to a number.
              record->data = "7";
              piece->Setup(TileObjectType::建筑, cell, record->data);
            } else if (kind == TileObjectType::主角棋子) {
              _player = eng::Ref<TileObject>(piece);
              if (auto* c = cam.get()) {
                c->SetParent(piece->gameObject(), false);
                c->transform().localPosition = {0, 1.1f, -100};
              }
              piece->Setup(TileObjectType::主角棋子, cell, "");
            } else {
              piece->Setup(kind, cell, "");
            }
            tileObjects[cell] = eng::Ref<TileObject>(piece);
          }
          // Ground under a piece leaves out the last two tiles, which are obstacles; with ten
          // tiles the pick is 0 to 7. The lower limit of 1 keeps the range from being empty when
          // there are few tiles.
          ground = eng::Random::Range(0, std::max(1, n - 2));
        } else {
          // The centre and its eight neighbours also get no obstacle ground, since the building
          // moves there and needs free cells around it. Other empty cells may draw any ground
          // tile.
          bool nearCentre = std::abs(column - centre.x) <= 1 && std::abs(row - centre.y) <= 1;
          ground = eng::Random::Range(0, nearCentre ? std::max(1, n - 2) : n);
        }
        record->assetIndex = ground;
        DrawTiles(cell, z, ground);
      } else {
        if (auto* map = tilemap.get()) map->SetTile({column, row, -1}, water);
      }
    }
  }
  // The building moves first, because the enemies are then spread around its new position.
  if (auto* b = _building.get()) SetPos(centre, b);
  if (_building) RandomEnemiesPosition(_building->tileObjectData.position, _enemies);
  RefreshObjectsView();
  SaveTiles();
}

eng::Vec3 GameTilemap::GetPositionOn(eng::Vec3Int cell) const {
  auto* map = tilemap.get();
  return map ? map->CellToLocal(cell) : eng::Vec3{0, 0, 0};
}

// Rebuilds one cell from its record. Unlike SetupEnemy it passes the stored data on unchanged, so
// an enemy keeps its look and its bonuses.
void GameTilemap::PlacePiece(Cell cell, int z, TileData& record) {
  if (record.type != TileObjectType::None) {
    auto* piece = CreatePiece(record.type, GetPositionOn({cell.x, cell.y, z}));
    if (piece) {
      switch (record.type) {
        case TileObjectType::星际海盗:
          _enemies.push_back(eng::Ref<TileObject>(piece));
          piece->Setup(TileObjectType::星际海盗, cell, record.data);
          break;
        case TileObjectType::建筑:
          _building = eng::Ref<TileObject>(piece);
          piece->Setup(TileObjectType::建筑, cell, record.data);
          break;
        case TileObjectType::主角棋子:
          _player = eng::Ref<TileObject>(piece);
          if (auto* c = cam.get()) {
            c->SetParent(piece->gameObject(), false);
            c->transform().localPosition = {0, 1.1f, -100};
          }
          piece->Setup(TileObjectType::主角棋子, cell, "");
          break;
        default:
          piece->Setup(record.type, cell, "");
      }
      tileObjects[cell] = eng::Ref<TileObject>(piece);
    }
  }
  DrawTiles(cell, z, record.assetIndex);
  // A piece stands on the drawn layer (the tall obstacle never carries one).
  if (auto* p = PieceAt(cell)) p->gameObject()->transform().localPosition = GetPosition(cell);
}

// Recreates the scene from the records without clearing anything, so it expects an empty board.
// The ground layer is not taken from the record but drawn anew on each call, so heights can differ
// between loads.
void GameTilemap::SetupMap() {
  auto* store = Tiles();
  for (int column = 0; column < width; ++column)
    for (int row = 0; row < height; ++row) {
      const Cell cell{column, row};
      const int z = eng::Random::Range(0, 2);
      if (Interior(*this, cell)) {
        std::shared_ptr<TileData> record;
        if (store && store->GetTileData(cell, record)) PlacePiece(cell, z, *record);
      } else if (auto* map = tilemap.get()) {
        map->SetTile({column, row, -1}, water);
      }
    }
  // Adds at most one enemy per rebuild while the count is under the limit. This runs after the
  // loops because _enemies and _building are filled there.
  if (_building && (int)_enemies.size() < board::Const().gametileMaxEnemyCount)
    AddEnemy(_building->tileObjectData.position);
  RefreshObjectsView();
}

// Judges the ground alone: a cell holding a piece other than the building still passes. Callers
// that care about occupants check PieceAt themselves.
bool GameTilemap::CanMove(Cell target) const {
  auto* store = Tiles();
  std::shared_ptr<TileData> record;
  // A cell without a record has no ground to stand on.
  if (!store || !store->GetTileData(target, record)) return false;
  if (IsObstacle(*record)) return false;
  return Interior(*this, target);
}

// Finds the lowest layer from 0 up that has a tile; water on layer -1 does not count. {0, 0, 0}
// stands for no ground, which cannot be mistaken for a playable cell because (0, 0) is border.
eng::Vec3Int GameTilemap::GetLayerPosition(Cell cell) const {
  auto* map = tilemap.get();
  if (!map) return {0, 0, 0};
  const int layers = map->layerCount();
  for (int z = 0; z < layers; ++z)
    if (map->HasTile({cell.x, cell.y, z})) return {cell.x, cell.y, z};
  return {0, 0, 0};
}

eng::Vec3 GameTilemap::GetPosition(Cell cell) const {
  auto p = GetLayerPosition(cell);
  if (p == eng::Vec3Int{0, 0, 0}) return {0, 0, 0};
  return GetPositionOn(p);
}

// The scene position is set here as well because LocateTo returns at once when the piece already
// belongs to the cell.
void GameTilemap::SetPos(Cell cell, TileObject* piece) {
  if (!piece) return;
  piece->gameObject()->transform().localPosition = GetPosition(cell);
  LocateTo(piece->tileObjectData.position, cell);
}

// Swaps the contents of two cells. If A at (3, 4) goes to (9, 9) where B stands, B ends at (3, 4);
// with no B, (3, 4) is left without an entry. Both pieces are looked up before the erasing, which
// would otherwise lose them.
void GameTilemap::LocateTo(Cell from, Cell to) {
  if (from == to) return;
  auto* a = PieceAt(from);
  auto* b = PieceAt(to);
  tileObjects.erase(from);
  tileObjects.erase(to);
  if (b) {
    tileObjects[from] = eng::Ref<TileObject>(b);
    b->tileObjectData.position = from;
    b->gameObject()->transform().localPosition = GetPosition(from);
  }
  if (a) {
    tileObjects[to] = eng::Ref<TileObject>(a);
    a->tileObjectData.position = to;
    a->gameObject()->transform().localPosition = GetPosition(to);
  }
  // The store is told of the change too, even when neither cell has a piece, so that records and
  // pieces stay together.
  if (auto* store = Tiles()) store->ChangeTile(from, to);
}

// Searches square rings outward from the centre and returns up to count cells in random order,
// possibly fewer. With onlyEmpty false, cells with a piece other than an enemy qualify too, since
// SetPos can swap that piece away.
std::vector<GameTilemap::Cell> GameTilemap::GetValidRoundPositions(Cell center, int count, bool onlyEmpty) const {
  std::vector<Cell> found;
  auto candidate = [&](Cell c) {
    if (c == center || !CanMove(c)) return false;
    auto* piece = PieceAt(c);
    return onlyEmpty ? piece == nullptr : !IsEnemy(piece);
  };
  const int maxRadius = std::max(width, height);
  for (int r = 1; r <= maxRadius; ++r) {
    for (int x = center.x - r; x <= center.x + r; ++x)
      for (int y = center.y - r; y <= center.y + r; ++y) {
        // Cells of the smaller squares were examined already.
        if (std::abs(x - center.x) < r && std::abs(y - center.y) < r) continue;
        Cell c{x, y};
        eng::Log::Debug(std::to_string(center.x) + ", " + std::to_string(center.y) + " " + std::to_string(x) + ", " +
                        std::to_string(y));
        if (candidate(c)) found.push_back(c);
      }
    // Tested after a whole ring, so the pick is not biased to one side: for count 1, all suitable
    // cells of the first ring compete. The search also ends once the square covers the board.
    bool coversBoard = center.x - r <= 0 && center.y - r <= 0 && center.x + r >= width - 1 && center.y + r >= height - 1;
    if ((int)found.size() >= count || coversBoard) break;
  }
  auto shuffled = Tools::ArrayTools::Shuffle(found);
  if ((int)shuffled.size() > count) shuffled.resize((size_t)std::max(0, count));
  return shuffled;
}

// All or nothing: with too few cells, no piece moves. The targets are distinct and held no enemy
// when chosen, so these swaps do not push one enemy off its new cell with another.
void GameTilemap::RandomEnemiesPosition(Cell center, const std::vector<eng::Ref<TileObject>>& pieces) {
  auto positions = GetValidRoundPositions(center, (int)pieces.size(), false);
  if (positions.size() < pieces.size()) {
    eng::Log::Warn("找不到足够的格子来放置敌军");
    return;
  }
  for (size_t i = 0; i < pieces.size(); ++i)
    if (auto* p = pieces[i].get()) SetPos(positions[i], p);
}

// Creates the piece and marks the record, but leaves Setup and the entry in tileObjects to the
// caller.
TileObject* GameTilemap::AddTileObject(Cell cell, TileObjectType type) {
  auto* piece = CreatePiece(type, GetPosition(cell));
  if (auto* store = Tiles())
    if (auto record = store->GetTileData(cell)) record->type = type;
  return piece;
}

void GameTilemap::AddEnemy(Cell center) {
  auto cells = GetValidRoundPositions(center, 1, true);
  if (cells.empty()) return;
  Cell cell = cells.front();
  auto* store = Tiles();
  auto record = store ? store->GetTileData(cell) : nullptr;
  // The search looked for a cell without a piece; the record must agree that it is empty before it
  // is overwritten.
  if (!record || record->type != TileObjectType::None) return;
  auto* piece = AddTileObject(cell, TileObjectType::星际海盗);
  if (!piece) return;
  piece->gameObject()->name = TileObjectTypeName(TileObjectType::星际海盗);
  piece->gameObject()->transform().localPosition = GetPosition(cell);
  piece->tileObjectData.position = cell;
  // Comes after AddTileObject has marked the type, because SetupEnemy hands record.type on to the
  // piece.
  SetupEnemy(*record, piece, cell);
  tileObjects[cell] = eng::Ref<TileObject>(piece);
  SaveTiles();
}

// Picks an empty, unblocked cell outside the square around the given one. From (9, 9) with radius
// 3, (13, 9) qualifies and (12, 12) does not. When none is left it returns (0, 0), a border cell.
GameTilemap::Cell GameTilemap::RandomPosFaraway(Cell cell, int radius) const {
  std::vector<Cell> candidates;
  auto* store = Tiles();
  for (int x = 1; x <= width - 2; ++x)
    for (int y = 1; y <= height - 2; ++y) {
      Cell c{x, y};
      if (PieceAt(c)) continue;
      std::shared_ptr<TileData> record;
      if (!store || !store->GetTileData(c, record) || IsObstacle(*record)) continue;
      if (std::abs(x - cell.x) > radius || std::abs(y - cell.y) > radius) candidates.push_back(c);
    }
  if (candidates.empty()) return {0, 0};
  return candidates[(size_t)eng::Random::Range(0, (int)candidates.size())];
}

// Tries the cells at validMoveOffsets and leaves out enemies and cells entered in currentMovers.
// The result may be shorter than count or empty.
std::vector<GameTilemap::Cell> GameTilemap::GetValidMovePositions(Cell cell, int count) const {
  std::vector<Cell> options;
  for (auto off : validMoveOffsets) {
    Cell c{cell.x + off.x, cell.y + off.y};
    if (!CanMove(c) || IsEnemy(PieceAt(c)) || currentMovers.count(c)) continue;
    options.push_back(c);
  }
  auto shuffled = Tools::ArrayTools::Shuffle(options);
  if ((int)shuffled.size() > count) shuffled.resize((size_t)std::max(0, count));
  return shuffled;
}

// The result doubles as an index into maskViewScales: four scales allow 0 to 3. Without the
// talent, or with no scales, it is 0.
int GameTilemap::ExtraSight() const {
  int extra = GameData::OwnedTalentValue(board::Talents(), "超级鹰眼").value_or(0);
  int maxIndex = std::max(0, (int)maskViewScales.size() - 1);
  return std::clamp(extra, 0, maxIndex);
}

// Hides pieces outside a square around the player: radius 2 with 1 extra shows three cells each
// way, corners included. The building and the merchant stay visible at any distance. Without a
// player nothing changes.
void GameTilemap::RefreshObjectsView() {
  auto* player = _player.get();
  if (!player) return;
  const int extra = ExtraSight();
  const int sight = playerMaskRadius + extra;
  const Cell p = player->tileObjectData.position;
  for (auto& [cell, ref] : tileObjects) {
    auto* piece = ref.get();
    if (!piece) continue;
    auto kind = piece->tileObjectType();
    if (kind == TileObjectType::建筑 || kind == TileObjectType::商人) {
      piece->Hide(false);
      continue;
    }
    piece->Hide(std::abs(cell.x - p.x) > sight || std::abs(cell.y - p.y) > sight);
  }
  if (auto* m = mask.get(); m && !maskViewScales.empty()) {
    // Uses the same extra value as the sight above, so the visible opening grows along with the
    // set of shown pieces.
    auto s = maskViewScales[(size_t)extra];
    m->transform().localScale = {s.x, s.y, 0};
  }
}

void GameTilemap::RefreshNearPlayerObjectsView() {
  RefreshObjectsView();
  SaveTiles();
}

}  // namespace GameScripts::Game::Map
