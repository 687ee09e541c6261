#include "foundation/GlobalScript.h"

#include <SDL.h>

#include <set>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "foundation/messagebox/MessageBox.h"
#include "foundation/GameConfig.h"
#include "foundation/Platform.h"
#include "foundation/channel/ChannelBase.h"
#include "foundation/channel/TapTap.h"
#include "foundation/scene/SceneBase.h"
#include "foundation/scene/SceneMgr.h"
#include "foundation/sound/SoundManager.h"
#include "foundation/ui/UIManager.h"

namespace GameScripts {
using Managers::SceneMgr;

GlobalScript::Hooks GlobalScript::hooks;

namespace {
eng::Ref<GlobalScript> g_instance;
}

GlobalScript* GlobalScript::Instance() { return g_instance.get(); }
void GlobalScript::ResetForTests() { g_instance.reset(); }

GlobalScript::GlobalScript() : gameconfig(&Config::GameConfig::Instance()) {}
GlobalScript::~GlobalScript() = default;

eng::GameObject* GlobalScript::Boot() {
  auto* go = eng::GameObject::Create("GlobalScript");
  auto* sound = go->AddComponent<Managers::SoundManager>();
  auto* root = go->AddComponent<GlobalScript>();
  root->soundManager = eng::Ref<Managers::SoundManager>(sound);
  return go;
}

void GlobalScript::Awake() {
  // 1. Another root object is registered and alive: this one stays inert.
  if (g_instance && g_instance.get() != this) {
    _inert = true;
    eng::Log::Warn("GlobalScript: a root object already exists; this one stays inert");
    return;
  }
  if (!soundManager) soundManager = eng::Ref<Managers::SoundManager>(GetComponent<Managers::SoundManager>());
  startup = Startup();
  startup.Forget("GlobalScript start-up");
}

eng::Task<void> GlobalScript::Startup() {
  // 2.
  _initialed = false;
  g_instance = eng::Ref<GlobalScript>(this);
  eng::Ref<eng::GameObject> self(gameObject());
  // 3. The engine keeps no compressed asset cache: nothing to switch off.
  // 4. The login channel (its result is not tested).
  channel = std::make_unique<Channel::TapTap>();
  co_await channel->Init();
  if (!self) co_return;
  // 5. The tween library sizes itself on demand.
  // 6.
  eng::GameObject::DontDestroyOnLoad(gameObject());
  // 7.
  if (!Platforms::Platform::IsMobile() && hooks.configInit) co_await hooks.configInit();
  if (!self) co_return;
  // 8. Only the outer step: the sound files go on loading by themselves.
  if (auto* sm = soundManager.get()) co_await sm->Init();
  // 9.
  SDL_DisableScreenSaver();
  // 10.
  _initialed = true;
  eng::Log::Info("GlobalScript initialed");
}

eng::Task<void> GlobalScript::LoadDatas() {
  try {
    co_await LoadDatasInner();
  } catch (const eng::TaskCanceled&) {
    throw;
  } catch (const std::exception& e) {
    eng::Log::Error(std::string("LoadDatas failed: ") + e.what());
    if (auto* scene = SceneMgr::CurrentScene())
      if (auto* ui = scene->uiManager.get()) ui->ShowMessage("提示", "存档读取失败，文件可能已损坏。");
    throw;
  }
}

eng::Task<void> GlobalScript::LoadDatasInner() {
  tileDataManager = hooks.newTileDataManager ? hooks.newTileDataManager() : nullptr;
  playerGameData = hooks.newGameData ? hooks.newGameData("player") : nullptr;
  datas.clear();
  if (hooks.otherCamps) {
    for (auto& id : hooks.otherCamps()) {
      if (datas.count(id)) throw std::runtime_error("duplicate camp id " + id);
      datas[id] = hooks.newGameData ? hooks.newGameData(id) : nullptr;
    }
  }
  std::vector<eng::Task<void>> loads;
  if (tileDataManager && hooks.loadTileData) loads.push_back(hooks.loadTileData(*tileDataManager));
  if (playerGameData && hooks.loadGameData) loads.push_back(hooks.loadGameData(*playerGameData));
  co_await eng::WhenAll(std::move(loads));
}

void GlobalScript::InitCollection() {
  if (_initialedCollections) return;
  _initialedCollections = true;
  for (auto& d : gameconfig->spriteCollectionDatas) {
    if (hooks.registerIconCollection) hooks.registerIconCollection(d.iconCollection);
    if (!d.firearmCollection.empty() && hooks.registerFirearmCollection)
      hooks.registerFirearmCollection(d.firearmCollection);
    if (hooks.registerSpriteCollection) hooks.registerSpriteCollection(d.spriteCollection);
  }
}

void GlobalScript::Update() {
  if (_inert || g_instance.get() != this) return;
  HandleKeys();
}

void GlobalScript::HandleKeys() {
  using eng::Input;
  using eng::Key;
  // Nothing answers keys while a switch is under way (the loading scene has no screens of its own).
  if (SceneMgr::Switching()) return;
  // Keys typed into a text field are the field's: no global key acts on them (a capital T in a
  // name must not switch scenes).
  if (auto* sel = eng::ui::EventSystem::currentSelected())
    if (auto* field = sel->GetComponent<eng::ui::InputField>(); field && field->isFocused()) return;
  auto* scene = SceneMgr::CurrentScene();
  Managers::UIManager* ui = scene ? scene->uiManager.get() : nullptr;
  try {
    // An open question takes the keys: Escape answers it as cancel, Return as confirm.
    if (ui)
      if (auto* box = UI::MessageBox::Of(*ui); box && box->isShowing) {
        if (Input::GetKeyUp(Key::Escape)) box->AnswerByKey(false);
        else if (Input::GetKeyDown(Key::Return)) box->AnswerByKey(true);
        return;
      }
    if (Input::GetKey(Key::LeftShift)) {
      if (Input::GetKeyUp(Key::G) && ui) ui->LoadUI("GmUI");
      if (Input::GetKeyUp(Key::T)) SceneMgr::ToPlotScene("5").Forget("ToPlotScene");
    }
    if (Input::GetKeyUp(Key::Escape) && ui) {
      if (!ui->UnloadFront()) ui->LoadUI("SettingUI");
    }
  } catch (const std::exception& e) {
    eng::Log::Error(std::string("global keys: ") + e.what());
  }
}

}  // namespace GameScripts
