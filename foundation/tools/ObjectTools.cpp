/*
 * Gathers helpers for transforms, geometry, sprites, files, colours and animation speed. The
 * sprite functions share one static cache keyed by path: LoadNewSprite fills it from the installed
 * finder, and SaveTexture and CacheSprite replace its entries, so a later load of that path gets
 * the new picture. The finder must be set before LoadNewSprite can find anything that is not
 * cached. Loaders mostly answer a missing or unreadable file with null or none, and log the
 * failures they catch from AtomicFile. The cache has no lock, so its users must not run at the
 * same time on different threads.
 */
#include "foundation/tools/ObjectTools.h"

#include "engine/anim/Animator.h"

#include <algorithm>
#include <filesystem>
#include <unordered_map>

#include "engine/audio/Audio.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/fx/Png.h"
#include "engine/fx/RenderTexture.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "foundation/save/AtomicFile.h"

namespace GameScripts::Tools {

using eng::Transform;
using eng::Vec2;
using eng::Vec3;

namespace {
struct Cache {
  std::unordered_map<std::string, std::shared_ptr<eng::Sprite>> sprites;
  ObjectTools::GameSpriteFinder finder;
};
// A function-local static is built on first use, so it is ready even for calls made during the
// start-up of other static objects.
Cache& C() {
  static Cache c;
  return c;
}
}  // namespace

void ObjectTools::TranslateX(Transform& t, float v) {
  Vec3 p = t.position();
  p.x = v;
  t.setPosition(p);
}
void ObjectTools::TranslateY(Transform& t, float v) {
  Vec3 p = t.position();
  p.y = v;
  t.setPosition(p);
}
void ObjectTools::TranslateZ(Transform& t, float v) {
  Vec3 p = t.position();
  p.z = v;
  t.setPosition(p);
}

// The unit direction from b to a. Points closer than about 1e-5 give zero instead of dividing by a
// vanishing length.
Vec2 ObjectTools::Normalize(Vec2 a, Vec2 b) {
  float dx = a.x - b.x, dy = a.y - b.y;
  float len = std::sqrt(dx * dx + dy * dy);
  if (len <= 1e-5f) return {0, 0};
  return {dx / len, dy / len};
}
Vec3 ObjectTools::Normalize(Vec3 a, Vec3 b) {
  float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  float len = std::sqrt(dx * dx + dy * dy + dz * dz);
  if (len <= 1e-5f) return {0, 0, 0};
  return {dx / len, dy / len, dz / len};
}
// Returns the squared distance, with no root taken: (0,0) and (3,4) give 25, so compare it with
// squared ranges.
float ObjectTools::DistanceSqrt(Vec2 a, Vec2 b) {
  float dx = a.x - b.x, dy = a.y - b.y;
  return dx * dx + dy * dy;
}
float ObjectTools::DistanceSqrt(Vec3 a, Vec3 b) {
  float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  return dx * dx + dy * dy + dz * dz;
}

// The rectangle is centred on pos + offset + target and stored by its low corner: x 10, offset 1,
// target 0 and width 4 give a left edge of 9.
eng::Rect ObjectTools::Rect(Vec3 pos, Vec2 offset, Vec2 size, Vec2 target) {
  return {pos.x + offset.x + target.x - size.x * 0.5f, pos.y + offset.y + target.y - size.y * 0.5f, size.x, size.y};
}

eng::Rect ObjectTools::Rect(const eng::BoxCollider2D& box, Vec2 target) {
  Vec3 pos = box.gameObject() ? box.gameObject()->transform().position() : Vec3{0, 0, 0};
  return Rect(pos, box.offset, box.size, target);
}

Vec2 ObjectTools::RandomPosInRectArea(const eng::Rect& r) {
  float x = eng::Random::Range(r.x, r.x + r.w);
  float y = eng::Random::Range(r.y, r.y + r.h);
  return {x, y};
}

// Tests whether two y ranges overlap; bDepth.x reaches up from b and bDepth.y down. The comparison
// is strict, so the ranges -1 to 1 and 1 to 3 only touch and give false.
bool ObjectTools::CheckDepth(Vec3 a, Vec3 b, float depthUp, float depthDown, Vec2 bDepth) {
  float aLo = a.y - depthDown, aHi = a.y + depthUp;
  float bLo = b.y - bDepth.y, bHi = b.y + bDepth.x;
  return aLo < bHi && bLo < aHi;
}

std::vector<float> ObjectTools::HorLayoutAlign(int count, float gap) {
  std::vector<float> out;
  // Centres the row on 0: three items with gap 10 sit at -10, 0 and 10, two at -5 and 5.
  for (int i = 0; i < count; ++i) out.push_back(((float)i - (float)count * 0.5f + 0.5f) * gap);
  return out;
}

// The main camera is used whatever camera is passed. Without one, the world x and y stand in for
// the screen point.
Vec2 ObjectTools::GetAnchoredPosition(eng::Camera*, Vec3 worldPosition, Transform& transform) {
  eng::Camera* cam = eng::Camera::main();
  Vec2 screen = cam ? cam->WorldToScreenPoint(worldPosition) : Vec2{worldPosition.x, worldPosition.y};
  return transform.InverseTransformPoint(screen);
}

std::vector<Transform*> ObjectTools::Children(Transform& t) {
  std::vector<Transform*> out;
  for (int i = 0; i < t.childCount(); ++i) out.push_back(t.GetChild(i));
  return out;
}

void ObjectTools::SwapSiblingIndex(Transform& a, Transform& b) {
  // Read before a moves, because afterwards a's own index is already b's old one.
  int ia = a.GetSiblingIndex();
  a.SetSiblingIndex(b.GetSiblingIndex());
  b.SetSiblingIndex(ia);
}

void ObjectTools::RemoveAllChildren(Transform& t, bool containInactive) {
  // Runs backwards, since an immediate removal would shift the indexes of the children still to be
  // visited.
  for (int i = t.childCount() - 1; i >= 0; --i) {
    eng::GameObject* g = t.GetChild(i)->gameObject();
    if (containInactive || g->activeSelf()) eng::GameObject::DestroyImmediate(g);
  }
}

void ObjectTools::RemoveAllChildrenLate(Transform& t) {
  for (int i = t.childCount() - 1; i >= 0; --i) eng::GameObject::Destroy(t.GetChild(i)->gameObject());
}

namespace {
// Depth first: a child is compared before its own subtree, and that whole subtree before the next
// sibling.
Transform* DeepSearch(Transform& parent, std::string_view name) {
  for (int i = 0; i < parent.childCount(); ++i) {
    Transform* c = parent.GetChild(i);
    if (c->gameObject()->name == name) return c;
    if (Transform* hit = DeepSearch(*c, name)) return hit;
  }
  return nullptr;
}
}  // namespace

// Find gets the first try, so its match wins over a deeper one. The loop then starts below the
// direct children, whose own names DeepSearch does not compare here.
Transform* ObjectTools::FindDeepChild(Transform& parent, std::string_view name) {
  if (Transform* t = parent.Find(name)) return t;
  for (int i = 0; i < parent.childCount(); ++i)
    if (Transform* hit = DeepSearch(*parent.GetChild(i), name)) return hit;
  return nullptr;
}

eng::Task<bool> ObjectTools::AwaitButtonClick(eng::ui::Button* button) {
  eng::CompletionSource<bool> cs;
  if (!button) return cs.task();
  eng::Ref<eng::ui::Button> ref(button);
  // The listener needs its own id to remove itself, but the id is known only after AddListener
  // returns, so both sides share this slot.
  auto id = std::make_shared<int>(0);
  *id = button->onClick.AddListener([cs, ref, id]() mutable {
    // Removed on the first click, so the result is set once; the reference covers a button that
    // has gone by then.
    if (auto* b = ref.get()) b->onClick.RemoveListener(*id);
    cs.SetResult(true);
  });
  return cs.task();
}

// ---- loading
void ObjectTools::SetGameSpriteFinder(GameSpriteFinder f) { C().finder = std::move(f); }

eng::Task<std::shared_ptr<eng::Sprite>> ObjectTools::LoadNewSprite(const std::string& filePath, Vec2 pivot,
                                                                   float pixelsPerUnit) {
  using R = eng::Task<std::shared_ptr<eng::Sprite>>;
  auto& c = C();
  // An entry counts only while its sprite has a texture. The key is the path alone, so a later
  // call with another pivot or scale still gets the first sprite.
  if (auto it = c.sprites.find(filePath); it != c.sprites.end() && it->second && it->second->texture)
    return R::FromResult(it->second);
  std::string name = std::filesystem::path(filePath).stem().string();
  std::shared_ptr<eng::Sprite> src;
  try {
    // The finder is asked by bare name: "/mods/hero.png" looks up "hero". The file itself is not
    // opened here.
    src = c.finder ? c.finder(name) : nullptr;
  } catch (...) {
    // An exception from the finder is carried in the task, so callers meet it in the same place as
    // the result.
    auto cs = eng::CompletionSource<std::shared_ptr<eng::Sprite>>();
    cs.SetException(std::current_exception());
    return cs.task();
  }
  // A miss is not cached, so the next call asks the finder again.
  if (!src || !src->texture) return R::FromResult(nullptr);
  auto tex = src->texture;
  auto s = eng::Sprite::Create(tex, eng::Rect{0, 0, (float)tex->width, (float)tex->height}, pivot, pixelsPerUnit,
                               src->name);
  c.sprites[filePath] = s;
  return R::FromResult(s);
}

void ObjectTools::CacheSprite(const std::string& path, std::shared_ptr<eng::Sprite> sprite) {
  C().sprites[path] = std::move(sprite);
}

size_t ObjectTools::SpriteCacheSize() { return C().sprites.size(); }

namespace {
// The render target's picture copied at (0, 0) into a width x height image.
bool ReadInto(eng::RenderTexture* rt, int width, int height, eng::PixelImage& out) {
  eng::PixelImage src;
  if (!rt || width <= 0 || height <= 0 || !rt->ReadPixels(src)) return false;
  out.Resize(width, height);
  // Only the area both pictures share is copied, row by row because their widths may differ. At 4
  // bytes a pixel, row 1 of a 2-wide source starts at byte 8 and lands at byte 12 in a 3-wide
  // image.
  int w = std::min(width, src.width), h = std::min(height, src.height);
  for (int y = 0; y < h; ++y)
    std::copy_n(src.rgba.begin() + (size_t)y * src.width * 4, (size_t)w * 4, out.rgba.begin() + (size_t)y * width * 4);
  return true;
}
}  // namespace

std::shared_ptr<eng::Texture> ObjectTools::toTexture2D(eng::RenderTexture* rTex, int width, int height) {
  eng::PixelImage img;
  if (!ReadInto(rTex, width, height, img)) return nullptr;
  return eng::Png::ToTexture(img);
}

// Order matters: the cache is changed only after the file is written, so a failed save leaves the
// earlier sprite in place. The sprite is built from the pixels in memory, not read back from disk.
std::shared_ptr<eng::Sprite> ObjectTools::SaveTexture(eng::RenderTexture* rt, const std::string& path, int width,
                                                      int height, Vec2 pivot) {
  eng::PixelImage img;
  if (!ReadInto(rt, width, height, img)) {
    eng::Log::Error("图片保存失败: 无法读取画面 " + path);
    return nullptr;
  }
  std::string bytes = eng::Png::Encode(img);
  if (bytes.empty() || !AtomicFile::Write(path, bytes)) {
    eng::Log::Error("图片保存失败: " + path);
    return nullptr;
  }
  auto tex = eng::Png::ToTexture(img, path);
  auto s = eng::Sprite::Create(tex, eng::Rect{0, 0, (float)width, (float)height}, pivot, 100,
                               std::filesystem::path(path).filename().string());
  // Replaces an older picture under this path, which LoadNewSprite would otherwise go on
  // returning.
  C().sprites[path] = s;
  return s;
}

eng::Task<std::shared_ptr<eng::Texture>> ObjectTools::LoadTexture(const std::string& filePath) {
  using R = eng::Task<std::shared_ptr<eng::Texture>>;
  std::optional<std::string> bytes;
  try {
    bytes = AtomicFile::Read(filePath);
  } catch (const AtomicFile::ReadError& e) {
    // The failure is logged and then ends like a missing file, with a null texture.
    eng::Log::Warn(e.what());
  }
  if (!bytes) return R::FromResult(nullptr);
  auto t = eng::Assets::TextureFromPngBytes(*bytes, filePath);
  // A placeholder is turned into null, so the caller can tell a failed decode from a real picture.
  if (!t || t->placeholder) return R::FromResult(nullptr);
  return R::FromResult(t);
}

// The arguments are taken by value because the coroutine still needs them after its frame wait. On
// a failed load onComplete is not called.
eng::Task<void> ObjectTools::LoadAudio(
    std::string file, std::function<void(const std::string&, std::shared_ptr<eng::AudioClip>)> onComplete) {
  std::string path;
  if (file.rfind("file://", 0) == 0) path = file.substr(7);
  else path = file;
  if (path.empty() || path[0] != '/') co_return;  // not an absolute address
  // Waiting first means that onComplete never runs inside the caller's own call.
  co_await eng::NextFrame();
  std::string name = std::filesystem::path(path).stem().string();
  std::shared_ptr<eng::AudioClip> clip = eng::Audio::LoadClipFile(path, name);
  if (!clip) {
    eng::Log::Error("音频加载失败: " + file);
    co_return;
  }
  try {
    if (onComplete) onComplete(name, clip);
  } catch (const std::exception& e) {
    eng::Log::Error(std::string("音频加载回调出错: ") + e.what());
    // Thrown on after logging, so the task also ends in failure.
    throw;
  }
}

std::optional<std::string> ObjectTools::LoadText(const std::string& filePath) {
  std::error_code ec;
  // A missing file gives none without a log line; only a failed read is logged.
  if (!std::filesystem::is_regular_file(filePath, ec)) return std::nullopt;
  try {
    return AtomicFile::Read(filePath);
  } catch (const AtomicFile::ReadError& e) {
    eng::Log::Warn(e.what());
    return std::nullopt;
  }
}

// ---- colours
namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
// Two hex digits as a number, "7F" being 7 * 16 + 15 = 127. Missing or invalid digits count as 0.
int HexByte(std::string_view s, size_t i) {
  if (i + 2 > s.size()) return 0;
  int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
  if (hi < 0 || lo < 0) return 0;
  return hi * 16 + lo;
}
}  // namespace

// Strips "#" and "0x" wherever they stand, then reads pairs: "#FF8000" gives red 1, green 128/255,
// blue 0 and full alpha.
eng::Color ObjectTools::HexToColor(std::string_view hex) {
  std::string s;
  for (size_t i = 0; i < hex.size();) {
    if (hex.substr(i, 2) == "0x") {
      i += 2;
    } else if (hex[i] == '#') {
      ++i;
    } else {
      s += hex[i++];
    }
  }
  if (s.size() < 6) return eng::Color::Black();  // callers pass at least six digits
  int r = HexByte(s, 0), g = HexByte(s, 2), b = HexByte(s, 4);
  // Alpha is read only from exactly eight digits; other lengths are opaque.
  int a = s.size() == 8 ? HexByte(s, 6) : 255;
  return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
}

std::string ObjectTools::ColorToHex(eng::Color c) {
  static const char* d = "0123456789ABCDEF";
  std::string out = "#";
  // Alpha is left out. The high four bits come first: 200 is 12 and 8, written "C8".
  for (uint8_t v : {c.R8(), c.G8(), c.B8()}) {
    out += d[v >> 4];
    out += d[v & 15];
  }
  return out;
}

void ObjectTools::FillAmount(eng::SpriteRenderer& r, float percent) {
  if (!r.sprite) return;
  // Counts 100 pixels to a unit, and a percent of 1 is the full width: a 200-pixel sprite at 0.5
  // becomes 1 unit wide.
  r.size = {r.sprite->rect.w * 0.01f * percent, r.sprite->rect.h * 0.01f};
}

namespace {
// Waits for one step at a time, so the steps must be in rising time order; at most one is applied
// per frame.
eng::Task<void> WatchSpeedSteps(eng::Animator* animator, std::vector<AnimationControlData> datas, size_t index) {
  while (index < datas.size()) {
    co_await eng::NextFrame();
    const auto& step = datas[index];
    // The recording ends before this step, so playback cannot reach it and the watch stops.
    if (animator->recorderStopTime() < step.time) co_return;
    if (animator->playbackTime() > step.time) {
      animator->speed = step.playSpeed;
      ++index;
    }
  }
}
}  // namespace

void ObjectTools::AddAnimationSpeedData(eng::Animator* animator, std::vector<AnimationControlData> datas) {
  if (!animator || datas.empty()) return;
  // The first speed applies at once and its time is not read, which is why the watch starts at
  // index 1.
  animator->speed = datas[0].playSpeed;
  if (datas.size() == 1) return;
  // The watcher uses a plain pointer, so its task is bound to the animator.
  WatchSpeedSteps(animator, std::move(datas), 1).BindTo(animator).Forget("AddAnimationSpeedData");
}

}  // namespace GameScripts::Tools
