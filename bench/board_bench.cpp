// Strategy board costs on an 18 x 18 board with the default deck (134 pieces): rebuilding the
// scene pieces and tiles from the saved cells (each board load), one fog refresh (after every
// player step) and one save of all 324 cell records (after every step).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>

#include "data/managers/TileDataManager.h"
#include "engine/core/App.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/tilemap/Tilemap.h"
#include "foundation/save/SaveMgr.h"
#include "foundation/widgets/AlterSwitchers.h"
#include "scenes/board/GameTilemap.h"
#include "scenes/board/TileObject.h"

using GameScripts::Game::Map::GameTilemap;
using GameScripts::Game::Map::TileObject;

namespace {
// Measures three board operations on a real GameTilemap wired up by hand. Each benchmark builds
// its own Board, which creates a temporary save folder, starts the engine in test mode, assembles
// the object tree and fills the saved cells. The timed loops then call SetupMap,
// RefreshObjectsView or SaveTiles on that instance. Only the rebuild has to undo its work between
// passes, through DropScene.
struct Board {
  Board() {
    char t[] = "/tmp/board_bench_XXXXXX";
    // mkdtemp writes the final name over the X's, so it needs a writable array. The std::string
    // member copies the path before t goes out of scope.
    dir = mkdtemp(t);
    eng::Assets::SetUserDir(dir);
    eng::Log::SetQuiet(true);
    GameScripts::SaveMgr::NewGame();
    eng::App::InitForTests(false, 0.02f);
    eng::Templates::Register("gameTileObject", [](eng::GameObject* parent) {
      auto* go = eng::GameObject::Create("piece", parent);
      auto* p = go->AddComponent<TileObject>();
      auto* icon = eng::GameObject::Create("icon", go);
      p->alterIcon = eng::Ref<GameScripts::UI::AlterSpriteRenderer>(icon->AddComponent<GameScripts::UI::AlterSpriteRenderer>());
      p->itemRoot = eng::GameObject::Create("itemRoot", go)->ref();
      return go;
    });
    auto* go = eng::GameObject::Create("board");
    auto* mapGo = eng::GameObject::Create("tilemap", go);
    map = mapGo->AddComponent<eng::Tilemap>();
    board = go->AddComponent<GameTilemap>();
    // The steps are driven by hand instead: the constructor calls InitAllTiles and BM_BoardRebuild
    // calls SetupMap.
    board->autoStart = false;
    board->tilemap = eng::Ref<eng::Tilemap>(map);
    board->objectRoot = eng::GameObject::Create("objectRoot", mapGo)->ref();
    for (int i = 0; i < 6; ++i) board->groud.push_back(std::make_shared<eng::Tile>());
    board->water = std::make_shared<eng::Tile>();
    board->enemyJsons = {"{}"};
    board->mask = eng::GameObject::Create("mask")->ref();
    board->tiles = std::make_shared<GameScripts::GameData::TileDataManager>();
    // Seeded just before the cells are made, so draws from this generator start from the same
    // state in each Board.
    eng::Random::Seed(5);
    board->InitAllTiles();
  }
  ~Board() {
    eng::World::Clear();
    std::filesystem::remove_all(dir);
  }
  // Back to the saved cells only, as a fresh board scene finds them.
  void DropScene() {
    // Walks a copy, because destroying a child at once changes the list it is taken from.
    for (auto& c : std::vector(board->objectRoot->children())) eng::GameObject::DestroyImmediate(c.get());
    // These lists belong to the board and not to the object tree, so they are emptied separately
    // from the destroyed children.
    board->tileObjects.clear();
    board->_enemies.clear();
    map->ClearAllTiles();
  }
  std::string dir;
  eng::Tilemap* map = nullptr;
  GameTilemap* board = nullptr;
};
}  // namespace

static void BM_BoardRebuild(benchmark::State& st) {
  Board b;
  for (auto _ : st) {
    st.PauseTiming();
    // Runs before the first pass too, so each SetupMap starts from an empty scene, and the paused
    // clock leaves the teardown out of the result.
    b.DropScene();
    st.ResumeTiming();
    b.board->SetupMap();
  }
}
BENCHMARK(BM_BoardRebuild)->Unit(benchmark::kMillisecond);

static void BM_BoardFogRefresh(benchmark::State& st) {
  Board b;
  for (auto _ : st) b.board->RefreshObjectsView();
}
BENCHMARK(BM_BoardFogRefresh)->Unit(benchmark::kMicrosecond);

static void BM_BoardSave(benchmark::State& st) {
  Board b;
  for (auto _ : st) b.board->SaveTiles();
}
BENCHMARK(BM_BoardSave)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
