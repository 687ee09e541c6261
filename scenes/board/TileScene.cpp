/*
 * Builds the strategy board in code and registers it under the names "TileScene" and
 * "gameTileObject". BuildTileScene creates the scene object and the board object switched off,
 * hangs the tilemap, camera, fog, arrows and counters on them, and hands each part to the
 * GameTilemap or TileScene component through a reference field. Only then does it switch both on,
 * the board first. The pieces are not made here: BuildPiece is the template they are instantiated
 * from, and its sprite lists are indexed by number, so their order is part of the contract.
 */
#include "scenes/board/TileScene.h"

#include <cmath>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tilemap/Tilemap.h"
#include "engine/ui/UiBuild.h"
#include "foundation/GlobalScript.h"
#include "foundation/Layers.h"
#include "foundation/components/Collider2dButton.h"
#include "foundation/sound/SoundManager.h"
#include "foundation/ui/UIManager.h"
#include "foundation/ui/Widgets.h"
#include "foundation/widgets/AlterSwitchers.h"
#include "foundation/widgets/Reminder.h"
#include "scenes/board/DirButton.h"
#include "scenes/board/GameTilemap.h"
#include "scenes/board/TileObject.h"

namespace GameScripts::Scene {
using namespace eng::ui;
using Game::Map::DirButton;
using Game::Map::GameTilemap;
using Game::Map::TileObject;

namespace {
// Scale given to LoadSprite. A larger number draws the same picture smaller: pieces pass 110 and
// the city 105, against 100 for the tiles.
constexpr float kPpu = 100;
// The pieces' art, by kind number (empty: drawn otherwise).
const char* const kPieceArt[23] = {"",
                                   "",
                                   "player",
                                   "treasure_big",
                                   "treasure_small",
                                   "wine_big",
                                   "wine_small",
                                   "manual",
                                   "manual_gold",
                                   "smithy_big",
                                   "smithy_small",
                                   "general_elite",
                                   "general_common",
                                   "recruits_big",
                                   "recruits_small",
                                   "action_points",
                                   "equip_big",
                                   "equip_small",
                                   "",
                                   "cave",
                                   "bandit_den",
                                   "bandit_den_elite",
                                   "merchant"};

// The vertical pivot is 12/96 = 0.125 of the picture rather than its middle, so a piece stands on
// its cell point by its foot.
std::shared_ptr<eng::Sprite> PieceSprite(const std::string& name) {
  return eng::Assets::LoadSprite("board/pieces/" + name + ".svg", kPpu * 1.1f, 0.5f, 12.f / 96.f);
}

// The layer has to be one of the names BuildTileScene hands to SortingLayers::Set; this file uses
// "Unit" for pieces and "Front" for fog and arrows.
eng::SpriteRenderer* AddRenderer(eng::GameObject* go, const std::string& layer) {
  auto* r = go->AddComponent<eng::SpriteRenderer>();
  r->sortingLayerName = layer;
  return r;
}

// Makes three alternative displays under one piece: icon, building and itemRoot. The last two
// begin inactive, so a fresh piece can show nothing but its icon until one of them is switched on.
eng::GameObject* BuildPiece(eng::GameObject* parent) {
  auto* go = eng::GameObject::Create("gameTileObject", parent);
  auto* piece = go->AddComponent<TileObject>();
  auto* iconGo = eng::GameObject::Create("icon", go);
  auto* alterIcon = iconGo->AddComponent<UI::AlterSpriteRenderer>();
  alterIcon->image = eng::Ref<eng::SpriteRenderer>(AddRenderer(iconGo, "Unit"));
  // Kinds without art still push a nullptr, which keeps the sprite index equal to the kind number.
  // If the three empty names were skipped, "cave" would slide from 19 to 16 and show for the wrong
  // kind.
  for (auto* name : kPieceArt) alterIcon->sprites.push_back(*name ? PieceSprite(name) : nullptr);
  auto* buildingGo = eng::GameObject::Create("building", go);
  auto* alterBuilding = buildingGo->AddComponent<UI::AlterSpriteRenderer>();
  alterBuilding->image = eng::Ref<eng::SpriteRenderer>(AddRenderer(buildingGo, "Unit"));
  auto city = eng::Assets::LoadSprite("board/pieces/city.svg", kPpu * 1.05f, 0.5f, 10.f / 150.f);
  // Eight copies fill indices 0 to 7, so the board's sprite number 7 is the last valid one. A
  // shorter list would put it out of range.
  alterBuilding->sprites.assign(8, city);
  buildingGo->SetActive(false);
  auto* itemRoot = eng::GameObject::Create("itemRoot", go);
  auto* look = eng::GameObject::Create("look", itemRoot);
  auto* lookRenderer = AddRenderer(look, "Unit");
  auto* labelGo = eng::GameObject::Create("level", itemRoot);
  labelGo->transform().localPosition = {0, 0.9f, 0};
  auto* label = labelGo->AddComponent<eng::TextMesh>();
  label->fontSize = 26;
  label->characterSize = 0.01f;
  label->color = eng::Color::Rgb(0xfb, 0xf3, 0xdf);
  label->bold = true;
  label->sortingLayerName = "Unit";
  itemRoot->SetActive(false);
  // TileObject reaches its children through these fields, so a child added or replaced above has
  // to be assigned here too.
  piece->itemRoot = itemRoot->ref();
  piece->alterIcon = eng::Ref<UI::AlterSpriteRenderer>(alterIcon);
  piece->alterBuilding = eng::Ref<UI::AlterSpriteRenderer>(alterBuilding);
  piece->lookRenderer = eng::Ref<eng::SpriteRenderer>(lookRenderer);
  piece->lookText = eng::Ref<eng::TextMesh>(label);
  // Loads enemy_0 to enemy_2 in that order, at the same scale and pivot as the icons.
  for (int i = 0; i < 3; ++i) piece->enemyLooks.push_back(PieceSprite("enemy_" + std::to_string(i)));
  return go;
}

// The pivot is a parameter because the tile pictures differ: most use 64/96, about 0.667, while
// ground_5 uses its middle.
std::shared_ptr<eng::Tile> TileArt(const std::string& file, float pivotY) {
  return eng::Tile::FromSprite(eng::Assets::LoadSprite("board/tiles/" + file, kPpu, 0.5f, pivotY), file);
}

// One on-board direction button: an arrow pointing along the step's screen direction.
void BuildDirButton(eng::GameObject* parent, const char* name, GameTilemap::Direction d, eng::Vec2 along,
                    std::vector<eng::Ref<DirButton>>& out) {
  auto* go = eng::GameObject::Create(name, parent);
  go->layer = Layers::COLLIDER_BUTTON_INT;
  // The arrows sit 1.55 units from a centre at (0, -0.85). For Up that gives x = 0.894 * 1.55 =
  // 1.39 and y = -0.85 + 0.69 = -0.16.
  go->transform().localPosition = {along.x * 1.55f, -1.1f + 0.25f + along.y * 1.55f, 0};
  // Converts radians to degrees. Up becomes about 26.6 and Left about 153.4, which relies on the
  // arrow art pointing along +x when unrotated.
  go->transform().localRotation = std::atan2(along.y, along.x) * 180.f / 3.14159265f;
  go->transform().localScale = {0.8f, 0.8f, 1};
  auto* r = AddRenderer(go, "Front");
  r->sprite = eng::Assets::LoadSprite("board/dir_arrow.svg", kPpu);
  // The fog shares the "Front" layer and sets no order of its own; 10 lifts the arrows above it.
  r->sortingOrder = 10;
  r->color = eng::Color{1, 1, 1, 0.9f};
  auto* box = go->AddComponent<eng::BoxCollider2D>();
  box->size = {0.8f, 0.8f};
  box->isTrigger = true;
  auto* button = go->AddComponent<Collider2dButton>();
  auto* dir = go->AddComponent<DirButton>();
  dir->direction = d;
  dir->button = eng::Ref<Collider2dButton>(button);
  out.push_back(eng::Ref<DirButton>(dir));
}

void BuildTileScene() {
  // Listed from back to front: tiles, then pieces, then fog and arrows.
  eng::SortingLayers::Set({"Background", "Unit", "Front", "Default"});
  auto f = UI::Widgets::BuildSceneFrame("TileScene", eng::Color::Rgb(0x24, 0x38, 0x40));
  // Stays inactive until the end of the function, so the scene does not start with its references
  // still unset.
  f.sceneObject->SetActive(false);
  auto* scene = f.sceneObject->AddComponent<TileScene>();
  scene->sceneName = "TileScene";
  scene->uiManager = eng::Ref<Managers::UIManager>(f.ui);

  auto* camGo = eng::GameObject::Find("Main Camera");
  // Without a main camera the board is still built, but it gets no zoom, fog or arrows.
  auto* camera = camGo ? camGo->GetComponent<eng::Camera>() : nullptr;
  // Half the visible height, so 8.8 world units fit from top to bottom.
  if (camera) camera->orthographicSize = 4.4f;
  if (camera) scene->mainCamera = eng::Ref<eng::Camera>(camera);

  auto* boardGo = eng::GameObject::Create("GameTilemap");
  boardGo->SetActive(false);
  auto* mapGo = eng::GameObject::Create("tilemap", boardGo);
  auto* map = mapGo->AddComponent<eng::Tilemap>();
  // A cell is twice as wide as high. A step to a neighbour therefore moves half of each, (0.64,
  // 0.32), and the arrow directions below follow from this ratio.
  map->cellSize = {1.28f, 0.64f};
  map->layerHeight = 0.32f;
  map->sortingLayerName = "Background";
  auto* objectRoot = eng::GameObject::Create("objectRoot", mapGo);
  auto* textCoorRoot = eng::GameObject::Create("textCoorRoot", mapGo);
  auto* board = boardGo->AddComponent<GameTilemap>();
  board->tilemap = eng::Ref<eng::Tilemap>(map);
  board->objectRoot = objectRoot->ref();
  board->textCoorRoot = textCoorRoot->ref();
  // Indices 0 to 4 share one pivot; index 5 is added separately because its picture needs another.
  for (int i = 0; i < 5; ++i) board->groud.push_back(TileArt("ground_" + std::to_string(i) + ".svg", 64.f / 96.f));
  board->groud.push_back(TileArt("ground_5.svg", 0.5f));
  board->water = TileArt("water.svg", 64.f / 96.f);
  for (auto* look : {"board/enemy_looks/bandit_blade.json", "board/enemy_looks/bandit_axe.json",
                     "board/enemy_looks/bandit_bow.json"}) {
    // A look that can't be read is logged and still pushed as empty text, so the later looks keep
    // their index.
    auto text = eng::Assets::ReadText(look).value_or("");
    if (text.empty()) eng::Log::Warn(std::string("TileScene: 没有敌军外观 ") + look);
    board->enemyJsons.push_back(text);
  }

  if (camGo) {
    // As a child of the board, the camera is inactive too until the board is switched on. Passing
    // false keeps its local transform instead of its world position.
    camGo->SetParent(boardGo, false);
    board->cam = camGo->ref();
    // The fog: a dark field with the clear diamond round the player, riding with the camera.
    auto* maskGo = eng::GameObject::Create("mask", camGo);
    // The fog centre is at y = -0.9 and the arrow centre at -0.85. Both contain the same -1.1, so
    // a change to one needs the same change in the other.
    maskGo->transform().localPosition = {0, -1.1f + 0.2f, 100};
    auto* maskR = AddRenderer(maskGo, "Front");
    // 1000 by 600 at 50 per unit covers 20 by 12 world units, against a view 8.8 high. Zooming the
    // camera out far enough would bring the fog's edges into view.
    maskR->sprite = eng::Assets::LoadSprite("board/fog_mask.svg", 50, 0.5f, 0.5f, 1000, 600);
    board->mask = maskGo->ref();
    auto* dirs = eng::GameObject::Create("DirBtns", camGo);
    dirs->transform().localPosition = {0, 0, 100};
    // Each pair is the unit vector of a half-cell step: (0.64, 0.32) has length 0.716, giving
    // 0.894 and 0.447. Another cell ratio needs other pairs, or the arrows no longer point along
    // the grid.
    BuildDirButton(dirs, "Up", GameTilemap::Direction::Up, {0.894f, 0.447f}, board->dirBtns);
    BuildDirButton(dirs, "Left", GameTilemap::Direction::Left, {-0.894f, 0.447f}, board->dirBtns);
    BuildDirButton(dirs, "Down", GameTilemap::Direction::Down, {-0.894f, -0.447f}, board->dirBtns);
    BuildDirButton(dirs, "Right", GameTilemap::Direction::Right, {0.894f, -0.447f}, board->dirBtns);
  }

  // The counters over the board.
  auto* hud = CreateUiObject("boardHud", f.content);
  RT(hud)->Fill();
  auto* movesPanel = CreatePanel("movesPanel", hud, {420, 96}, "panel_dark");
  Place(movesPanel, Anchor::TopLeft, {30, -30});
  auto* moves = CreateText("textRestActCount", movesPanel->gameObject(), "剩余行动力: 0", 34, Skin::Gold,
                           eng::TextAlign::MiddleCenter, {400, 80});
  moves->shadow = true;
  // The "0" in the caption is a placeholder; the board holds this reference to write the real
  // count.
  board->textRestActCount = eng::Ref<Text>(moves);

  auto* badgePanel = CreatePanel("intrudePanel", hud, {330, 96}, "panel_dark");
  Place(badgePanel, Anchor::TopRight, {-30, -30});
  auto* badgeCaption = CreateText("caption", badgePanel->gameObject(), "敌酋现身倒计时", 26, Skin::TextLight,
                                  eng::TextAlign::MiddleLeft, {220, 60});
  Place(badgeCaption, Anchor::Left, {20, 0});
  auto* badge = CreateImage("reminder", badgePanel->gameObject(), Skin::Get("button"), {72, 72});
  badge->type = eng::ui::Image::Type::Sliced;
  Place(badge, Anchor::Right, {-16, 0});
  auto* badgeText = CreateText("Text", badge->gameObject(), "0", 36, Skin::TextLight, eng::TextAlign::MiddleCenter,
                               {72, 72});
  badgeText->shadow = true;
  auto* reminder = badge->gameObject()->AddComponent<UI::Reminder>();
  reminder->text = eng::Ref<Text>(badgeText);
  board->reminder = eng::Ref<UI::Reminder>(reminder);

  auto* sign = CreatePanel("enemyMoveSign", hud, {460, 90}, "panel_dark");
  Place(sign, Anchor::Top, {0, -30});
  auto* signText = CreateText("Text", sign->gameObject(), "敌军行动中……", 36, eng::Color::Rgb(0xe0, 0x5a, 0x48),
                              eng::TextAlign::MiddleCenter, {440, 80});
  signText->shadow = true;
  // Hidden from the start; the board gets the reference with which to show it.
  sign->gameObject()->SetActive(false);
  board->enemyMoveSign = sign->gameObject()->ref();

  auto* hint = CreateText("hint", hud, "W / A / S / D 或方向键移动 · Esc 设置", 24, Skin::TextLight,
                          eng::TextAlign::MiddleCenter, {900, 40});
  hint->shadow = true;
  Place(hint, Anchor::Bottom, {0, 24});

  // The board comes up before the scene object, so the scene starts with a live board and camera.
  boardGo->SetActive(true);
  f.sceneObject->SetActive(true);
}
}  // namespace

// Base steps run first. Without a GlobalScript both the collections and the music are skipped;
// without a sound manager only the music is.
void TileScene::OnInit() {
  SceneBase::OnInit();
  if (auto* g = GlobalScript::Instance()) {
    // The enemies' looks need the character kit's collections (registered once per run; a save
    // loaded from an archive has not passed the new game that registers them).
    g->InitCollection();
    if (auto* sm = g->soundManager.get()) sm->PlayMusic("格子地图", true);
  }
}

// Only stores the two builders under their names. It has to run before the scene is entered or a
// piece is instantiated.
void RegisterTileScene() {
  eng::Templates::Register("gameTileObject", BuildPiece);
  eng::SceneManager::Register("TileScene", BuildTileScene);
}

}  // namespace GameScripts::Scene
