// A small test scene: sorted, rotated and tinted sprites from SVG, Chinese text, and keys that move
// and recolour the soldier. Reached with --scene sandbox; used by engine tests and benchmarks.
#include <cmath>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/SpriteRenderer.h"

namespace {
using namespace eng;

// Moves and recolours the soldier from the keyboard. sr and status are used without a null test,
// so both must be set before the space key is first handled.
class SandboxMover : public Component {
 public:
  SpriteRenderer* sr = nullptr;
  TextMesh* status = nullptr;
  int tint = 0;
  void Update() override {
    Vec3 d{0, 0, 0};
    if (Input::GetKey(Key::Left) || Input::GetKey(Key::A)) d.x -= 1;
    if (Input::GetKey(Key::Right) || Input::GetKey(Key::D)) d.x += 1;
    if (Input::GetKey(Key::Up) || Input::GetKey(Key::W)) d.y += 1;
    if (Input::GetKey(Key::Down) || Input::GetKey(Key::S)) d.y -= 1;
    // Scaling by the frame time gives 3 units a second along an axis at any frame rate: a frame of
    // 0.1 s moves 0.3. Opposite keys cancel out.
    transform().localPosition += d * (3 * Time::deltaTime());
    if (Input::GetKeyDown(Key::Space)) {
      static const Color tints[] = {Color::White(), Color::Rgb(255, 150, 150), Color::Rgb(150, 200, 255)};
      // Steps before use and wraps at 3, the length of tints: the first press goes from white to
      // the red tint, the third returns to white.
      tint = (tint + 1) % 3;
      sr->color = tints[tint];
      status->text = "换色 " + std::to_string(tint);
      Log::Info("sandbox tint " + std::to_string(tint));
    }
    // Skips releases and auto-repeats, so a key that is held down is logged once.
    for (auto& e : Input::keyEvents())
      if (e.down && !e.repeat) Log::Info(std::string("sandbox key ") + Input::KeyName(e.key));
  }
};

class Spinner : public Component {
 public:
  // Degrees per second; 45 makes a full turn in 8 s.
  float speed = 45;
  void Update() override { transform().localRotation += speed * Time::deltaTime(); }
};

void BuildSandbox() {
  SortingLayers::Set({"Background", "Default", "Unit", "Front"});
  auto* cam = GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  cam->AddComponent<Camera>()->backgroundColor = Color::Rgb(40, 34, 28);

  // Ground tiles (background layer), in a diamond patch.
  for (int y = -3; y <= 3; ++y)
    for (int x = -4; x <= 4; ++x) {
      auto* t = GameObject::Create("tile", nullptr);
      // Isometric placing: one step in x goes right 0.64 and up 0.32, one step in y goes left 0.64
      // and up 0.32. Tile (1, 0) lands at (0.64, -0.18), and the 0.5 lowers the whole patch.
      t->transform().localPosition = {(x - y) * 0.64f, (x + y) * 0.32f - 0.5f, 0};
      auto* sr = t->AddComponent<SpriteRenderer>();
      sr->sprite = Assets::LoadSprite("sandbox/tile.svg", 100);
      sr->sortingLayerName = "Background";
      // Makes a checkerboard. The lowest bit marks odd sums for negative values as well, such as
      // -3.
      sr->color = ((x + y) & 1) ? Color::Rgb(230, 240, 210) : Color::White();
    }
  // Banners: rotated and tinted, drawn in the Unit layer by order.
  for (int i = 0; i < 5; ++i) {
    auto* b = GameObject::Create("banner" + std::to_string(i));
    b->transform().localPosition = {-5.f + i * 2.5f, 2.6f, 0};
    // Runs from -20 to 20 degrees in steps of 10, so the middle banner starts at 0, and that is
    // the one given a spinner.
    b->transform().localRotation = -20.f + i * 10.f;
    auto* sr = b->AddComponent<SpriteRenderer>();
    sr->sprite = Assets::LoadSprite("sandbox/banner.svg", 100, 0.1f, 0.f);
    sr->sortingLayerName = "Unit";
    sr->sortingOrder = i;
    // Green and blue fall with i, from white at 0 to (1, 0.52, 0.2) at 4.
    sr->color = Color{1.f, 1.f - i * 0.12f, 1.f - i * 0.2f, 1.f};
    if (i == 2) b->AddComponent<Spinner>();
  }
  auto* soldier = GameObject::Create("soldier");
  auto* sr = soldier->AddComponent<SpriteRenderer>();
  sr->sprite = Assets::LoadSprite("sandbox/soldier.svg", 100, 0.5f, 0.1f);
  sr->sortingLayerName = "Front";
  auto* title = GameObject::Create("title");
  title->transform().localPosition = {0, -3.6f, 0};
  auto* tm = title->AddComponent<TextMesh>();
  tm->text = "新的游戏 确定 取消 提示";
  tm->fontSize = 48;
  tm->color = Color::Rgb(247, 236, 210);
  tm->sortingLayerName = "Front";
  auto* statusGo = GameObject::Create("status");
  statusGo->transform().localPosition = {0, 4.4f, 0};
  auto* st = statusGo->AddComponent<TextMesh>();
  st->text = "方向键移动，空格换色";
  st->fontSize = 28;
  st->sortingLayerName = "Front";
  // Added last because it needs the soldier's renderer and the status text, which both exist by
  // now.
  auto* mover = soldier->AddComponent<SandboxMover>();
  mover->sr = sr;
  mover->status = st;
  Log::Info("enter scene sandbox");
}

}  // namespace

namespace TestScenes {
void RegisterSandboxScene() { eng::SceneManager::Register("sandbox", BuildSandbox); }
}  // namespace TestScenes
