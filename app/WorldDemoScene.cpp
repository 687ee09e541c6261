// Test scene for the world layers: a skeletal figure that a state machine switches between idle and
// walking on a timer, lamps whose physics triggers light up as it passes, an isometric tile patch and
// a storyboard video in the corner. Reached with --scene worlddemo; used by the worlddemo script.
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/fsm/Fsm.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsListener2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tilemap/Tilemap.h"
#include "engine/video/VideoPlayer.h"

namespace {
using namespace eng;

constexpr int kUnitLayer = 9;
constexpr int kLampLayer = 13;
constexpr float kPathY = -1.0f;
// The figure turns at x = -4.2 and 4.2, beyond the outer lamps at -3 and 3, so each crossing
// passes all four.
constexpr float kPathHalf = 4.2f;

// State action: plays an animation on the figure.
class DemoAnimate : public FsmAction {
 public:
  // Starts the animation named by the state's data, or a looping idle if none is given. With no
  // figure or no loaded skeleton it does nothing, yet still finishes, so the state is not held up.
  void OnEnter() override {
    if (auto* sk = ObjectAs<SkeletonAnimation>("figure"))
      if (sk->state()) sk->state()->SetAnimation(String("animation", "idle"), Bool("loop", true));
    Finish();
  }
};

// State action: walks the figure along the path at `speed`, turning at the ends (0 stands still).
class DemoWalk : public FsmAction {
 public:
  // Unlike DemoAnimate this action never calls Finish; it sets the velocity again on each update
  // until the state is left.
  void OnEnter() override { Apply(); }
  void OnUpdate() override { Apply(); }
  // The body has no gravity and nothing here slows it, so without this it would glide on into the
  // next state.
  void OnExit() override {
    if (auto* rb = owner()->GetComponent<Rigidbody2D>()) rb->velocity = {0, 0};
  }
  // The sign of the body's x scale is the only record of the direction, so the figure sets off the
  // way it faces after standing still.
  void Apply() {
    auto* rb = owner()->GetComponent<Rigidbody2D>();
    auto* body = owner()->FindChild("body");
    if (!rb || !body) return;
    float dir = body->transform().localScale.x < 0 ? -1.f : 1.f;
    float x = owner()->transform().position().x;
    // Turns only when past an end and still heading outwards. At x = 4.25 going right it flips
    // once; on the next update x may still be above 4.2, but the direction is already left, so it
    // doesn't flip back.
    if ((x > kPathHalf && dir > 0) || (x < -kPathHalf && dir < 0)) {
      dir = -dir;
      body->transform().localScale.x = dir;
    }
    rb->velocity = {dir * Float("speed"), 0};
  }
};


// Counts the colliders inside its trigger and lights up while there is at least one. lantern and
// glow must be set before the first contact, as Set uses them untested.
class DemoLamp : public Component, public PhysicsListener2D {
 public:
  int index = 0;
  int inside = 0;
  // Stays true once the lamp has been lit; DemoDirector uses it to see when every lamp has had its
  // turn.
  bool everLit = false;
  SpriteRenderer* lantern = nullptr;
  GameObject* glow = nullptr;
  void OnTriggerEnter2D(Collider2D* other) override {
    // Reacts to the step from 0 to 1, and the exit to the step from 1 to 0, so two overlapping
    // visitors give one on and one off.
    if (++inside == 1) Set(true);
  }
  void OnTriggerExit2D(Collider2D* other) override {
    if (--inside == 0) Set(false);
  }
  void Set(bool on) {
    if (on) everLit = true;
    glow->SetActive(on);
    lantern->color = on ? Color::Rgb(255, 230, 150) : Color::Rgb(150, 140, 130);
    Log::Info("worlddemo lamp " + std::to_string(index) + (on ? " on" : " off"));
  }
};

// Watches the state machine, the lamps and the figure, writes the status line and sends one event
// of its own. The pointers are set by BuildWorldDemo and used without null tests.
class DemoDirector : public Component {
 public:
  Fsm* fsm = nullptr;
  SkeletonAnimation* figure = nullptr;
  TextMesh* status = nullptr;
  std::vector<DemoLamp*> lamps;
  std::string lastState;
  bool cheered = false;
  int steps = 0;
  // Hooks up here because figure is assigned after the component has been added.
  void Start() override {
    figure->state()->AddEventHandler([this](SkeletonTrackEntry&, const std::string& e) {
      if (e == "step") ++steps;
    });
  }
  void Update() override {
    const std::string& st = fsm->ActiveStateName();
    // lastState starts empty, so the first named state is logged too, and later ones only when
    // they change.
    if (st != lastState) {
      lastState = st;
      Log::Info("worlddemo fsm " + st);
    }
    int lit = 0, everLit = 0;
    for (auto* l : lamps) {
      // The comparison adds 0 or 1: lit counts lamps burning now, everLit those that have burned
      // at some time.
      lit += l->inside > 0;
      everLit += l->everLit;
    }
    // Needs each lamp to have been lit once, not all together. The flag keeps Cheer from being
    // sent again on later updates.
    if (!cheered && everLit == (int)lamps.size()) {
      cheered = true;
      fsm->SendEvent("Cheer");
    }
    status->text = "状态 " + st + " · 动画 " + figure->CurrentAnimationName() + " · 亮灯 " + std::to_string(lit) +
                   " · 步数 " + std::to_string(steps);
  }
};

void BuildWorldDemo() {
  SortingLayers::Set({"Background", "Default", "Unit", "Front"});
  auto* cam = GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  cam->AddComponent<Camera>()->backgroundColor = Color::Rgb(46, 40, 52);

  // Isometric patch: water below, grass and raised stone.
  auto* mapGo = GameObject::Create("tilemap");
  mapGo->transform().localPosition = {0, -3.4f, 0};
  auto* map = mapGo->AddComponent<Tilemap>();
  map->cellSize = {1.28f, 0.64f};
  map->layerHeight = 0.32f;
  map->sortingLayerName = "Background";
  auto tile = [](const char* file) {
    return Tile::FromSprite(Assets::LoadSprite(std::string("demo/tiles/") + file, 100, 0.5f, 64.f / 96.f), file);
  };
  auto grass = tile("grass.svg"), stone = tile("stone.svg"), water = tile("water.svg");
  const int n = 8;
  // Runs one cell past the patch on each side: 100 cells, of which 64 are land and the 36 around
  // them are water one layer down.
  for (int x = -1; x <= n; ++x)
    for (int y = -1; y <= n; ++y) {
      bool inside = x >= 0 && y >= 0 && x < n && y < n;
      if (!inside) {
        map->SetTile({x, y, -1}, water);
        continue;
      }
      // Raises the 3 by 3 block from (5, 5) to (7, 7) and the cells (0, 6) and (0, 7), 11 in all.
      bool raised = (x >= 5 && y >= 5) || (x == 0 && y >= 6);
      // Stone where x + y is 0, 5 or 10, as at (2, 3); this gives diagonal stripes in the grass.
      map->SetTile({x, y, 0}, (x + y) % 5 == 0 ? stone : grass);
      if (raised) map->SetTile({x, y, 1}, stone);
    }

  // Lamps along the path, each with a trigger that the figure's hit box passes through.
  std::vector<DemoLamp*> lamps;
  for (int i = 0; i < 4; ++i) {
    auto* lamp = GameObject::Create("lamp" + std::to_string(i));
    lamp->layer = kLampLayer;
    // Places the lamps at x = -3, -1, 1 and 3. Lamp and hit box are each 0.5 wide, so they overlap
    // while the figure is within 0.5 of the lamp, and one lamp goes dark before the next lights.
    lamp->transform().localPosition = {-3.f + i * 2.f, kPathY + 0.45f, 0};
    auto* sr = lamp->AddComponent<SpriteRenderer>();
    sr->sprite = Assets::LoadSprite("demo/props/lamp.svg", 100, 0.5f, 0.f);
    sr->sortingLayerName = "Default";
    sr->color = Color::Rgb(150, 140, 130);
    auto* glow = GameObject::Create("glow", lamp);
    glow->transform().localPosition = {0, 1.0f, 0};
    glow->transform().localScale = {1.4f, 1.4f, 1};
    auto* gsr = glow->AddComponent<SpriteRenderer>();
    gsr->sprite = Assets::LoadSprite("demo/props/glow.svg", 100);
    gsr->sortingLayerName = "Default";
    gsr->sortingOrder = 1;
    // Starts dark to match the lantern's dim colour above, since DemoLamp changes both only when
    // something enters or leaves.
    glow->SetActive(false);
    auto* box = lamp->AddComponent<BoxCollider2D>();
    box->size = {0.5f, 1.2f};
    box->offset = {0, 0.2f};
    box->isTrigger = true;
    auto* l = lamp->AddComponent<DemoLamp>();
    l->index = i;
    l->lantern = sr;
    l->glow = glow;
    lamps.push_back(l);
  }

  // The figure: a dynamic body with gravity 0 (so it meets the static triggers), a trigger hit box
  // and the skeleton on a child that turns to face the way it walks.
  auto* walker = GameObject::Create("walker");
  walker->layer = kUnitLayer;
  // At -4 the hit box is still clear of the first lamp, so all lamps start unlit.
  walker->transform().localPosition = {-4.f, kPathY, 0};
  auto* rb = walker->AddComponent<Rigidbody2D>();
  rb->gravityScale = 0;
  rb->freezeRotation = true;
  auto* hit = GameObject::Create("hitbox", walker);
  hit->layer = kUnitLayer;
  auto* hb = hit->AddComponent<BoxCollider2D>();
  hb->size = {0.5f, 1.4f};
  hb->offset = {0, 0.7f};
  hb->isTrigger = true;
  // DemoWalk finds this child by the name body. Only the child is mirrored, so the rigid body and
  // the hit box stay as they are when the figure turns.
  auto* body = GameObject::Create("body", walker);
  auto* sk = body->AddComponent<SkeletonAnimation>();
  sk->Load("demo/skeletal/walker");
  sk->sortingLayerName = "Unit";
  // Sits on the walker because DemoWalk looks for the rigid body and the body child on its owner.
  auto* fsm = walker->AddComponent<Fsm>();
  fsm->Load("demo/fsm/walker.json");

  auto* titleGo = GameObject::Create("title");
  titleGo->transform().localPosition = {0, 4.3f, 0};
  auto* title = titleGo->AddComponent<TextMesh>();
  title->text = "世界层演示";
  title->fontSize = 44;
  title->color = Color::Rgb(247, 236, 210);
  title->sortingLayerName = "Front";
  auto* statusGo = GameObject::Create("status");
  statusGo->transform().localPosition = {0, -4.65f, 0};
  auto* status = statusGo->AddComponent<TextMesh>();
  status->fontSize = 26;
  status->color = Color::Rgb(233, 196, 106);
  status->sortingLayerName = "Front";

  // A storyboard clip in the corner, drawn from the player's own frame texture.
  auto* videoGo = GameObject::Create("video");
  auto* vp = videoGo->AddComponent<VideoPlayer>();
  vp->screenRect = {20, 20, 384, 216};
  vp->sortingLayerName = "Front";
  vp->isLooping = true;
  // If the clip can't be set the player is not started, and the rest of the scene is built all the
  // same.
  if (vp->SetClip("demo/video/intro.json")) vp->Play();

  // Comes last, as it needs the state machine, the figure, the status text and the full list of
  // lamps.
  auto* dir = GameObject::Create("director")->AddComponent<DemoDirector>();
  dir->fsm = fsm;
  dir->figure = sk;
  dir->status = status;
  dir->lamps = lamps;
  Log::Info("enter scene worlddemo");
}

}  // namespace

namespace TestScenes {
// Registers the action names along with the scene, so they are known by the time the builder loads
// the state machine's file. Each use of a name creates its own action object.
void RegisterWorldDemoScene() {
  FsmActions::Register("WorldDemo.Animate", [] { return std::make_unique<DemoAnimate>(); });
  FsmActions::Register("WorldDemo.Walk", [] { return std::make_unique<DemoWalk>(); });
  eng::SceneManager::Register("worlddemo", BuildWorldDemo);
}
}  // namespace TestScenes
