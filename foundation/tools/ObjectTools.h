// Small operations on scene objects used everywhere: one-coordinate setters, distances, child
// lists, layout offsets, sprite/texture/text/JSON loading, colour conversions and a colour tween
// on a material. Owns the one process-wide sprite cache keyed by path (entries are replaced,
// never removed).
#pragma once
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/render/Texture.h"
#include "foundation/save/Json.h"

namespace eng {
class Animator;
class SpriteRenderer;
class Camera;
struct AudioClip;
class BoxCollider2D;
class RenderTexture;
namespace ui {
class Button;
}
}  // namespace eng

namespace GameScripts::Tools {

struct Vec4 {
  float x = 0, y = 0, z = 0, w = 0;
  bool operator==(const Vec4&) const = default;
};

// One speed step of AddAnimationSpeedData: from `time` on the animator's recorder, play at `playSpeed`.
struct AnimationControlData {
  float time = 0;
  float playSpeed = 1;
};

class ObjectTools {
 public:
  static constexpr eng::Vec2 half{0.5f, 0.5f};

  // ---- one coordinate
  static void MoveX(eng::Transform& t, float v) { t.localPosition.x += v; }
  static void MoveY(eng::Transform& t, float v) { t.localPosition.y += v; }
  static void MoveZ(eng::Transform& t, float v) { t.localPosition.z += v; }
  static void TranslateLocalX(eng::Transform& t, float v) { t.localPosition.x = v; }
  static void TranslateLocalY(eng::Transform& t, float v) { t.localPosition.y = v; }
  static void TranslateLocalZ(eng::Transform& t, float v) { t.localPosition.z = v; }
  static void TranslateX(eng::Transform& t, float v);  // world x
  static void TranslateY(eng::Transform& t, float v);  // world y
  static void TranslateZ(eng::Transform& t, float v);  // world z
  static void ScaleX(eng::Transform& t, float v) { t.localScale.x = v; }
  static void ScaleY(eng::Transform& t, float v) { t.localScale.y = v; }
  static void ScaleZ(eng::Transform& t, float v) { t.localScale.z = v; }
  // The engine is 2D: objects turn around z only.
  static void RotateZ(eng::Transform& t, float degrees) { t.localRotation = degrees; }

  // ---- geometry
  static eng::Vec2 Normalize(eng::Vec2 a, eng::Vec2 b);
  static eng::Vec3 Normalize(eng::Vec3 a, eng::Vec3 b);
  static float DistanceSqrt(eng::Vec2 a, eng::Vec2 b);
  static float DistanceSqrt(eng::Vec3 a, eng::Vec3 b);
  static float Distance(eng::Vec2 a, eng::Vec2 b) { return std::sqrt(DistanceSqrt(a, b)); }
  static float Distance(eng::Vec3 a, eng::Vec3 b) { return std::sqrt(DistanceSqrt(a, b)); }
  // World rectangle of a box of `size` with `offset` on the object at `objectPosition`, moved by
  // `target` (the object's scale is not applied).
  static eng::Rect Rect(eng::Vec3 objectPosition, eng::Vec2 offset, eng::Vec2 size, eng::Vec2 target);
  // The same for a box collider on its object (world position, collider offset and size).
  static eng::Rect Rect(const eng::BoxCollider2D& box, eng::Vec2 target);
  // A point with x uniform in [x, x + w] and y in [y, y + h] (the engine's float draw).
  static eng::Vec2 RandomPosInRectArea(const eng::Rect& r);
  // Whether a's band [a.y - depthDown, a.y + depthUp] and b's [b.y - bDepth.y, b.y + bDepth.x]
  // overlap; strict comparisons, so touching bands do not.
  static bool CheckDepth(eng::Vec3 a, eng::Vec3 b, float depthUp, float depthDown, eng::Vec2 bDepth);
  // x offsets (i - count / 2 + 0.5) * gap for i = 0 .. count - 1.
  static std::vector<float> HorLayoutAlign(int count, float gap);
  // The screen point of `worldPosition` seen by the main camera (the camera argument is not
  // read), as a point in the local space of `transform`.
  static eng::Vec2 GetAnchoredPosition(eng::Camera* camera, eng::Vec3 worldPosition, eng::Transform& transform);

  // ---- children and components
  static std::vector<eng::Transform*> Children(eng::Transform& t);
  // a takes b's sibling index, then b takes a's former index.
  static void SwapSiblingIndex(eng::Transform& a, eng::Transform& b);
  // From the last child to the first, destroys at once each active child, or every child when
  // `containInactive`.
  static void RemoveAllChildren(eng::Transform& t, bool containInactive);
  // From the last child to the first, destroys every child at the end of the frame.
  static void RemoveAllChildrenLate(eng::Transform& t);
  // The engine's find by name or path below `parent`, else a depth-first search by name.
  static eng::Transform* FindDeepChild(eng::Transform& parent, std::string_view name);
  // The first T on an ancestor of the component's object (its own object is not searched).
  template <class T>
  static T* GetInParent(eng::Component* c) {
    if (!c || !c->gameObject()) return nullptr;
    for (eng::GameObject* g = c->gameObject()->parent(); g; g = g->parent())
      if (auto* t = g->GetComponent<T>()) return t;
    return nullptr;
  }
  template <class T>
  static T* GetOrAddComponent(eng::GameObject* go) {
    return go ? go->GetOrAddComponent<T>() : nullptr;
  }
  static void NullCall() {}
  // Completes with true at the button's next click; the listener removes itself when it fires.
  static eng::Task<bool> AwaitButtonClick(eng::ui::Button* button);

  // ---- loading
  // The game sprites of the configuration asset, found by name; the data layer installs it.
  using GameSpriteFinder = std::function<std::shared_ptr<eng::Sprite>(std::string_view name)>;
  static void SetGameSpriteFinder(GameSpriteFinder f);
  // The sprite cached for `filePath`, else a new sprite over the whole texture of the game sprite
  // named like the file (no folder, no extension), cached; null when there is none. The file at
  // `filePath` is never read.
  static eng::Task<std::shared_ptr<eng::Sprite>> LoadNewSprite(const std::string& filePath, eng::Vec2 pivot,
                                                               float pixelsPerUnit);
  // Puts a sprite in the cache under `path` (a picture the game made itself, e.g. a saved character
  // image), so that LoadNewSprite(path, ...) returns it.
  static void CacheSprite(const std::string& path, std::shared_ptr<eng::Sprite> sprite);
  static size_t SpriteCacheSize();
  // A new width x height texture holding the render target's picture at (0, 0); null when the
  // target cannot be read.
  static std::shared_ptr<eng::Texture> toTexture2D(eng::RenderTexture* rTex, int width, int height);
  // Writes the render target's picture as a PNG file at `path` (crash-safe), and caches a sprite
  // over (0, 0, width, height) with the pivot, 100 pixels per unit, named by the file name, under
  // `path`. Null when the picture cannot be read or written.
  static std::shared_ptr<eng::Sprite> SaveTexture(eng::RenderTexture* rt, const std::string& path, int width,
                                                  int height, eng::Vec2 pivot);
  // The picture file decoded as a texture; null when the file is missing or does not decode.
  static eng::Task<std::shared_ptr<eng::Texture>> LoadTexture(const std::string& filePath);
  // Loads the sound at `file` (an absolute path or a "file://" address; anything else ends the
  // routine at once) one frame later and calls onComplete(file name without extension, clip). A
  // sound that cannot be loaded is logged and onComplete is not called; a failure thrown by
  // onComplete is logged and fails the task.
  static eng::Task<void> LoadAudio(std::string file,
                                   std::function<void(const std::string&, std::shared_ptr<eng::AudioClip>)> onComplete);
  // The whole file as text, or nothing when it does not exist.
  static std::optional<std::string> LoadText(const std::string& filePath);
  // The file read as a T; nothing when the file does not exist; throws Json::JsonError when it
  // does not read as a T.
  template <class T>
  static std::optional<T> LoadJson(const std::string& filePath) {
    auto text = LoadText(filePath);
    if (!text) return std::nullopt;
    T v{};
    Json::FromJsonInto(*text, v);
    return v;
  }

  // Applies datas[0]'s speed to the animator at once; then, every frame while the animator lives,
  // applies the next step once the recorder's playback time passes its `time`, and stops watching
  // after the last step or when the recording stops before the step's time.
  static void AddAnimationSpeedData(eng::Animator* animator, std::vector<AnimationControlData> datas);

  // ---- colours and graphics
  // "#RRGGBB", "0xRRGGBB", "RRGGBBAA"...: every "0x" and "#" removed, bytes red, green, blue and,
  // when exactly 8 digits remain, alpha (else 255). Needs at least six hex digits.
  static eng::Color HexToColor(std::string_view hex);
  // "#" and six upper-case hex digits RRGGBB (alpha dropped).
  static std::string ColorToHex(eng::Color c);
  static Vec4 ColorToVector(eng::Color c) { return {c.r, c.g, c.b, c.a}; }
  // Sets the alpha of anything with a `color` (widgets, sprite renderers), keeping r, g, b.
  template <class G>
  static void SetA(G& graphic, float a) {
    graphic.color.a = a;
  }
  // Drawn size (sprite pixel width x 0.01 x percent, sprite pixel height x 0.01).
  static void FillAmount(eng::SpriteRenderer& r, float percent);
  // Tweens the colour `property` of `material` from its current colour to `value` over `duration`
  // seconds of game time, one step per frame; completes with true at the end. Bound to `target`:
  // when it goes, the tween stops and the task never completes. `M` needs
  // GetColor(name) and SetColor(name, colour).
  template <class M>
  static eng::Task<bool> DoMaterialProperty(std::shared_ptr<M> material, eng::GameObject* target, std::string property,
                                            eng::Color value, float duration) {
    auto cs = std::make_shared<eng::CompletionSource<bool>>();
    auto task = cs->task();
    MaterialTween(material, target ? target->ref() : eng::Ref<eng::GameObject>(), std::move(property), value, duration,
                  cs)
        .BindTo(target)
        .Forget("DoMaterialProperty");
    return task;
  }

 private:
  template <class M>
  static eng::Task<void> MaterialTween(std::shared_ptr<M> material, eng::Ref<eng::GameObject> target, std::string property,
                                       eng::Color value, float duration, std::shared_ptr<eng::CompletionSource<bool>> cs) {
    eng::Color start = material->GetColor(property);
    float progress = 0;
    for (;;) {
      co_await eng::NextFrame();
      if (!target) co_return;
      progress += duration > 0 ? eng::Time::deltaTime() / duration : 1.f;
      if (progress < 1) {
        material->SetColor(property, eng::Color::Lerp(start, value, progress));
      } else {
        material->SetColor(property, value);
        cs->SetResult(true);
        co_return;
      }
    }
  }
};

}  // namespace GameScripts::Tools
