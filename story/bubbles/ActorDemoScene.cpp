// The story actors' test scene (--scene actordemo): on the left two actors under a command runner
// that talk, fall, get up, change names and dress up in turn (1 runs the next command set); in the
// middle a shop boy who greets a passer-by walking to and fro through his reach; on the right the
// capture scene (R plays it again). Scripts follow it by its log lines "actordemo ...".
#include "story/bubbles/ActorDemoScene.h"

#include <string>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/rx/Rx.h"
#include "foundation/Layers.h"
#include "story/bubbles/RolePlot.h"
#include "story/bubbles/SlaveAnimation.h"

namespace GameScripts::Game::Plot {
namespace {
using Type = RoleCommandData::RoleCommandType;

eng::GameObject* Label(const std::string& text, eng::Vec3 at, int size = 28) {
  auto* go = eng::GameObject::Create("label", nullptr);
  go->transform().localPosition = at;
  auto* t = go->AddComponent<eng::TextMesh>();
  t->text = text;
  t->fontSize = size;
  t->characterSize = 0.01f;
  t->color = eng::Color::Rgb(0xf7, 0xec, 0xd2);
  t->sortingLayerName = "Front";
  return go;
}

// The command sets the runner goes through, one a press (and one every few seconds).
std::vector<RoleCommandConfig> CommandSets() {
  // Role names must equal the object names given to RolePlotComponent::Create, because the runner
  // looks actors up by name. The last set also addresses an actor who isn't on the stage, to
  // exercise the skipping of missing ones.
  return {
      {"第一幕：寒暄",
       {{"左", {{Type::Talk, "${player}兄，久仰久仰！"}, {Type::ChangeState, "Walk"}}},
        {"右", {{Type::Talk, "哪里哪里，吃了吗您？"}}}}},
      {"第二幕：翻脸",
       {{"左", {{Type::ChangeState, "Attack"}, {Type::Talk, "看招！"}}},
        {"右", {{Type::ChangeState, "Die"}, {Type::Talk, "[2捂脸]"}}}}},
      {"第三幕：改名换装",
       {{"左", {{Type::ChangeState, "Idle"}, {Type::ChangeName, "左将军"}, {Type::Equip, "铁盔|Helmet"}}},
        {"右", {{Type::ChangeState, "Idle"}, {Type::ChangeName, "右将军"}, {Type::Talk, "不打了不打了，一起吃饭。"}}},
        {"不在场的人", {{Type::Talk, "这句没人说"}}}}},
  };
}

class ActorDemo : public eng::Component {
 public:
  eng::Ref<RoleCommand> runner;
  eng::Ref<NearyTalker> greeter;
  eng::Ref<RolePlotComponent> walker;
  eng::Ref<SlaveAnimation> capture;
  std::vector<RoleCommandConfig> sets = CommandSets();
  // Counts up without wrapping; RunNext takes it modulo the number of sets. Start uses set 0, so
  // the first press of 1 runs set 1, and with three sets next = 3 gives set 0 again.
  size_t next = 0;
  // The greeter's state as last logged, so that Update logs a change once and not every frame.
  bool greeting = false;
  float walkTarget = -1.0f;

  void RunNext() {
    auto* r = runner.get();
    if (!r || sets.empty()) return;
    const auto& config = sets[next % sets.size()];
    r->Command(config);
    eng::Log::Info("actordemo commands: " + config.textChange);
    ++next;
  }
  void Walk() {
    auto* w = walker.get();
    if (!w) return;
    // 0.8 is where the greeter stands, so the test tells on which side the last leg ended: -1
    // turns into 2.6, and 2.6 into -1. A full leg of 3.6 units takes 2.25 s at speed 1.6.
    walkTarget = walkTarget > 0.8f ? -1.0f : 2.6f;
    eng::Ref<ActorDemo> self(this);
    // The lambda takes its values as parameters because those are copied into the coroutine's
    // frame; captures would be gone with the temporary lambda once the walk suspends.
    [](eng::Ref<ActorDemo> self, RolePlotComponent* w, float x) -> eng::Task<void> {
      eng::Ref<RolePlotComponent> ref(w);
      co_await w->MoveTo(PlotAni::Walk, {x, -1.6f, 0}, 1.6f);
      // Either object may be gone after the wait, so both are tested through Refs. This call
      // starts the next leg and so keeps the walk going.
      if (auto* s = self.get(); s && ref) s->Walk();
    }(self, w, walkTarget).Forget("actordemo walk");
  }
  void Capture() {
    // The old scene's Play coroutine finds its Ref empty after its next wait and stops there.
    if (auto* old = capture.get()) eng::GameObject::Destroy(old->gameObject());
    auto* stage = eng::GameObject::Create("captureRoot", nullptr);
    stage->transform().localPosition = {6.2f, -1.6f, 0};
    // The scene plays by itself through SlaveAnimation::Start. At scale 0.8 the leader's local x
    // of -2.6 lands at 6.2 - 2.08 = 4.12.
    capture = eng::Ref<SlaveAnimation>(BuildSlaveAnimation(stage, 0.8f));
    eng::Log::Info("actordemo capture scene");
  }
  void Start() override {
    // Needs runner and walker to be set: without them RunNext and Walk return silently, yet
    // "ready" is still logged.
    RunNext();
    Walk();
    Capture();
    eng::Log::Info("actordemo ready");
  }
  void Update() override {
    if (eng::Input::GetKeyDown(eng::Key::Num1)) RunNext();
    if (eng::Input::GetKeyDown(eng::Key::R)) Capture();
    if (auto* g = greeter.get(); g && g->_isShowing != greeting) {
      greeting = g->_isShowing;
      eng::Log::Info(greeting ? "actordemo greeter: greets" : "actordemo greeter: quiet");
    }
  }
};

void BuildActorDemo() {
  eng::SortingLayers::Set({"Background", "Default", "Unit", "Fg", "Front"});
  auto* cam = eng::GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  auto* camera = cam->AddComponent<eng::Camera>();
  camera->backgroundColor = eng::Color::Rgb(0x4a, 0x3b, 0x2c);
  camera->orthographicSize = 5.4f;
  auto* ground = eng::GameObject::Create("ground");
  ground->transform().localPosition = {0, -3.4f, 0};
  auto* g = ground->AddComponent<eng::SpriteRenderer>();
  g->sprite = eng::Assets::LoadSprite("ui/list_item.svg", 100);
  g->sliced = true;
  g->size = {19.2f, 3.4f};
  g->color = eng::Color::Rgb(0x6b, 0x55, 0x3b);
  g->sortingLayerName = "Background";

  auto* title = Label("演员、气泡与俘虏：测试场景（1 下一幕，R 重播俘虏）", {0, 4.6f, 0}, 34);
  (void)title;
  Label("命令", {-5.3f, -3.6f, 0});
  Label("迎客", {0.8f, -3.6f, 0});
  Label("俘虏", {5.6f, -3.6f, 0});

  auto* demo = eng::GameObject::Create("actordemo")->AddComponent<ActorDemo>();
  // The command runner and its two actors.
  auto* stage = eng::GameObject::Create("commandStage");
  auto* runner = stage->AddComponent<RoleCommand>();
  // Names are searched under this object, so both actors and the board named "Text", which
  // receives each set's title, are created as its children.
  runner->root = stage->ref();
  auto preset = eng::Assets::ReadText("looks/tarvin_player.json");
  // A layered look, which the Equip command of the third set needs; a skeletal one would ignore
  // it. A missing preset file gives an empty look text.
  auto* left = RolePlotComponent::Create(stage, "左", preset ? *preset : std::string(), false);
  left->gameObject()->transform().localPosition = {-7.0f, -1.6f, 0};
  left->gameObject()->transform().localScale = {1.2f, 1.2f, 1};
  left->FaceTo(FaceDirection::Right);
  auto* right = RolePlotComponent::Create(stage, "右", "guanyu", true);
  right->gameObject()->transform().localPosition = {-3.6f, -1.6f, 0};
  right->gameObject()->transform().localScale = {1.2f, 1.2f, 1};
  right->FaceTo(FaceDirection::Left);
  auto* board = eng::GameObject::Create("Text", stage);
  board->transform().localPosition = {-5.3f, 3.2f, 0};
  auto* boardText = board->AddComponent<eng::TextMesh>();
  boardText->fontSize = 30;
  boardText->characterSize = 0.01f;
  boardText->color = eng::Color::Rgb(0xff, 0xe0, 0x8a);
  boardText->sortingLayerName = "Front";
  demo->runner = eng::Ref<RoleCommand>(runner);

  // The greeter and the passer-by (his hit box is what the greeter's reach finds).
  auto knife = eng::Assets::ReadText("looks/tutorial_bandit_knife.json");
  auto* shopBoy = RolePlotComponent::Create(nullptr, "店小二", knife ? *knife : std::string(), false);
  shopBoy->gameObject()->transform().localPosition = {0.8f, -1.6f, 0};
  auto* reachGo = eng::GameObject::Create("reach", shopBoy->gameObject());
  auto* reach = reachGo->AddComponent<eng::BoxCollider2D>();
  // Spans x 0 to 1.6 around the shop boy at 0.8. The passer-by's box reaches 0.3 to each side, so
  // the two overlap while he is between about -0.3 and 1.9. He turns at -1 and 2.6, outside that
  // range, so each pass greets once and then falls quiet.
  reach->size = {1.6f, 1.6f};
  reach->offset = {0, 0.8f};
  reach->isTrigger = true;
  reach->setQueryOnly(true);
  auto* talker = shopBoy->gameObject()->AddComponent<NearyTalker>();
  talker->rolePlot = eng::Ref<RolePlotComponent>(shopBoy);
  talker->co = eng::Ref<eng::Collider2D>(reach);
  talker->contents = {"客官里边请！", "本店包子，皮薄馅大！", "[8偷笑]"};
  demo->greeter = eng::Ref<NearyTalker>(talker);
  auto* walker = RolePlotComponent::Create(nullptr, "路人", preset ? *preset : std::string(), false);
  walker->gameObject()->transform().localPosition = {-1.0f, -1.6f, 0};
  auto* hitGo = eng::GameObject::Create("hitBox", walker->gameObject());
  // NearyTalker counts colliders on this layer alone; on another one the passer-by would go
  // unnoticed.
  hitGo->layer = Layers::HIT_BOX_INT;
  auto* hit = hitGo->AddComponent<eng::BoxCollider2D>();
  hit->size = {0.6f, 1.4f};
  hit->offset = {0, 0.7f};
  hit->isTrigger = true;
  demo->walker = eng::Ref<RolePlotComponent>(walker);
  eng::Log::Info("enter scene actordemo");
}
}  // namespace

void RegisterActorDemoScene() { eng::SceneManager::Register("actordemo", BuildActorDemo); }

}  // namespace GameScripts::Game::Plot
