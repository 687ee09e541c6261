#include "battle/scene/BattleSandbox.h"

#include <map>
#include <sstream>

#include "battle/ai/Offense.h"
#include "battle/map/GameCamera.h"
#include "battle/map/GameMap.h"
#include "battle/map/MapController.h"
#include "battle/scene/BattleSeams.h"
#include "battle/scene/CampController.h"
#include "battle/scene/BattleStage.h"
#include "battle/scene/GameController.h"
#include "battle/scene/GameScene.h"
#include "battle/unit/BattleComp.h"
#include "battle/unit/Role.h"
#include "battle/unit/RoleController.h"
#include "battle/unit/UnitSeams.h"
#include "battle/unit/UnitTemplates.h"
#include "battle/character/BaseCharacter.h"
#include "data/managers/GameData.h"
#include "data/records/ArmyCharacterInfo.h"
#include "data/records/LeaderCharactereInfo.h"
#include "data/tables/EquipTable.h"
#include "engine/core/App.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/fsm/Fsm.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Skin.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "foundation/EventBus.h"
#include "foundation/GameConfig.h"
#include "foundation/GlobalScript.h"
#include "foundation/PropertyController.h"
#include "foundation/save/SaveMgr.h"
#include "foundation/scene/SceneMgr.h"
#include "foundation/ui/UIManager.h"
#include "foundation/ui/Widgets.h"
#include "foundation/widgets/Bars.h"

namespace GameScripts::Game::Sandbox {

using namespace eng::ui;
using GameUnit::Role;
using UI::Components::ArmyCharacterInfo;
using UI::Components::GeneralCharacterInfo;
using UI::Components::PlayerCharacterInfo;

namespace {

struct SideSize {
  int leader = 1, generals = 2, soldiers = 17;
};

struct Options {
  SideSize sides[2] = {{1, 2, 17}, {1, 1, 3}};
  std::string map = "Map_平原";
  bool chestOnWin = false;
  float flag = 8;
};

Options ReadOptions() {
  Options o;
  const auto& extra = eng::App::options().extra;
  for (size_t i = 0; i < extra.size(); ++i) {
    const std::string& a = extra[i];
    bool hasV = i + 1 < extra.size();
    if (a == "--sides" && hasV) {
      std::string v = extra[++i];
      int vals[6] = {1, 2, 17, 1, 1, 3};
      if (std::sscanf(v.c_str(), "%d,%d,%d:%d,%d,%d", &vals[0], &vals[1], &vals[2], &vals[3], &vals[4], &vals[5]) == 6) {
        for (int s = 0; s < 2; ++s)
          o.sides[s] = {std::clamp(vals[s * 3], 0, 1), std::clamp(vals[s * 3 + 1], 0, 3), std::clamp(vals[s * 3 + 2], 0, 150)};
      } else {
        eng::Log::Warn("battlesandbox: --sides wants L,G,S:L,G,S, got '" + v + "'");
      }
    } else if (a == "--map" && hasV) {
      o.map = extra[++i];
    } else if (a == "--chest-on-win") {
      o.chestOnWin = true;
    } else if (a == "--flag" && hasV) {
      o.flag = std::max(0.5f, std::stof(extra[++i]));
    }
  }
  return o;
}

const char* kLookPaths[4] = {"looks/default_army_spear.json", "looks/default_army_sword.json",
                             "looks/default_army_bow.json", "looks/default_army_axe.json"};

std::string LookText(int i) {
  auto t = eng::Assets::ReadText(kLookPaths[i % 4]);
  return t ? *t : std::string();
}

void MarchUnit(GameScene* scene, int camp, eng::GameObject* unit);

// ---------------------------------------------------------------- stand-in generator
class SandboxGenerator : public RoleGeneratorBase {
 public:
  int camp = 0;
  std::shared_ptr<ArmyCharacterInfo> record;
  void Setup(ArmyCharacterInfo* info) override {
    CharacterInfo = info;
    GeneratedCount = 0;
    RemainCount = 0;
  }
  bool Drop(eng::Vec3 pos, int face) override {
    auto* scene = GameScene::instance;
    if (!scene || !CharacterInfo || GeneratedCount >= CharacterInfo->ArmyCount()) return false;
    Role* role = scene->CreateRole(Config::GameConfig::Instance().armyTemplate, camp);
    if (!role) return false;
    auto* go = role->gameObject();
    go->transform().setPosition(pos);
    if (role->character) {
      role->character->FromJson(CharacterInfo->path);
      role->character->Face(face < 0 ? Character::FaceDirection::Left : Character::FaceDirection::Right);
    }
    if (auto* mc = scene->mapController.get()) {
      role->battleRow = mc->GetRowByPos(pos.xy());
      role->battleCol = mc->AssignArea(role->battleRow);
      // In the sandbox a soldier's battle area is the whole field (a group past the grid): it never
      // walks back to a box, so its march carries it over to the enemy, looking out all the way.
      auto* m = mc->Map.get();
      if (m) role->battleRow = (int)m->battleAreaGroups.size();
    }
    role->Init(CharacterInfo->Level(), record, false, 0, 0, camp);
    if (role->prop.moveSpeed) role->prop.moveSpeed->Add(PropertyChangeType::Attach, 300);
    GameUnit::UnitSkills::Setup(go->GetComponent<GameUnit::RoleController>(), "10001", "10002");
    go->SetActive(true);
    EventBus::Emit(EventBus::onRoleGenerated, camp);
    auto self = eng::Ref<SandboxGenerator>(this);
    role->onDead.Add(Handler<Role*>(this, "remain", [self](Role*) {
      if (auto* g = self.get()) --g->RemainCount;
    }));
    MarchUnit(scene, camp, go);
    ++GeneratedCount;
    ++RemainCount;
    onDroped.Invoke();
    return true;
  }
};

// ---------------------------------------------------------------- stand-in heads-up screen
class SandboxChestSlot : public TreasureSlot {
 public:
  eng::Ref<Text> count;
  int opened = 0;
  void Refresh() {
    if (auto* t = count.get()) t->text = "x" + std::to_string(RealCount);
  }
  void Increase(eng::Transform* from) override {
    if (from) eng::GameObject::DestroyImmediate(from->gameObject());
    Refresh();
  }
  eng::Task<bool> Open() override {
    --RealCount;
    ++opened;
    Refresh();
    eng::Log::Info("battlesandbox: chest opened");
    co_await eng::DelayReal(0.3f);
    co_return true;
  }
};

class SandboxHud : public BattleHud {
 public:
  void Update() override {
    for (auto& s : treasures)
      if (auto* slot = dynamic_cast<SandboxChestSlot*>(s.get())) slot->Refresh();
  }
};

eng::GameObject* BuildHud(eng::GameObject* parent) {
  auto* go = CreateUiObject("GameUI", parent);
  RT(go)->Fill();
  auto* hud = go->AddComponent<SandboxHud>();
  auto* mask = CreateMask("mask", go, 0.f);
  mask->gameObject()->SetActive(false);
  hud->mask = mask->gameObject()->ref();
  auto* bgMask = CreateMask("bgMask", go, 0.55f);
  bgMask->gameObject()->SetActive(false);
  hud->bgMask = bgMask->gameObject()->ref();
  auto* row = CreatePanel("treasureRoot", go, {520, 96}, "panel_dark");
  Place(row, Anchor::BottomRight, {-290, 70});  // the top lane of the field stays clear
  hud->treasureRoot = row->gameObject()->ref();
  auto& phase = Config::GameConfig::Instance().phaseColors;
  for (int q = 0; q < 5; ++q) {
    auto* cell = CreateUiObject("treasure" + std::to_string(q), row->gameObject(), {90, 80});
    Place(cell, Anchor::Left, {20 + q * 100.f, 0});
    auto* icon = CreateImage("icon", cell, eng::Assets::LoadSprite("ui/icon_gold.svg", 100), {44, 44});
    icon->color = phase[(size_t)q];
    Place(icon, Anchor::Top, {0, -4});
    auto* t = CreateText("count", cell, "x0", Skin::SmallSize, Skin::TextLight, eng::TextAlign::MiddleCenter, {90, 30});
    Place(t, Anchor::Bottom, {0, 2});
    auto* slot = cell->AddComponent<SandboxChestSlot>();
    slot->count = eng::Ref<Text>(t);
    hud->treasures.push_back(eng::Ref<TreasureSlot>(slot));
  }
  return go;
}

// ---------------------------------------------------------------- stand-in result screen
class SandboxResult : public UI::UIBase {
 public:
  eng::Ref<Text> title, body;
  void OnEnter(const UI::UIArgs& args) override {
    GamingDataManager* stats = nullptr;
    bool succ = false;
    if (args.size() >= 2) {
      if (auto* s = std::any_cast<GamingDataManager*>(&args[0])) stats = *s;
      if (auto* b = std::any_cast<bool>(&args[1])) succ = *b;
    }
    if (auto* t = title.get()) {
      t->text = succ ? "胜利" : "失败";
      t->color = succ ? Skin::Gold : Skin::Vermilion;
    }
    static const char* labels[9] = {"战斗时长", "获得金币", "击败敌人", "阵亡士兵", "救回士兵",
                                    "援军人数", "阵亡武将", "俘虏人数", "获得装备"};
    std::ostringstream os;
    if (stats) {
      auto counters = stats->Counters();
      for (size_t i = 0; i < counters.size(); ++i) {
        os << labels[i] << "：" << counters[i].second->Value();
        os << (i % 3 == 2 ? "\n" : "    ");
      }
      std::ostringstream log;
      log << "battlesandbox: result " << (succ ? "victory" : "defeat");
      for (auto& [n, c] : counters) log << " " << n << "=" << c->Value();
      eng::Log::Info(log.str());
    }
    if (auto* b = body.get()) b->text = os.str();
  }
};

eng::GameObject* BuildResult(eng::GameObject* parent) {
  auto* go = CreateUiObject("GameOverUI", parent);
  RT(go)->Fill();
  auto* ui = go->AddComponent<SandboxResult>();
  CreateMask("mask", go, 0.6f);
  auto* panel = CreatePanel("panel", go, {1100, 620});
  Place(panel, Anchor::Center);
  auto* title = CreateText("title", panel->gameObject(), "", 96, Skin::Gold, eng::TextAlign::MiddleCenter, {900, 140});
  title->shadow = true;
  Place(title, Anchor::Top, {0, -40});
  auto* body = CreateText("counters", panel->gameObject(), "", Skin::BodySize, Skin::Ink, eng::TextAlign::MiddleCenter,
                          {1000, 300});
  Place(body, Anchor::Center, {0, -20});
  auto* again = CreateButton("btnAgain", panel->gameObject(), "再战一场", {300, 84});
  Place(again, Anchor::Bottom, {-180, 40});
  again->onClick.AddListener([] { eng::SceneManager::LoadSceneAsync("battlesandbox"); });
  auto* back = CreateButton("btnBack", panel->gameObject(), "返回标题", {300, 84});
  Place(back, Anchor::Bottom, {180, 40});
  back->onClick.AddListener([] { Managers::SceneMgr::ToMenuScene().Forget("sandbox back"); });
  ui->title = eng::Ref<Text>(title);
  ui->body = eng::Ref<Text>(body);
  return go;
}

// ---------------------------------------------------------------- the scene
class BattleSandboxScene : public GameScene {
 public:
  Options opt;
  std::vector<eng::Ref<eng::GameObject>> roots;
  std::vector<eng::Ref<CampController>> desks;
  eng::Ref<eng::GameObject> leader;
  int leaderFellAt = -1;
  eng::Vec2 lastEnemyPos{45, 3.9f};

  std::vector<eng::GameObject*> campRoots() const override {
    std::vector<eng::GameObject*> out;
    for (auto& r : roots) out.push_back(r.get());
    return out;
  }
  BattleScheduler& scheduler() override { return gameController->scheduler; }
  bool gameOvered() const override { return gameController && gameController->gameOvered; }
  void GameOver(bool isSucc, bool needOpenTreasure) override {
    GameScene::GameOver(isSucc, needOpenTreasure);
    int t = StatsTime();
    eng::Log::Info(std::string("battlesandbox: battle over, ") + (isSucc ? "victory" : "defeat") + " at second " +
                   std::to_string(t));
    if (auto* stats = gameController->gamingDataManager.get()) {
      std::ostringstream log;
      log << "battlesandbox: counters";
      for (auto& [n, c] : stats->Counters()) log << " " << n << "=" << c->Value();
      eng::Log::Info(log.str());
    }
    if (!isSucc && leaderFellAt >= 0 && t == leaderFellAt + 1)
      eng::Log::Info("battlesandbox: defeat came in the second after the leader fell");
    if (isSucc && opt.chestOnWin) {
      if (DropTreasure(lastEnemyPos, -1)) eng::Log::Info("battlesandbox: a chest is in flight as the battle is won");
    }
    for (auto& d : desks)
      if (auto* c = d.get())
        if (auto* bar = c->progressArmyFlag.get()) bar->needUpdate = false;
    gameController->GameOver(isSucc, needOpenTreasure);
  }
  void OnPause() override {}
  void OnResume() override {}
  bool isPloting() const override { return IsPloting; }
  std::vector<AutoGenerated::EquipTable::Line*> dropEquips() const override {
    std::vector<AutoGenerated::EquipTable::Line*> out;
    for (auto& l : AutoGenerated::EquipTable::lines()) out.push_back(&l);
    return out;
  }
  int dropPropRatio() const override { return 5; }
  int dropBuffRatio() const override { return 5; }
  bool Valid(eng::Vec3 pos) const override { return mapController && mapController->Valid(pos.xy()); }
  bool CheckVictory() override { return gameController->CheckVictory(); }

  int StatsTime() const {
    auto* gc = gameController.get();
    return (gc && gc->gamingDataManager) ? gc->gamingDataManager->gameTime.Value() : 0;
  }

  void Start() override {
    if (!inited()) OnInit();
  }
  // A battle report every ten seconds: units and hit points of each side and the AI states.
  int _reported = 0;
  int _marchTick = 0;
  void Update() override {
    // Idle units march again: in the sandbox nobody waits in an empty field.
    if (++_marchTick % 30 == 0)
      for (int c = 0; c < 2 && c < (int)roots.size(); ++c)
        if (auto* r = roots[(size_t)c].get())
          for (auto& ch : r->children()) {
            auto* role = ch->GetComponent<Role>();
            auto* ctl = ch->GetComponent<GameUnit::RoleController>();
            if (!role || !ctl || !role->aiFsm || role->aiFsm->ActiveStateName() != "Think") continue;
            if (ctl->followTarget && !ctl->followTarget->IsDead()) continue;
            if (auto* a = areas[c].get()) March(ch.get(), a);
          }
    int t = StatsTime();
    if (t < _reported + 10) return;
    _reported = t;
    std::map<std::string, int> states;
    std::ostringstream os;
    os << "battlesandbox: second " << t << ":";
    for (size_t c = 0; c < roots.size(); ++c) {
      int n = 0, hp = 0;
      if (auto* r = roots[c].get())
        for (auto& ch : r->children()) {
          auto* role = ch->GetComponent<Role>();
          if (!role) continue;
          ++n;
          if (role->battleComp && role->battleComp->attackProp.hp) hp += role->battleComp->attackProp.hp->Value();
          if (role->aiFsm) ++states[role->aiFsm->ActiveStateName()];
        }
      os << " camp" << c << " " << n << " units (hp " << hp << ")";
    }
    os << "; AI";
    for (auto& [k, v] : states) os << " " << k << " " << v;
    eng::Log::Info(os.str());
  }
  void OnInit() override {
    GameScene::OnInit();
    gameController->Init();
    EventBus::On(EventBus::onRoleDead, Handler<Role*>(this, &BattleSandboxScene::OnAnyDeath));
    Setup().BindTo(gameObject()).Forget("battlesandbox setup");
  }
  void OnDestroy() override {
    EventBus::Off(EventBus::onRoleDead, Handler<Role*>(this, &BattleSandboxScene::OnAnyDeath));
    GameScene::OnDestroy();
  }
  void OnAnyDeath(Role* r) {
    if (!r) return;
    if (r->Camp() != 0) lastEnemyPos = r->transform().position().xy();
    if (r->gameObject() == leader.get()) {
      leaderFellAt = StatsTime();
      eng::Log::Info("battlesandbox: the leader fell at second " + std::to_string(leaderFellAt));
    }
    if (r->Camp() < (int)desks.size())
      if (auto* d = desks[(size_t)r->Camp()].get())
        if (auto* bar = d->progressArmyFlag.get()) bar->Increase(-1);
  }

  eng::Ref<eng::BoxCollider2D> areas[2];
  eng::Task<void> Setup();
  void BuildSide(int camp);
  void March(eng::GameObject* unit, eng::BoxCollider2D* area);
};

eng::Task<void> BattleSandboxScene::Setup() {
  // A new-game save in the user folder, loaded like the game loads it.
  auto* g = GlobalScript::Instance();
  if (g) {
    while (!g->Initialed() && !g->startup.IsDone()) co_await eng::NextFrame();
    SaveMgr::NewGame();
    g->InitCollection();
    co_await g->LoadDatas();
  }
  eng::Log::Info("battlesandbox: new game ready, map " + opt.map);
  if (!mapController->Setup(opt.map)) co_return;
  auto* map = mapController->Map.get();
  gameCamera->Init(nullptr, mapController->cameraArea);
  BuildSide(0);
  BuildSide(1);
  if (auto* l = leader.get()) gameCamera->Init(l, mapController->cameraArea);
  else gameCamera->transform().setPosition({map->width / 2, 5.4f, gameCamera->transform().position().z});
  gameController->gamingDataManager->generatedArmyCount = roots[0]->transform().childCount();
  if (auto* ui = uiManager.get()) ui->LoadUI(GameController::kGameUI);
  std::ostringstream os;
  os << "battlesandbox: sides " << roots[0]->transform().childCount() << " against " << roots[1]->transform().childCount();
  eng::Log::Info(os.str());
}

void MarchUnit(GameScene* scene, int camp, eng::GameObject* unit) {
  if (auto* sb = dynamic_cast<BattleSandboxScene*>(scene))
    if (auto* a = sb->areas[camp].get()) sb->March(unit, a);
}

std::shared_ptr<ArmyCharacterInfo> ArmyRecord(const char* name, int look, int count, int level) {
  auto r = std::make_shared<ArmyCharacterInfo>();
  r->name = name;
  r->path = LookText(look);
  r->Level(level);
  r->ArmyCount(count);
  return r;
}

void BattleSandboxScene::BuildSide(int camp) {
  const SideSize& side = opt.sides[camp];
  auto* map = mapController->Map.get();
  eng::Vec2 lead = (camp == 0 ? map->selfPlayerPos : map->enemyPlayerPos)->transform().position().xy();
  eng::Vec2 army = (camp == 0 ? map->selfPos : map->enemyPos)->transform().position().xy();
  int face = camp == 0 ? 1 : -1;
  const auto& cfg = Config::GameConfig::Instance();

  // The area the generals' offence heads for: the other side's deployment box.
  auto* areaGo = eng::GameObject::Create(camp == 0 ? "enemyArea" : "playerArea");
  eng::Vec2 other = (camp == 0 ? map->enemyPos : map->selfPos)->transform().position().xy();
  areaGo->transform().setPosition({other.x, other.y, 0});
  auto* area = areaGo->AddComponent<eng::BoxCollider2D>();
  area->size = {6, 7};
  area->isTrigger = true;
  area->setEnabled(false);  // a marker only

  if (side.leader) {
    Role* r = CreateRole(camp == 0 ? cfg.playerTemplate : GameUnit::UnitTemplateName(GameUnit::UnitKind::LayeredGeneral), camp);
    if (r) {
      auto info = std::make_shared<PlayerCharacterInfo>();
      info->name = camp == 0 ? "主公" : "敌将";
      info->path = LookText(1);
      info->Level(5);
      r->gameObject()->transform().setPosition({lead.x, lead.y, 0});
      if (r->character) {
        r->character->FromJson(info->path);
        r->character->Face(face < 0 ? Character::FaceDirection::Left : Character::FaceDirection::Right);
      }
      if (auto* mc = mapController.get()) {
        r->battleCol = mc->GetRowByPos(transform().position().xy());
        r->battleRow = mc->AssignArea(r->battleCol);
      }
      r->Init(5, info, true, camp == 0 ? 0 : 900, camp == 0 ? 0 : 45, camp);
      r->gameObject()->SetActive(true);
      if (camp == 0) {
        leader = r->gameObject()->ref();
        player = eng::Ref<eng::Component>(r->gameObject()->GetComponent<GameUnit::RoleController>());
      }
    }
  }
  std::vector<std::shared_ptr<GeneralCharacterInfo>> generals;
  static const char* kNames[2][2] = {{"关小羽", "张小飞"}, {"吕大布", "华小雄"}};
  int ng = std::min(side.generals, 2);
  for (int i = 0; i < ng; ++i) {
    auto g = std::make_shared<GeneralCharacterInfo>();
    g->name = kNames[camp][i];
    g->path = LookText(i + 2);
    g->Level(3);
    generals.push_back(g);
  }
  TeamSequence seq;
  std::vector<eng::Vec2> places = {{army.x, army.y + 2.2f}, {army.x, army.y - 2.2f}, {army.x, army.y}};
  CreateGenerals(generals, seq, places, camp, area);

  // The squads and their desk; the opening soldiers come through the generators.
  auto* deskGo = eng::GameObject::Create(camp == 0 ? "campController0" : "campController1");
  deskGo->SetActive(false);
  auto* desk = deskGo->AddComponent<CampController>();
  desk->camp = camp;
  desk->rootNode = roots[(size_t)camp];
  static const char* kSquads[3] = {"长枪兵", "刀盾兵", "弓箭手"};
  std::vector<ArmyCharacterInfo*> infos;
  for (int k = 0; k < 3; ++k) {
    auto* gen = eng::GameObject::Create(std::string("roleGenerator") + std::to_string(k), deskGo)
                    ->AddComponent<SandboxGenerator>();
    gen->camp = camp;
    int share = side.soldiers / 3 + (k < side.soldiers % 3 ? 1 : 0);
    gen->record = ArmyRecord(kSquads[k], k == 2 ? 2 : k, share + (camp == 0 ? 12 : 0), 2);
    if (camp == 0) gen->keycodes = {k == 0 ? eng::Key::F1 : k == 1 ? eng::Key::F2 : eng::Key::F3};
    desk->roleGenerators.push_back(eng::Ref<RoleGeneratorBase>(gen));
    infos.push_back(gen->record.get());
  }
  desk->Setup(infos, {{army.x - face * 3.f, 1.5f}, {army.x - face * 3.f, 3.9f}, {army.x - face * 3.f, 6.3f}});
  // The army flag and the window of the player's desk on the heads-up layer.
  if (auto* ui = uiManager.get()) {
    auto* content = ui->uiRoot->parent() ? ui->uiRoot->parent() : ui->uiRoot.get();
    auto* flagGo = CreateUiObject(camp == 0 ? "progressArmyFlag" : "progressArmyFlagEnemy", content, {360, 34});
    Place(flagGo, camp == 0 ? Anchor::TopLeft : Anchor::TopRight, {camp == 0 ? 230.f : -230.f, -40});
    auto* back = CreateImage("back", flagGo, eng::Assets::LoadSprite("ui/slider_track.svg", 100), {360, 34});
    back->type = Image::Type::Sliced;
    auto* fill = CreateImage("bar", flagGo, eng::Assets::LoadSprite("ui/slider_fill.svg", 100), {352, 26});
    fill->type = Image::Type::Filled;
    fill->color = camp == 0 ? Skin::Jade : Skin::Vermilion;
    auto* label = CreateText("label", flagGo, camp == 0 ? "我军军旗" : "敌军军旗", Skin::SmallSize, Skin::TextLight,
                             eng::TextAlign::MiddleCenter, {360, 34});
    label->shadow = true;
    auto* bar = flagGo->AddComponent<UI::ProgressBar>();
    bar->bar = eng::Ref<Image>(fill);
    bar->cd = opt.flag;
    bar->needUpdate = true;
    desk->progressArmyFlag = eng::Ref<UI::ProgressBar>(bar);
    if (camp == 0) {
      auto* win = CreatePanel("roleGeneratorRoot", content, {420, 70}, "panel_dark");
      Place(win, Anchor::TopLeft, {230, -100});
      auto* t = CreateText("textRemainGenerateaCount", win->gameObject(), "剩余次数：0", Skin::SmallSize, Skin::Gold,
                           eng::TextAlign::MiddleCenter, {400, 60});
      desk->roleGeneratorRoot = win->gameObject()->ref();
      desk->textRemainGenerateaCount = eng::Ref<Text>(t);
    } else {
      auto* win = CreateUiObject("roleGeneratorRootEnemy", content, {10, 10});
      desk->roleGeneratorRoot = win->ref();
    }
  }
  deskGo->SetActive(true);
  desks.push_back(eng::Ref<CampController>(desk));
  // Opening soldiers: round-robin over the squads, a column growing away from the enemy.
  for (int i = 0; i < side.soldiers; ++i) {
    int k = i % 3, j = i / 3;
    eng::Vec2 off{-face * 1.2f * (float)(j % 5), -0.5f + 0.5f * (float)((j / 5) % 3)};
    desk->Generate(k, off);
  }
  desk->armyCanGenerateCount = 0;
  areas[camp] = eng::Ref<eng::BoxCollider2D>(area);
  for (auto& ch : roots[(size_t)camp]->children()) March(ch.get(), area);
}

// In the sandbox every unit marches on the other side until it sees somebody (the level battle's
// soldiers wait in their areas for the generals to bring the fight to them).
void BattleSandboxScene::March(eng::GameObject* unit, eng::BoxCollider2D* area) {
  auto* ctl = unit->GetComponent<GameUnit::RoleController>();
  if (!ctl) return;
  auto* off = unit->GetComponentInChildren<GameUnit::RoleBehaviour::Offense>(true);
  if (!off) off = unit->AddComponent<GameUnit::RoleBehaviour::Offense>();
  off->roleController = eng::Ref<GameUnit::RoleController>(ctl);
  if (!off->enemyArea) off->enemyArea = eng::Ref<eng::BoxCollider2D>(area);
  off->setEnabled(true);
  ctl->offense = off;
}

void Build() {
  Options opt = ReadOptions();
  auto f = UI::Widgets::BuildSceneFrame("BattleSandbox", eng::Color::Rgb(0x2a, 0x22, 0x1a));
  f.sceneObject->SetActive(false);
  f.sceneObject->transform().localPosition = {30, 3.9f, 0};
  auto& cfgui = Config::GameConfig::Instance();
  if (!cfgui.HasUI(GameController::kGameUI)) cfgui.RegisterUI(GameController::kGameUI, BuildHud);
  if (!cfgui.HasUI(GameController::kGameOverUI)) cfgui.RegisterUI(GameController::kGameOverUI, BuildResult);

  auto* scene = f.sceneObject->AddComponent<BattleSandboxScene>();
  scene->opt = opt;
  scene->sceneName = "battlesandbox";
  scene->uiManager = eng::Ref<Managers::UIManager>(f.ui);
  BuildBattleStage(scene, f.sceneObject, scene->roots, {.cameraX = 30});
  auto* quit = CreateButton("btnQuit", f.content, "撤退", {180, 70});
  Place(quit, Anchor::TopLeft, {40, -30});  // left of the flag bar, as in the level battle
  quit->onClick.AddListener([] { Managers::SceneMgr::ToMenuScene().Forget("battlesandbox quit"); });
  f.sceneObject->SetActive(true);
}

}  // namespace

void RegisterBattleSandbox() { eng::SceneManager::Register("battlesandbox", Build); }

}  // namespace GameScripts::Game::Sandbox
