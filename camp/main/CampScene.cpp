// The camp scene's layout: the camera over the camp area, the backdrop, the five campsites (0 to 3
// the camp's levels, 4 the tutorial camp), each with its hot spots, the ambience, the leading
// character and the stick. Every hot spot answers the trigger key E (and a tap on its building).
#include <string>

#include "battle/map/GameCamera.h"
#include "battle/unit/Role.h"
#include "battle/unit/RoleController.h"
#include "battle/unit/UnitTemplates.h"
#include "camp/main/Ambience.h"
#include "camp/main/MainScene.h"
#include "engine/core/Assets.h"
#include "engine/core/SceneManager.h"
#include "engine/fsm/Fsm.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiBuild.h"
#include "foundation/GlobalScript.h"
#include "foundation/Layers.h"
#include "foundation/Tags.h"
#include "foundation/components/Collider2dButton.h"
#include "foundation/ui/UIManager.h"
#include "foundation/ui/Widgets.h"
#include "foundation/widgets/Joystick.h"
#include "scenes/triggers/HotSpots.h"

namespace GameScripts::Scene {
using namespace eng::ui;
using Game::LevelDoor;
using Game::LevelTrigger;
using Game::PlotShowTrigger;
using Game::UITriggers;

namespace {
constexpr float kPpu = 100;
constexpr eng::Key kTriggerKey = eng::Key::E;
// The camp area (x, y, width, height): the camera's bounds; the ground is y 0 to 5.
const eng::Rect kArea{0, 0, 38, 9.6f};
const eng::Vec3 kPlayerInitPos{8.2f, 1.4f, 0};


eng::SpriteRenderer* AddSprite(eng::GameObject* parent, const std::string& name, const std::string& path,
                               eng::Vec3 pos, const std::string& layer, int order, float pivotY = 0.f) {
  auto* go = eng::GameObject::Create(name, parent);
  go->transform().localPosition = pos;
  auto* r = go->AddComponent<eng::SpriteRenderer>();
  r->sprite = eng::Assets::LoadSprite(path, kPpu, 0.5f, pivotY);
  r->sortingLayerName = layer;
  r->sortingOrder = order;
  return r;
}

eng::TextMesh* AddLabel(eng::GameObject* parent, const std::string& name, const std::string& text, eng::Vec3 pos,
                        int size, eng::Color color, int order = 20) {
  auto* go = eng::GameObject::Create(name, parent);
  go->transform().localPosition = pos;
  auto* t = go->AddComponent<eng::TextMesh>();
  t->text = text;
  t->fontSize = size;
  t->characterSize = 0.01f;
  t->color = color;
  t->bold = true;
  t->sortingLayerName = "Front";
  t->sortingOrder = order;
  return t;
}

struct Spot {
  eng::GameObject* root = nullptr;
  eng::BoxCollider2D* co = nullptr;
  eng::SpriteRenderer* building = nullptr;
  eng::GameObject* tips = nullptr;
  SceneTrigger* trigger = nullptr;
  Collider2dButton* button = nullptr;
};

// A building with its foot area (the spot's collider, where the player stands), a tappable body
// (the building's own collider and button) and its tip: the name and the key.
Spot MakeSpot(eng::GameObject* camp, const std::string& target, const std::string& art, const std::string& caption,
              eng::Vec2 pos, eng::Vec2 foot, float tipHeight) {
  constexpr float kScale = 1.25f;
  Spot s;
  s.root = eng::GameObject::Create("spot_" + target, camp);
  s.root->transform().localPosition = {pos.x, pos.y, 0};
  s.building = AddSprite(s.root, "building", "camp/" + art + ".svg", {0, -0.2f, 0}, "Unit", 0);
  auto* body = s.building->gameObject();
  body->name = "btn" + target;  // scripts click a spot's building by this name
  body->transform().localScale = {kScale, kScale, 1};
  body->layer = Layers::COLLIDER_BUTTON_INT;
  tipHeight *= 1.2f;
  auto* bodyBox = body->AddComponent<eng::BoxCollider2D>();
  bodyBox->isTrigger = true;
  if (s.building->sprite) {
    eng::Rect b = s.building->WorldBounds();
    eng::Vec3 at = body->transform().position();
    bodyBox->size = {b.w / kScale, b.h / kScale};
    bodyBox->offset = {(b.center().x - at.x) / kScale, (b.center().y - at.y) / kScale};
  }
  s.button = body->AddComponent<Collider2dButton>();
  s.co = s.root->AddComponent<eng::BoxCollider2D>();
  s.co->size = foot;
  s.co->offset = {0, foot.y * 0.5f - 0.5f};
  s.co->isTrigger = true;
  s.trigger = s.root->AddComponent<SceneTrigger>();
  s.trigger->collider2dButton = eng::Ref<Collider2dButton>(s.button);
  s.trigger->triggerKey = kTriggerKey;
  s.tips = eng::GameObject::Create("tipsNode", s.root);
  s.tips->transform().localPosition = {0, tipHeight, 0};
  // The tip's own renderer is switched off by the spot; the bubble is a child.
  s.tips->AddComponent<eng::SpriteRenderer>();
  AddSprite(s.tips, "bubble", "camp/tip_bubble.svg", {0, 0, 0}, "Front", 18, 0.5f);
  AddLabel(s.tips, "textName", caption, {0, 0.17f, 0}, 34, eng::Color::Rgb(0x3a, 0x27, 0x18));
  AddLabel(s.tips, "textKey", "按 E 进入", {0, -0.2f, 0}, 24, eng::Color::Rgb(0xa8, 0x32, 0x2a));
  s.tips->SetActive(false);
  // The building's name on its sign, always shown (also what scripts click it by).
  AddLabel(body, "sign", caption, {0, -0.34f, 0}, 21, eng::Color::Rgb(0xf7, 0xec, 0xd2), 5);
  return s;
}

struct ScreenSpot {
  const char* uiName;
  const char* art;
  const char* caption;
  float x, y, tipHeight;
};

// The screen spots of the camp's levels: where each building stands.
const ScreenSpot kScreenSpots[] = {
    {"TrainUI", "train", "校场", 3.6f, 4.3f, 2.5f},      {"GeneralUI", "general", "将军府", 8.6f, 4.5f, 3.0f},
    {"TalentUI", "talent", "书院", 13.0f, 4.4f, 2.7f},   {"StorageUI", "storage", "仓库", 17.2f, 4.4f, 2.6f},
    {"ShopUI", "shop", "集市", 21.4f, 4.3f, 2.5f},       {"TaskUI", "task", "告示牌", 25.2f, 4.2f, 2.3f},
    {"TrendUI", "trend", "沙盘", 28.8f, 4.2f, 2.1f},     {"HistoryUI", "history", "时光机", 32.4f, 4.4f, 2.8f},
    {"RoundUI", "round", "点将台", 23.2f, 1.5f, 2.3f},
};

void BuildBackdrop(eng::GameObject* camp, int level) {
  std::string n = std::to_string(level);
  AddSprite(camp, "ground", "camp/ground_" + n + ".svg", {kArea.w * 0.5f, -0.6f, 0}, "Background", 0);
  AddSprite(camp, "wall", "camp/wall_" + n + ".svg", {kArea.w * 0.5f, 5.0f, 0}, "Background", 2);
}

eng::GameObject* BuildCampsite(eng::GameObject* parent, int level) {
  auto* camp = eng::GameObject::Create("camp" + std::to_string(level), parent);
  BuildBackdrop(camp, level);
  auto* spots = eng::GameObject::Create("spots", camp);
  auto* triggers = spots->AddComponent<UITriggers>();
  // The board: a scene spot, first in the frame's order.
  auto board = MakeSpot(spots, "TileScene", "board", "舆图", {14.4f, 1.5f}, {2.2f, 1.4f}, 2.3f);
  triggers->sceneDatas.push_back({"TileScene", eng::Ref<eng::Collider2D>(board.co),
                                  eng::Ref<eng::SpriteRenderer>(board.building), board.tips->ref(),
                                  eng::Ref<SceneTrigger>(board.trigger)});
  for (auto& d : kScreenSpots) {
    auto s = MakeSpot(spots, d.uiName, d.art, d.caption, {d.x, d.y}, {2.6f, 1.3f}, d.tipHeight);
    triggers->datas.push_back({d.uiName, eng::Ref<eng::Collider2D>(s.co), eng::Ref<eng::SpriteRenderer>(s.building),
                               s.tips->ref(), eng::Ref<SceneTrigger>(s.trigger)});
  }
  // A herald with a story before the martial tournament.
  auto herald = MakeSpot(spots, "PlotShow", "herald", "传令官", {28.2f, 1.5f}, {1.8f, 1.4f}, 2.5f);
  auto* plot = herald.root->AddComponent<PlotShowTrigger>();
  plot->coBtn = eng::Ref<Collider2dButton>(herald.button);
  plot->co = eng::Ref<eng::Collider2D>(herald.co);
  plot->tipsNode = herald.tips->ref();
  plot->trigger = eng::Ref<SceneTrigger>(herald.trigger);
  plot->level = "60001";
  plot->content =
      "传令官一路小跑进营，气还没喘匀就嚷开了：\n\n"
      "“天下第一武道会开张啦！各路英雄都去了，奖品是一块写着‘天下第一’的牌匾！”\n\n"
      "主角问：“牌匾是什么做的？”\n传令官压低声音：“纸糊的。但面子是真的。”\n\n"
      "主角整了整衣冠——为了面子，这一趟非去不可。";
  // The camp gate: walking through it starts the current target level.
  auto* gate = eng::GameObject::Create("gate", camp);
  gate->transform().localPosition = {35.2f, 2.4f, 0};
  AddSprite(gate, "building", "camp/gate_" + std::to_string(level) + ".svg", {0, -1.9f, 0}, "Unit", 1);
  AddLabel(gate, "sign", "出征", {0, 2.3f, 0}, 30, eng::Color::Rgb(0xf7, 0xec, 0xd2), 5);
  // The door itself is the road beyond the gate, at the camp's right edge.
  auto* road = eng::GameObject::Create("levelDoor", camp);
  road->transform().localPosition = {kArea.w - 0.2f, 2.0f, 0};
  auto* gateBox = road->AddComponent<eng::BoxCollider2D>();
  gateBox->size = {0.8f, 4.0f};
  gateBox->isTrigger = true;
  road->AddComponent<LevelDoor>();
  return camp;
}

eng::GameObject* BuildTutorialCamp(eng::GameObject* parent) {
  auto* camp = eng::GameObject::Create("camp4", parent);
  BuildBackdrop(camp, 4);
  auto* spots = eng::GameObject::Create("spots", camp);
  // The tent on the right: the tutorial battle's preparation.
  auto tent = MakeSpot(spots, "Level90001", "command_tent", "中军大帐", {31.5f, 3.6f}, {3.4f, 1.6f}, 3.6f);
  auto* t = tent.root->AddComponent<LevelTrigger>();
  t->co = eng::Ref<eng::Collider2D>(tent.co);
  t->tipsNode = tent.tips->ref();
  t->trigger = eng::Ref<SceneTrigger>(tent.trigger);
  t->level = "90001";
  t->constIndexes = {0, 1, 2};
  tent.button->onClick.AddListener([ref = eng::Ref<LevelTrigger>(t)] {
    if (auto* x = ref.get()) x->Open();
  });
  // Where the tutorial's four advisers stand (their lessons place them here).
  auto* posts = eng::GameObject::Create("advisers", camp);
  const float xs[4] = {9.5f, 14.5f, 19.5f, 24.5f};
  for (int i = 0; i < 4; ++i) {
    auto* p = eng::GameObject::Create("adviserPost" + std::to_string(i), posts);
    p->transform().localPosition = {xs[i], 2.6f, 0};
  }
  AddLabel(camp, "hint", "向右走，去右侧的中军大帐", {18, 5.2f, 0}, 30, eng::Color::Rgb(0xf7, 0xec, 0xd2), 5);
  return camp;
}

void BuildMainScene() {
  eng::SortingLayers::Set({"Background", "Unit", "Fg", "Front", "Default"});
  auto f = UI::Widgets::BuildSceneFrame("MainScene", eng::Color::Rgb(0x9c, 0xc3, 0xd5));
  f.sceneObject->SetActive(false);
  auto* scene = f.sceneObject->AddComponent<MainScene>();
  scene->sceneName = "MainScene";
  scene->uiManager = eng::Ref<Managers::UIManager>(f.ui);
  scene->area = kArea;
  if (auto* g = GlobalScript::Instance()) g->InitCollection();

  auto* camGo = eng::GameObject::Find("Main Camera");
  if (camGo) {
    auto* cam = camGo->GetComponent<eng::Camera>();
    if (cam) {
      cam->orthographicSize = 4.7f;
      scene->mainCamera = eng::Ref<eng::Camera>(cam);
    }
    camGo->transform().localPosition = {kArea.w * 0.5f, 4.8f, -10};
    auto* gc = camGo->AddComponent<Game::GameCamera>();
    gc->cam = eng::Ref<eng::Camera>(cam);
    scene->gameCamera = eng::Ref<Game::GameCamera>(gc);
  }

  auto* world = eng::GameObject::Create("world");
  AddSprite(world, "sky", "camp/sky.svg", {kArea.w * 0.5f, 4.0f, 0}, "Background", -10);
  auto* campsRoot = eng::GameObject::Create("camps", world);
  for (int i = 0; i < 4; ++i) scene->camps.push_back(BuildCampsite(campsRoot, i)->ref());
  scene->camps.push_back(BuildTutorialCamp(campsRoot)->ref());
  for (auto& c : scene->camps) c->SetActive(false);
  scene->walkArea = {0.4f, 0.3f, kArea.w - 0.8f, 3.2f};

  // The ambience: the roster's figures at their activities.
  Camp::BuildAmbience(world);

  // The leading character.
  auto* units = eng::GameObject::Create("units", world);
  auto* role = Game::GameUnit::BuildUnit(units, Game::GameUnit::UnitKind::Leader);
  if (role) {
    role->gameObject()->name = "player";
    role->gameObject()->tag = Tags::PLAYER;
    for (auto* c : role->gameObject()->GetComponentsInChildren<eng::Collider2D>(true))
      if (c->gameObject()->layer == Layers::HIT_BOX_INT) c->gameObject()->tag = Tags::PLAYER;
    if (role->aiFsm) role->aiFsm->setEnabled(false);
    scene->playerRole = eng::Ref<Game::GameUnit::Role>(role);
    role->gameObject()->transform().localScale = {0.8f, 0.8f, 1};
    if (auto* rc = role->gameObject()->GetComponent<Game::GameUnit::RoleController>())
      scene->player = eng::Ref<eng::Component>(rc);
  }
  scene->playerInitPos = kPlayerInitPos;

  // The stick and the key hint.
  auto* pad = CreateImage("joystick", f.content, Skin::Get("panel_dark"), {240, 240}, eng::Color{1, 1, 1, 0.45f});
  Place(pad, Anchor::BottomLeft, {60, 60});
  auto* handle = CreateImage("handle", pad->gameObject(), Skin::Get("slider_handle"), {100, 100});
  handle->raycastTarget = false;
  auto* stick = pad->gameObject()->AddComponent<UI::VirtualStick>();
  stick->background = pad->gameObject()->ref();
  stick->handle = handle->gameObject()->ref();
  auto* joy = pad->gameObject()->AddComponent<UI::Joystick>();
  joy->joystick = eng::Ref<UI::VirtualStick>(stick);
  scene->joystick = eng::Ref<eng::Component>(joy);
  // A dark strip under the key hint: the light camp ground would swallow light text.
  auto* hintBack = CreateImage("hintBack", f.content, Skin::Get("panel_dark"), {1160, 48}, eng::Color{1, 1, 1, 0.7f});
  hintBack->raycastTarget = false;
  Place(hintBack, Anchor::Bottom, {0, 16});
  auto* hint = CreateText("hint", f.content, "W / A / S / D 或方向键走动 · 站到建筑前按 E 或点击建筑进入 · Esc 设置", 24,
                          Skin::TextLight, eng::TextAlign::MiddleCenter, {1400, 40});
  hint->shadow = true;
  Place(hint, Anchor::Bottom, {0, 20});

  // The character editor the developer panel opens (hidden until then).
  if (auto* ed = eng::Templates::Instantiate("CharacterEditor", f.ui->uiRoot.get())) {
    ed->SetActive(false);
    scene->characterEditor = ed->ref();
  }

  f.sceneObject->SetActive(true);
}
}  // namespace

void RegisterMainScene() {
  Camp::RegisterAmbience();
  eng::SceneManager::Register("MainScene", BuildMainScene);
}


}  // namespace GameScripts::Scene
