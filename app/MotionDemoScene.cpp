// Test scene for the motion layers: an animated figure whose attack raises "Hit" events (each one
// bursts sparks), a fountain of particles, one sprite per draw effect with its name, and a camera
// that shakes every few seconds. Reached with --scene motiondemo; used by the motion script test.
#include "engine/anim/Animator.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/fx/Material.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/rx/Rx.h"
#include "engine/tween/Tweens.h"

namespace {
using namespace eng;

// Answers the figure's animation events.
class DemoFighter : public Component {
 public:
  // May stay null: hits are then still counted and logged, but no sparks appear.
  ParticleSystem* sparks = nullptr;
  int hits = 0;
  // Receives the events that the attack clip raises, so the names must match those given to
  // AddEvent in FighterController. It returns true for the two it handles and false for the rest.
  bool OnMessage(const std::string& name, const std::any&) override {
    if (name == "Hit") {
      ++hits;
      // The spark system neither plays on awake nor loops, so this call is what sets off each
      // burst.
      if (sparks) sparks->Restart();
      Log::Info("motiondemo hit " + std::to_string(hits));
      return true;
    }
    if (name == "Finished") {
      Log::Info("motiondemo attack finished");
      return true;
    }
    return false;
  }
};

// Builds a two-state machine: Idle runs until the attack trigger is set, then Attack plays and
// falls back to Idle by itself.
std::shared_ptr<AnimatorController> FighterController() {
  auto c = std::make_shared<AnimatorController>();
  c->AddParameter("attack", AnimParamType::Trigger);
  auto idle = std::make_shared<AnimClip>();
  idle->name = "idle";
  idle->length = 1.2f;
  // The first and last keys are equal in both tracks, so the looping clip has no jump where 1.2 s
  // meets 0. The body rises by 0.12 and stretches to 1.04 at the halfway point.
  idle->Track(AnimProperty::PosY, {{0, 0}, {0.6f, 0.12f}, {1.2f, 0}});
  idle->Track(AnimProperty::ScaleY, {{0, 1}, {0.6f, 1.04f}, {1.2f, 1}});
  auto attack = std::make_shared<AnimClip>();
  attack->name = "attack";
  attack->length = 0.6f;
  // Attack must run once; Idle keeps the clip's default for looping.
  attack->loop = false;
  // The lunge, the tilt and the flash all peak at 0.2 s, the moment the Hit event is raised, so a
  // change of timing has to touch the three tracks and the event together.
  attack->Track(AnimProperty::PosX, {{0, 0}, {0.2f, 0.6f}, {0.6f, 0}});
  attack->Track(AnimProperty::Rotation, {{0, 0}, {0.2f, -15}, {0.6f, 0}});
  // A material track also needs the name of the property it drives, set on the track that the call
  // returns.
  attack->Track(AnimProperty::Material, {{0, 0}, {0.2f, 0.8f}, {0.4f, 0}}).materialProperty = "_FlashAmount";
  // Finished sits exactly at the clip's length of 0.6 s, so it marks the end of the swing.
  attack->AddEvent(0.2f, "Hit").AddEvent(0.6f, "Finished");
  auto& base = c->AddLayer("Base");
  base.AddState("Idle", idle);
  base.AddState("Attack", attack);
  base.AddTransition("Idle", "Attack").When("attack", AnimCondition::If);
  // Has no condition: the way back to Idle opens when the clip has played through, so no second
  // trigger is needed.
  base.AddTransition("Attack", "Idle").ExitTime(1);
  return c;
}

// Returns the object so that the caller can adjust it, as the title does with its font size.
GameObject* Label(const std::string& text, Vec3 at) {
  auto* go = GameObject::Create("label " + text);
  go->transform().localPosition = at;
  auto* tm = go->AddComponent<TextMesh>();
  tm->text = text;
  tm->fontSize = 26;
  tm->color = Color::Rgb(247, 236, 210);
  tm->sortingLayerName = "Front";
  return go;
}

void BuildMotionDemo() {
  // Names the layers from back to front. The sortingLayerName values used below have to appear in
  // this list.
  SortingLayers::Set({"Background", "Default", "Unit", "Front"});
  auto* cam = GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  cam->AddComponent<Camera>()->backgroundColor = Color::Rgb(46, 38, 30);

  // The figure: idle bob, an attack every two seconds.
  auto* fig = GameObject::Create("fighter");
  fig->transform().localPosition = {-4.2f, 0.2f, 0};
  // The clips key the position around 0, so they move this child while the parent keeps the
  // figure's place at -4.2. The sparks hang on the parent too and don't follow the lunge.
  auto* root = GameObject::Create("body", fig);
  auto* body = root->AddComponent<SpriteRenderer>();
  body->sprite = Assets::LoadSprite("sandbox/soldier.svg", 60, 0.5f, 0.1f, 192, 192);
  body->sortingLayerName = "Unit";
  auto* sparksGo = GameObject::Create("sparks", fig);
  sparksGo->transform().localPosition = {1.2f, 1.4f, 0};
  auto* sparks = sparksGo->AddComponent<ParticleSystem>();
  sparks->settings.playOnAwake = false;
  sparks->settings.loop = false;
  // With a rate of 0 the 24 particles of the burst are all that a restart gives.
  sparks->settings.burst = 24;
  sparks->settings.rate = 0;
  sparks->settings.duration = 0.1f;
  sparks->settings.direction = 30;
  sparks->settings.spread = 120;
  sparks->settings.speed = 3;
  sparks->settings.speedSpread = 1;
  sparks->settings.lifetime = 0.5f;
  sparks->settings.startColor = Color::Rgb(255, 230, 120);
  // The alpha of 0 makes the sparks fade out as they cool from yellow to red.
  sparks->settings.endColor = Color::Rgb(255, 90, 40, 0);
  sparks->settings.startSize = 0.14f;
  sparks->sortingLayerName = "Front";
  // The animator sits on the body: its events reach the body's components.
  auto* an = root->AddComponent<Animator>();
  an->controller = FighterController();
  root->AddComponent<DemoFighter>()->sparks = sparks;
  // Two seconds leave room for the 0.6 s attack to end before the next trigger. AddTo ties the
  // subscription to the body, which also carries the captured animator, so it doesn't outlive it.
  Rx::Interval(2).Subscribe([an](const long&) { an->SetTrigger("attack"); }).AddTo(root);
  Label("动画人物", {-4.2f, -1.6f, 0});

  // A fountain.
  auto* fountain = GameObject::Create("fountain");
  fountain->transform().localPosition = {-1.2f, -1.2f, 0};
  auto* ps = fountain->AddComponent<ParticleSystem>();
  // At 60 particles a second living 1.2 s each, about 72 are in the air at once.
  ps->settings.rate = 60;
  ps->settings.speed = 4.5f;
  ps->settings.speedSpread = 0.8f;
  ps->settings.spread = 24;
  ps->settings.gravity = {0, -6};
  ps->settings.lifetime = 1.2f;
  ps->settings.startColor = Color::Rgb(140, 200, 255);
  ps->settings.endColor = Color::Rgb(255, 255, 255, 0);
  ps->settings.startSize = 0.16f;
  ps->settings.endSize = 0.04f;
  ps->sortingLayerName = "Unit";
  Label("粒子", {-1.2f, -1.6f, 0});

  // One soldier per draw effect.
  struct Fx {
    const char* name;
    const char* label;
  } fx[] = {{"Default", "默认"}, {"Outline", "描边"}, {"Grey", "灰色"},   {"Black", "剪影"},
            {"Overlay", "叠色"}, {"Flash", "闪白"},   {"Cutoff", "溶解"}, {"Arc", "扇形"}};
  for (int i = 0; i < 8; ++i) {
    // Four to a row: i = 5 is column 1 of the lower row, at x = 1.4 + 1.9 = 3.3 and y = -1.3.
    float x = 1.4f + (i % 4) * 1.9f, y = i < 4 ? 1.9f : -1.3f;
    auto* go = GameObject::Create(std::string("fx ") + fx[i].name);
    go->transform().localPosition = {x, y, 0};
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->sprite = Assets::LoadSprite("sandbox/soldier.svg", 80, 0.5f, 0.1f, 128, 128);
    sr->sortingLayerName = "Unit";
    std::string n = fx[i].name;
    // Default matches no branch and keeps the renderer's own material, as a plain sprite to
    // compare the others with.
    if (n == "Outline") {
      sr->sharedMaterial = Material::Shared("Outline");
      // The shared material is assigned first; the colour and width are then set through this
      // renderer's material().
      sr->material()->SetColor("_OutlineColor", Color::Rgb(255, 220, 60));
      sr->material()->SetFloat("_OutlineWidth", 3);
    } else if (n == "Grey" || n == "Black") {
      // These two need no parameters, so the effect's name alone selects the material.
      sr->sharedMaterial = Material::Shared(n);
    } else if (n == "Overlay") {
      sr->sharedMaterial = Material::Shared("Overlay");
      sr->material()->SetColor("_OverlayColor", Color::Rgb(80, 160, 255, 140));
    } else if (n == "Flash") {
      sr->SetMaterialFloat("_FlashAmount", 0.6f);
      // The value is set first so that the tween has a known start: it runs from 0.6 to 0.1 in 0.8
      // s and back. The loop count of -1 repeats this without end, as it does for the two effects
      // below.
      DoMaterialFloat(sr, "_FlashAmount", 0.1f, 0.8f)->SetLoops(-1, LoopType::Yoyo);
    } else if (n == "Cutoff") {
      sr->SetMaterialFloat("_Cutoff", 0.35f);
      DoMaterialFloat(sr, "_Cutoff", 0.7f, 1.5f)->SetLoops(-1, LoopType::Yoyo);
    } else if (n == "Arc") {
      sr->SetMaterialFloat("_Arc2", 100);
      DoMaterialFloat(sr, "_Arc2", 300, 2)->SetLoops(-1, LoopType::Yoyo);
    }
    Label(fx[i].label, {x, y - 0.45f, 0});
  }

  auto* title = Label("动效演示：补间、动画、粒子、特效", {0, 4.2f, 0});
  title->GetComponent<TextMesh>()->fontSize = 36;
  // Fires first after 1.5 s and then every 3 s. A shake lasts 0.6 s, so it is over before the next
  // begins, and the subscription ends with the camera it moves.
  Rx::Timer(1.5f, 3.f).Subscribe([cam](const long&) {
    DoShakePosition(cam, 0.6f, 0.25f, 14, 90, true);
    Log::Info("motiondemo shake");
  }).AddTo(cam);
  Log::Info("enter scene motiondemo");
}

}  // namespace

namespace TestScenes {
void RegisterMotionDemoScene() { eng::SceneManager::Register("motiondemo", BuildMotionDemo); }
}  // namespace TestScenes
