// A strategy board without its scene: the grid controller on a tile map with six plain ground
// tiles (the last two obstacles) and water, its own cell store, a minimal piece template, over a
// loaded player save with a scripted random source (tests/data/RulesFixture.h). Pages the board
// shows are recorded; screens it opens are recorded by name.
#pragma once
#include <any>
#include <string>
#include <vector>

#include "data/managers/TileDataManager.h"
#include "engine/core/App.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tilemap/Tilemap.h"
#include "foundation/messagebox/ContentInfo.h"
#include "foundation/widgets/AlterSwitchers.h"
#include "scenes/board/GameTilemap.h"
#include "scenes/board/TileObject.h"
#include "tests/data/RulesFixture.h"

namespace boardtest {

using namespace rulestest;
using GameScripts::Game::Map::CharacterInfo;
using GameScripts::Game::Map::GameTilemap;
using GameScripts::Game::Map::TileData;
using GameScripts::Game::Map::TileObject;
using GameScripts::Game::Map::TileObjectType;
using GameScripts::UI::ContentInfo;
using Cell = eng::Vec2Int;

class BoardTest : public RulesTest {
 protected:
  void SetUp() override {
    RulesTest::SetUp();
    eng::App::InitForTests(false, 0.02f);
    eng::World::Clear();
    TileObject::ReloadStaticDatas();
    eng::Templates::Register("gameTileObject", [](eng::GameObject* parent) {
      auto* go = eng::GameObject::Create("piece", parent);
      auto* p = go->AddComponent<TileObject>();
      auto* icon = eng::GameObject::Create("icon", go);
      p->alterIcon = eng::Ref<GameScripts::UI::AlterSpriteRenderer>(icon->AddComponent<GameScripts::UI::AlterSpriteRenderer>());
      auto* root = eng::GameObject::Create("itemRoot", go);
      p->itemRoot = root->ref();
      return go;
    });
    auto* go = eng::GameObject::Create("board");
    auto* mapGo = eng::GameObject::Create("tilemap", go);
    map = mapGo->AddComponent<eng::Tilemap>();
    auto* objects = eng::GameObject::Create("objectRoot", mapGo);
    board = go->AddComponent<GameTilemap>();
    board->autoStart = false;
    board->tilemap = eng::Ref<eng::Tilemap>(map);
    board->objectRoot = objects->ref();
    for (int i = 0; i < 6; ++i) board->groud.push_back(std::make_shared<eng::Tile>(eng::Tile{"g" + std::to_string(i)}));
    board->water = std::make_shared<eng::Tile>(eng::Tile{"water"});
    board->enemyJsons = {"{\"look\":\"e0\"}", "{\"look\":\"e1\"}", "{\"look\":\"e2\"}"};
    store = std::make_shared<GameScripts::GameData::TileDataManager>();
    board->tiles = store;
    board->liquidateData = std::make_shared<GameScripts::UI::LiquidateData>();
    GameTilemap::showPage = [this](const ContentInfo& c) { shown.push_back(c); };
    GameTilemap::loadUI = [this](const std::string& name, const GameScripts::UI::UIArgs& args) {
      opened.push_back({name, args});
      return (GameScripts::UI::UIBase*)nullptr;
    };
  }
  void TearDown() override {
    GameTilemap::showPage = nullptr;
    GameTilemap::loadUI = nullptr;
    eng::World::Clear();
    RulesTest::TearDown();
  }

  // An empty board: every cell a plain record of ground 0 (or the given ground), tiles drawn.
  void EmptyBoard(int ground = 0) {
    store->_tileDatas.clear();
    for (int x = 0; x < board->width; ++x)
      for (int y = 0; y < board->height; ++y) {
        auto r = std::make_shared<TileData>();
        r->assetIndex = ground;
        r->type = TileObjectType::None;
        store->AddTileData({x, y}, r);
        map->SetTile({x, y, 0}, board->groud[0]);
      }
  }
  std::shared_ptr<TileData> Record(Cell c) { return store->GetTileData(c); }
  // Puts a piece of the kind on the cell (record and scene piece).
  TileObject* Put(Cell c, TileObjectType type, const std::string& data = "") {
    auto r = Record(c);
    r->type = type;
    r->data = data;
    auto* piece = board->AddTileObject(c, type);
    piece->Setup(type, c, data);
    board->tileObjects[c] = eng::Ref<TileObject>(piece);
    if (type == TileObjectType::主角棋子) board->_player = eng::Ref<TileObject>(piece);
    if (type == TileObjectType::星际海盗) board->_enemies.push_back(eng::Ref<TileObject>(piece));
    if (type == TileObjectType::建筑) board->_building = eng::Ref<TileObject>(piece);
    return piece;
  }
  void Obstacle(Cell c) { Record(c)->assetIndex = 5; }
  int PieceCount() const {
    int n = 0;
    for (auto& [k, r] : store->_tileDatas) n += r->type != TileObjectType::None;
    return n;
  }
  // Identity shuffles and lowest draws from here on.
  void NoShuffle() { Script({}); }

  eng::Tilemap* map = nullptr;
  GameTilemap* board = nullptr;
  std::shared_ptr<GameScripts::GameData::TileDataManager> store;
  std::vector<ContentInfo> shown;
  std::vector<std::pair<std::string, GameScripts::UI::UIArgs>> opened;
};

}  // namespace boardtest
