#include "engine/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <pthread.h>
#include <system_error>
#include <thread>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderThread.h"
#include "engine/render/TextureUse.h"

namespace eng {

// Drawables in the order they were made (the tie-break of equal sort keys). One that goes leaves a
// hole; the holes close once a frame, so a battle's deaths never shift a list one by one.
struct DrawList {
  // `recorders`: the list of drawables that are not pixels-only, else the list of all.
  explicit DrawList(bool recorders) : slot(recorders ? &Drawable::recordSlot_ : &Drawable::slot_) {}
  size_t Drawable::*slot;
  std::vector<Drawable*> v;
  size_t holes = 0;
  // Set when a drawable joins behind one made after it: the next Close puts it in its place.
  bool unordered = false;
  unsigned long long lastMade = 0;
  // v[0, sorted) was in order at the last Close; the drawables that joined since come after it.
  size_t sorted = 0;
  std::vector<Drawable*> joined;
  std::vector<size_t> places;

  bool Has(const Drawable* d) const { return d->*slot < v.size() && v[d->*slot] == d; }
  void Add(Drawable* d) {
    if (holes > 256 && holes * 2 > v.size()) Close();
    if (d->made_ < lastMade) unordered = true;
    lastMade = std::max(lastMade, d->made_);
    d->*slot = v.size();
    v.push_back(d);
  }
  void Remove(Drawable* d) {
    if (Has(d)) {
      // The last one (a sprite marked pixels-only as it is made) leaves no hole.
      if (d->*slot + 1 == v.size()) v.pop_back(), sorted = std::min(sorted, v.size());
      else v[d->*slot] = nullptr, ++holes;
    }
    d->*slot = Drawable::kNoSlot;
  }
  void Close() {
    if (CloseLeavingSlots())
      for (size_t i = 0; i < v.size(); ++i) v[i]->*slot = i;
  }
  // Close without telling the drawables their new places: true when the caller has to (a frame's
  // walk does it as it reads each one anyway), before anything asks Has or Remove.
  bool CloseLeavingSlots() {
    if (holes == 0 && !unordered) {
      sorted = v.size();
      return false;
    }
    size_t mid = std::min(sorted, v.size());
    if (holes) {
      const auto sortedEnd = std::remove(v.begin(), v.begin() + (long)mid, nullptr);
      const auto joinedEnd = std::remove(v.begin() + (long)mid, v.end(), nullptr);
      const auto end = std::move(v.begin() + (long)mid, joinedEnd, sortedEnd);
      mid = (size_t)(sortedEnd - v.begin());
      v.erase(end, v.end());
    }
    if (unordered) {
      // The few that joined since were put last: sort them, find each one's place among the others
      // (a binary search, which looks at few of the thousands), then move the others up to make
      // room, from the back.
      auto byMade = [](const Drawable* a, const Drawable* b) { return a->made_ < b->made_; };
      joined.assign(v.begin() + (long)mid, v.end());
      std::sort(joined.begin(), joined.end(), byMade);
      places.clear();
      for (const Drawable* d : joined)
        places.push_back((size_t)(std::upper_bound(v.begin(), v.begin() + (long)mid, d, byMade) - v.begin()));
      size_t end = mid;
      for (size_t j = joined.size(); j-- > 0;) {
        const size_t at = places[j];
        std::move_backward(v.begin() + (long)at, v.begin() + (long)end, v.begin() + (long)(end + j + 1));
        v[at + j] = joined[j];
        end = at;
      }
    }
    holes = 0;
    unordered = false;
    sorted = v.size();
    return true;
  }
};

namespace {
struct DrawItem {
  SortKey key;
  Drawable* d;
  unsigned long long made;
  int hider = -1;  // its opaque screen rectangle in RenderState::hiderRects, or -1
  // The draw order: by sort key, equal keys in the order the drawables were made.
  bool operator<(const DrawItem& o) const {
    const int c = key.Compare(o.key);
    return c != 0 ? c < 0 : made < o.made;
  }
};

// A drawn battle frame's thousands of drawables do not stay in the cache between two passes over
// them (the rasteriser's threads share it), and each one read is a wait for memory: the passes of a
// frame with pixels ask for the objects a few places ahead. A drawable is most often a component
// too, its fields on both sides of the Drawable part (the component's before it, the class's own
// after it): the lines from kBefore bytes before to kAfter after (a prefetch never faults, so lines
// past a smaller object cost nothing but the asking).
constexpr size_t kAhead = 6, kPartsAhead = 3;
inline void Prefetch(const Drawable* d) {
  constexpr long kBefore = 128, kAfter = 384;
  const char* p = reinterpret_cast<const char*>(d);
  for (long o = -kBefore; o < kAfter; o += 64) __builtin_prefetch(p + o);
}

// Insertion sort while the items are nearly in order; a whole sort once it has moved too many.
// After a frame that needed the whole sort (a battle's clash: many groups change their order every
// frame) the insertion sort gets a small budget only, so that a frame like it wastes little on the
// try; the keys are all different (their drawables' making order breaks ties), so either way the
// order is the same. Returns whether the whole sort was needed.
bool SortNearlySorted(std::vector<DrawItem>& v, bool lastNeededWholeSort = false) {
  const size_t budget = (lastNeededWholeSort ? v.size() / 2 : 8 * v.size()) + 256;
  size_t moved = 0;
  for (size_t i = 1; i < v.size(); ++i) {
    if (!(v[i] < v[i - 1])) continue;
    DrawItem x = v[i];
    size_t j = i;
    do {
      v[j] = v[j - 1];
      --j;
      ++moved;
    } while (j > 0 && x < v[j - 1]);
    v[j] = x;
    if (moved > budget) {
      std::sort(v.begin(), v.end());
      return true;
    }
  }
  return false;
}

// What the main thread records of a frame for the render thread, in drawing order.
struct GpuCmd {
  enum Kind : unsigned char { Clear, Geometry, Fill, Clip, NoClip, HandOver, Write, Destroy, Present };
  Kind kind;
  bool opaque = false;  // Geometry: drawn without blending
  SDL_Texture* tex = nullptr;
  SDL_Color color{};
  int v0 = 0, nv = 0, i0 = 0, ni = 0;  // Geometry: ranges of the packet's vertices and indices
  SDL_Rect rect{};                      // Clip, Write (the area)
  SDL_FRect frect{};                    // Fill
  size_t at = 0;                        // Write: the pixels' offset in the packet's bytes
};
struct GpuPacket {
  std::vector<GpuCmd> cmds;
  std::vector<SDL_Vertex> verts;
  std::vector<int> idx;
  std::vector<unsigned char> bytes;
  bool release = false;  // the render thread lets go of the GL context afterwards
  void Clear() {
    cmds.clear();
    verts.clear();
    idx.clear();
    bytes.clear();
    release = false;
  }
};
// The render thread. The GL context is current on one thread at a time: the render thread's while
// it has work or has not let go, the main thread's only inside DirectRendering (`mainMayHold`;
// while it is set, nothing is queued, the render thread is idle and does not hold the context).
// The main thread queues a frame in parts as it records it (see HandOver), so that SDL and the
// driver work on the start of a frame while the rest is recorded; it runs at most one frame ahead
// of what has been shown.
struct RenderWorker {
  std::thread thread;
  std::mutex m;
  std::condition_variable cv;  // both ways: work queued, work done
  std::deque<GpuPacket*> queue;
  std::vector<std::unique_ptr<GpuPacket>> packets;
  std::vector<GpuPacket*> spare;
  GpuPacket* rec = nullptr;  // recorded by the main thread
  bool busy = false;         // the render thread runs a packet
  bool quit = false;
  bool mainMayHold = true;
  unsigned long long presentsQueued = 0, presentsDone = 0;
  double waitedMs = 0, lastWaitMs = 0;
};

struct RenderState {
  SDL_Window* win = nullptr;
  SDL_Renderer* ren = nullptr;
  bool fullscreen = false;
  Color clear{0.08f, 0.07f, 0.06f, 1};
  // Every drawable, and apart those that are not pixels-only: the only ones a frame without
  // pixels walks (a battle's thousands of sprites are never looked at between screenshots).
  DrawList drawables{false};
  DrawList recorders{true};
  unsigned long long made = 0;
  // This frame's draw list, kept from frame to frame for its storage. While it is drawn, a
  // drawable that goes is cleared from it (`drawing`).
  std::vector<DrawItem> items, walkedItems;
  std::vector<int> byRank, fresh;
  bool wholeSort = false;  // the last frame's sort needed the whole sort (see SortNearlySorted)
  std::vector<Rect> foundHiders;
  unsigned frame = 0;
  bool drawing = false;
  // The texts of the last frame and of this one; the strings of the one before stay in
  // textsBuilding past `textsUsed`, so that recording a text reuses their storage.
  std::vector<DrawnText> texts, textsBuilding;
  size_t textsUsed = 0;
  int drawn = 0;
  std::string shotPath;
  std::function<void(bool)> shotDone;
  std::map<int, std::function<void(RenderContext&)>> overlays;
  int nextOverlay = 1;
  // Effect textures made from a texture: white silhouette (outline, overlay, flash) and greyscale.
  std::map<SDL_Texture*, SDL_Texture*> silhouettes, greys;
  bool software = false;  // SDL's software renderer (headless runs)
  bool countPixels = false;
  std::vector<DrawnPixels> pixels;
  // GL: hands the drawing queued so far to the driver (see HandOver).
  void (*glFlush)() = nullptr;
  // The textures drawn from since the last present (see TextureInUse).
  std::vector<SDL_Texture*> inUse;
  // The pixels of the draws queued since the frame's drawing so far was last handed to the driver
  // (see QueueWork).
  double queuedPixels = 0;
  bool onlyForScreenshots = false;
  // GL: the render thread, and the frame's context while its drawing is recorded for it.
  RenderWorker* worker = nullptr;
  const RenderContext* recording = nullptr;
};
RenderState& S() {
  static RenderState s;
  return s;
}
std::vector<std::string>& LayerNames() {
  static std::vector<std::string> v{"Default"};
  return v;
}
SDL_Color ToSdl(Color c) { return {c.R8(), c.G8(), c.B8(), c.A8()}; }

// Shows the frame; what it drew from is then free to be written.
void Present() {
  SDL_RenderPresent(S().ren);
  S().inUse.clear();
}

// One quad of a batch (indices a b c a c d) as an axis-aligned rectangle with one colour, or false.
struct RectQuad {
  SDL_FRect dst;
  SDL_Rect src;
  SDL_RendererFlip flip;
  SDL_Color color;
};
bool AsRectQuad(const SDL_Vertex* v, const int* i, SDL_Texture* tex, RectQuad& out) {
  if (i[3] != i[0] || i[4] != i[2]) return false;
  const SDL_Vertex* q[4] = {&v[i[0]], &v[i[1]], &v[i[2]], &v[i[5]]};
  float x0 = q[0]->position.x, x1 = x0, y0 = q[0]->position.y, y1 = y0;
  for (auto* p : q) {
    x0 = std::min(x0, p->position.x), x1 = std::max(x1, p->position.x);
    y0 = std::min(y0, p->position.y), y1 = std::max(y1, p->position.y);
    if (std::memcmp(&p->color, &q[0]->color, sizeof(SDL_Color)) != 0) return false;
  }
  if (x1 - x0 < 0.5f || y1 - y0 < 0.5f) return false;
  // Each corner once, and texture coordinates that run along the axes.
  const SDL_Vertex* at[2][2] = {{nullptr, nullptr}, {nullptr, nullptr}};
  for (auto* p : q) {
    int cx = p->position.x == x0 ? 0 : p->position.x == x1 ? 1 : -1;
    int cy = p->position.y == y0 ? 0 : p->position.y == y1 ? 1 : -1;
    if (cx < 0 || cy < 0 || at[cx][cy]) return false;
    at[cx][cy] = p;
  }
  Vec2 tl{at[0][0]->tex_coord.x, at[0][0]->tex_coord.y}, br{at[1][1]->tex_coord.x, at[1][1]->tex_coord.y};
  if (at[1][0]->tex_coord.x != br.x || at[1][0]->tex_coord.y != tl.y || at[0][1]->tex_coord.x != tl.x ||
      at[0][1]->tex_coord.y != br.y)
    return false;
  int tw = 1, th = 1;
  if (tex && SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th) != 0) return false;
  float u0 = std::min(tl.x, br.x), u1 = std::max(tl.x, br.x), w0 = std::min(tl.y, br.y), w1 = std::max(tl.y, br.y);
  if (u0 < 0 || w0 < 0 || u1 > 1 || w1 > 1) return false;  // repeats need the geometry path
  int sx = (int)std::lround(u0 * tw), sy = (int)std::lround(w0 * th);
  out.src = {sx, sy, std::max(1, (int)std::lround(u1 * tw) - sx), std::max(1, (int)std::lround(w1 * th) - sy)};
  out.dst = {x0, y0, x1 - x0, y1 - y0};
  out.flip = (SDL_RendererFlip)((tl.x > br.x ? SDL_FLIP_HORIZONTAL : 0) | (tl.y > br.y ? SDL_FLIP_VERTICAL : 0));
  out.color = q[0]->color;
  return true;
}

// SDL's software renderer (2.26) reads outside the texture for some textured rectangles drawn as
// geometry (a 1920x1080 picture filling a 1280x720 window crashes it). There, rectangles go through
// its blitter instead, which is also faster; everything else stays geometry.
void DrawGeometry(SDL_Renderer* r, SDL_Texture* tex, const SDL_Vertex* v, int nv, const int* idx, int ni) {
  if (!S().software || ni % 6 != 0) {
    SDL_RenderGeometry(r, tex, v, nv, idx, ni);
    return;
  }
  static thread_local std::vector<int> rest;
  rest.clear();
  Uint8 cr = 255, cg = 255, cb = 255, ca = 255;
  if (tex) SDL_GetTextureColorMod(tex, &cr, &cg, &cb), SDL_GetTextureAlphaMod(tex, &ca);
  for (int k = 0; k < ni; k += 6) {
    RectQuad q;
    if (!AsRectQuad(v, idx + k, tex, q)) {
      rest.insert(rest.end(), idx + k, idx + k + 6);
      continue;
    }
    if (!rest.empty()) {  // keep the drawing order of the batch
      SDL_RenderGeometry(r, tex, v, nv, rest.data(), (int)rest.size());
      rest.clear();
    }
    if (tex) {
      SDL_SetTextureColorMod(tex, q.color.r * cr / 255, q.color.g * cg / 255, q.color.b * cb / 255);
      SDL_SetTextureAlphaMod(tex, q.color.a * ca / 255);
      SDL_RenderCopyExF(r, tex, &q.src, &q.dst, 0, nullptr, q.flip);
    } else {
      SDL_SetRenderDrawColor(r, q.color.r, q.color.g, q.color.b, q.color.a);
      SDL_RenderFillRectF(r, &q.dst);
    }
  }
  if (tex) SDL_SetTextureColorMod(tex, cr, cg, cb), SDL_SetTextureAlphaMod(tex, ca);
  if (!rest.empty()) SDL_RenderGeometry(r, tex, v, nv, rest.data(), (int)rest.size());
}

// ---------------------------------------------------------------- render thread
using WaitClock = std::chrono::steady_clock;
// Bigger writes (loading a sheet) are not copied into the packet: they go at once.
constexpr size_t kRecordedWriteMax = 1 << 20;

bool Recording(const RenderContext* c) { return c && c == S().recording; }

// Runs what the main thread recorded (on the render thread); returns the frames shown. A frame is
// handed to the driver at its end but shown only before the next one draws (or once the render
// thread has had nothing to do for kShowIdleFrameMs): until then the render thread is free, so
// that a texture made in the next step (DirectRendering) does not wait for the rasteriser to
// finish the frame.
int RunPacket(GpuPacket& p, bool& showDue) {
  auto& s = S();
  SDL_Renderer* r = s.ren;
  int shown = 0;
  auto showIfDue = [&] {
    if (!showDue) return;
    showDue = false;
    SDL_RenderPresent(r);
    ++shown;
  };
  for (const GpuCmd& c : p.cmds) {
    if (c.kind == GpuCmd::Clear || c.kind == GpuCmd::Geometry || c.kind == GpuCmd::Fill) showIfDue();
    switch (c.kind) {
      case GpuCmd::Clear:
        SDL_SetRenderDrawColor(r, c.color.r, c.color.g, c.color.b, c.color.a);
        SDL_RenderClear(r);
        break;
      case GpuCmd::Geometry: {
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        if (c.opaque && c.tex) {
          SDL_GetTextureBlendMode(c.tex, &blend);
          SDL_SetTextureBlendMode(c.tex, SDL_BLENDMODE_NONE);
        }
        SDL_RenderGeometry(r, c.tex, p.verts.data() + c.v0, c.nv, p.idx.data() + c.i0, c.ni);
        if (c.opaque && c.tex) SDL_SetTextureBlendMode(c.tex, blend);
        break;
      }
      case GpuCmd::Fill:
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(r, c.color.r, c.color.g, c.color.b, c.color.a);
        SDL_RenderFillRectF(r, &c.frect);
        break;
      case GpuCmd::Clip:
        SDL_RenderSetClipRect(r, &c.rect);
        break;
      case GpuCmd::NoClip:
        SDL_RenderSetClipRect(r, nullptr);
        break;
      case GpuCmd::HandOver:
        if (SDL_RenderFlush(r) == 0) s.glFlush();
        break;
      case GpuCmd::Write:
        SDL_UpdateTexture(c.tex, &c.rect, p.bytes.data() + c.at, c.rect.w * 4);
        break;
      case GpuCmd::Destroy:
        SDL_DestroyTexture(c.tex);
        break;
      case GpuCmd::Present:
        showIfDue();  // a frame that drew nothing after the one before
        if (SDL_RenderFlush(r) == 0) s.glFlush();
        showDue = true;
        break;
    }
  }
  return shown;
}

constexpr int kShowIdleFrameMs = 20;

void RenderLoop(RenderWorker* w) {
  pthread_setname_np(pthread_self(), "render");
  bool showDue = false;
  bool holding = false;  // the GL context (it is let go for DirectRendering)
  std::unique_lock<std::mutex> lock(w->m);
  for (;;) {
    auto ready = [w] { return !w->queue.empty() || w->quit; };
    if (showDue && holding && !w->cv.wait_for(lock, std::chrono::milliseconds(kShowIdleFrameMs), ready)) {
      // No next frame came (a long step): show this one now.
      w->busy = true;
      lock.unlock();
      showDue = false;
      SDL_RenderPresent(S().ren);
      lock.lock();
      ++w->presentsDone;
      w->busy = false;
      w->cv.notify_all();
      continue;
    }
    w->cv.wait(lock, ready);
    if (w->queue.empty()) return;
    GpuPacket* p = w->queue.front();
    w->queue.pop_front();
    w->busy = true;
    lock.unlock();
    const int shown = RunPacket(*p, showDue);
    holding = !p->release;
    if (p->release) SDL_GL_MakeCurrent(S().win, nullptr);
    p->Clear();
    lock.lock();
    w->presentsDone += (unsigned long long)shown;
    w->spare.push_back(p);
    w->busy = false;
    w->cv.notify_all();
  }
}

// Waits (main thread) until `done` holds of the render thread's state.
template <class Done>
void WaitForWorker(RenderWorker& w, Done done) {
  std::unique_lock<std::mutex> lock(w.m);
  if (done()) return;
  const auto t0 = WaitClock::now();
  w.cv.wait(lock, done);
  w.waitedMs += std::chrono::duration<double, std::milli>(WaitClock::now() - t0).count();
}
void WaitForIdle(RenderWorker& w) {
  WaitForWorker(w, [&w] { return w.queue.empty() && !w.busy; });
}

// Queues what was recorded for the render thread; `release`: it lets go of the GL context after.
void PassOn(RenderWorker& w, bool release) {
  if (w.rec->cmds.empty() && !release) return;
  if (w.mainMayHold) {
    SDL_GL_MakeCurrent(S().win, nullptr);
    w.mainMayHold = false;
  }
  w.rec->release = release;
  {
    std::lock_guard<std::mutex> lock(w.m);
    w.queue.push_back(w.rec);
    if (w.spare.empty()) {
      w.packets.push_back(std::make_unique<GpuPacket>());
      w.rec = w.packets.back().get();
    } else {
      w.rec = w.spare.back();
      w.spare.pop_back();
    }
  }
  w.cv.notify_all();
}

// SDL's renderer answers window events (a new size resets its viewport) on the thread that reads
// them, the main one: the render thread must not be drawing then.
int SDLCALL WindowEventsDirect(void*, SDL_Event* e) {
  if (e->type == SDL_WINDOWEVENT && S().worker && std::this_thread::get_id() != S().worker->thread.get_id())
    DirectRendering direct;
  return 1;
}

void StartWorker() {
  auto& s = S();
  auto w = std::make_unique<RenderWorker>();
  w->packets.push_back(std::make_unique<GpuPacket>());
  w->rec = w->packets.back().get();
  try {
    w->thread = std::thread(RenderLoop, w.get());
  } catch (const std::system_error& e) {
    Log::Warn(std::string("no render thread (") + e.what() + "): frames are drawn on the main thread");
    return;
  }
  s.worker = w.release();
  SDL_SetEventFilter(WindowEventsDirect, nullptr);
}

void StopWorker() {
  auto& s = S();
  RenderWorker* w = s.worker;
  if (!w) return;
  SDL_SetEventFilter(nullptr, nullptr);
  PassOn(*w, true);
  WaitForIdle(*w);
  {
    std::lock_guard<std::mutex> lock(w->m);
    w->quit = true;
  }
  w->cv.notify_all();
  w->thread.join();
  delete w;
  s.worker = nullptr;
  s.recording = nullptr;
}
}  // namespace

namespace {
void DropDerived(SDL_Texture* t) {
  for (auto* m : {&S().silhouettes, &S().greys}) {
    auto it = m->find(t);
    if (it == m->end()) continue;
    if (it->second && S().ren) DestroyTexture(it->second);
    m->erase(it);
  }
}

// Reads a texture's pixels (through a render target) and makes a changed copy; null on failure.
SDL_Texture* Derive(SDL_Texture* src, bool grey) {
  DirectRendering direct;
  SDL_Renderer* r = S().ren;
  int w = 0, h = 0;
  if (!r || !src || SDL_QueryTexture(src, nullptr, nullptr, &w, &h) != 0 || w <= 0 || h <= 0) return nullptr;
  SDL_Texture* target = SDL_CreateTexture(r, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!target) return nullptr;
  SDL_Texture* old = SDL_GetRenderTarget(r);
  std::vector<uint32_t> px((size_t)w * h);
  bool ok = SDL_SetRenderTarget(r, target) == 0;
  if (ok) {
    SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
    SDL_RenderClear(r);
    SDL_BlendMode bm;
    SDL_GetTextureBlendMode(src, &bm);
    Uint8 cr, cg, cb, ca;
    SDL_GetTextureColorMod(src, &cr, &cg, &cb);
    SDL_GetTextureAlphaMod(src, &ca);
    SDL_SetTextureBlendMode(src, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(src, 255, 255, 255);
    SDL_SetTextureAlphaMod(src, 255);
    SDL_RenderCopy(r, src, nullptr, nullptr);
    SDL_SetTextureBlendMode(src, bm);
    SDL_SetTextureColorMod(src, cr, cg, cb);
    SDL_SetTextureAlphaMod(src, ca);
    ok = SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ABGR8888, px.data(), w * 4) == 0;
  }
  SDL_SetRenderTarget(r, old);
  SDL_DestroyTexture(target);
  if (!ok) return nullptr;
  for (auto& p : px) {
    uint32_t a = p & 0xff000000u;
    if (grey) {
      uint32_t R = p & 0xff, G = (p >> 8) & 0xff, B = (p >> 16) & 0xff;
      uint32_t l = (R * 77 + G * 150 + B * 29) >> 8;
      p = a | l | (l << 8) | (l << 16);
    } else {
      p = a | 0x00ffffffu;
    }
  }
  SDL_Texture* out = SDL_CreateTexture(r, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, w, h);
  if (!out) return nullptr;
  SDL_UpdateTexture(out, nullptr, px.data(), w * 4);
  SDL_SetTextureBlendMode(out, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(out, SDL_ScaleModeLinear);
  return out;
}

SDL_Texture* DerivedTexture(SDL_Texture* src, bool grey) {
  if (!src) return nullptr;
  auto& m = grey ? S().greys : S().silhouettes;
  auto it = m.find(src);
  if (it != m.end()) return it->second;
  SDL_Texture* d = Derive(src, grey);
  m[src] = d;  // a failure is remembered too, so it is not retried every frame
  return d;
}
}  // namespace

bool TextureInUse(SDL_Texture* t) {
  const auto& v = S().inUse;
  return t && std::find(v.begin(), v.end(), t) != v.end();
}

DirectRendering::DirectRendering() {
  RenderWorker* w = S().worker;
  if (!w || std::this_thread::get_id() == w->thread.get_id()) return;
  if (w->mainMayHold && w->rec->cmds.empty()) return;
  PassOn(*w, true);
  WaitForIdle(*w);
  w->mainMayHold = true;
}

int WriteTexture(SDL_Texture* t, const SDL_Rect& area, const void* pixels, int pitch) {
  RenderWorker* w = S().worker;
  const size_t row = (size_t)std::max(0, area.w) * 4, size = row * (size_t)std::max(0, area.h);
  if (!w || size > kRecordedWriteMax || (w->mainMayHold && w->rec->cmds.empty())) {
    DirectRendering direct;
    return SDL_UpdateTexture(t, &area, pixels, pitch);
  }
  GpuPacket& p = *w->rec;
  GpuCmd c{GpuCmd::Write};
  c.tex = t;
  c.rect = area;
  c.at = p.bytes.size();
  p.bytes.resize(c.at + size);
  for (int y = 0; y < area.h; ++y)
    std::memcpy(p.bytes.data() + c.at + (size_t)y * row, (const unsigned char*)pixels + (size_t)y * pitch, row);
  p.cmds.push_back(c);
  return 0;
}

void DestroyTexture(SDL_Texture* t) {
  if (!t) return;
  RenderWorker* w = S().worker;
  if (!w || (w->mainMayHold && w->rec->cmds.empty())) {
    SDL_DestroyTexture(t);
    return;
  }
  GpuCmd c{GpuCmd::Destroy};
  c.tex = t;
  w->rec->cmds.push_back(c);
}

bool RenderThreadRunning() { return S().worker != nullptr; }
double RenderThreadWaitMs() { return S().worker ? S().worker->lastWaitMs : 0; }

Texture::~Texture() {
  if (tex) DropDerived(tex);
  if (tex && S().ren) DestroyTexture(tex);
}
std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> t, Rect r, Vec2 pivot, float ppu, std::string name) {
  auto s = std::make_shared<Sprite>();
  s->texture = std::move(t);
  s->rect = r;
  s->pivot = pivot;
  s->pixelsPerUnit = ppu;
  s->name = std::move(name);
  return s;
}

namespace {
unsigned long long layersVersion = 0;
}
unsigned long long SortingLayers::Version() { return layersVersion; }

void SortingLayers::Set(const std::vector<std::string>& names) {
  ++layersVersion;
  auto& v = LayerNames();
  v.clear();
  bool hasDefault = std::find(names.begin(), names.end(), "Default") != names.end();
  if (!hasDefault) v.push_back("Default");
  v.insert(v.end(), names.begin(), names.end());
}
int SortingLayers::IndexOf(const std::string& name) {
  auto& v = LayerNames();
  for (size_t i = 0; i < v.size(); ++i)
    if (v[i] == name) return (int)i;
  for (size_t i = 0; i < v.size(); ++i)
    if (v[i] == "Default") return (int)i;
  return 0;
}
const std::vector<std::string>& SortingLayers::Names() { return LayerNames(); }


// ---------------------------------------------------------------- context
void RenderContext::SetCamera(Camera* c, Vec2 screen) {
  camera = c;
  screenSize = screen;
  if (c) {
    camPos = c->gameObject()->transform().position().xy();
    ppu = screen.y / (2 * c->orthographicSize);
  } else {
    camPos = {};
    ppu = 100;
  }
}
Vec2 RenderContext::WorldToScreen(Vec2 w) const {
  return {screenSize.x * 0.5f + (w.x - camPos.x) * ppu, screenSize.y * 0.5f - (w.y - camPos.y) * ppu};
}
float RenderContext::PixelsPerWorldUnit() const { return ppu; }

namespace {
bool SameFx(const DrawEffect& a, const DrawEffect& b) {
  return a == b;
}
}  // namespace

void RenderContext::DrawTriangles(Texture* tex, const std::vector<Vertex>& verts, const std::vector<int>& idx,
                                  const DrawEffect& fx) {
  if (verts.empty()) return;
  if (idx.empty()) {
    std::vector<int> seq(verts.size());
    for (size_t i = 0; i < seq.size(); ++i) seq[i] = (int)i;
    Submit(tex, verts.data(), (int)verts.size(), seq.data(), (int)seq.size(), fx);
  } else {
    Submit(tex, verts.data(), (int)verts.size(), idx.data(), (int)idx.size(), fx);
  }
}

namespace {
// The passes Flush draws for an effect: eight outline offsets, the shape, the overlay and the flash.
int Passes(const DrawEffect& fx) {
  return 1 + (fx.kind == DrawEffect::Outline && fx.outlineWidth > 0 ? 8 : 0) +
         (fx.kind == DrawEffect::Overlay && fx.overlayColor.a > 0.001f ? 1 : 0) + (fx.flash > 0.001f ? 1 : 0);
}

// The area of a triangle inside a rectangle (the triangle cut by each edge in turn).
double AreaInside(Vec2 a, Vec2 b, Vec2 c, const Rect& r) {
  Vec2 buf[2][9];
  int n = 3;
  buf[0][0] = a, buf[0][1] = b, buf[0][2] = c;
  int cur = 0;
  for (int edge = 0; edge < 4 && n > 0; ++edge) {
    auto inside = [&](Vec2 p) {
      switch (edge) {
        case 0: return p.x - r.x;
        case 1: return r.xMax() - p.x;
        case 2: return p.y - r.y;
        default: return r.yMax() - p.y;
      }
    };
    const Vec2* in = buf[cur];
    Vec2* out = buf[cur ^ 1];
    int m = 0;
    for (int i = 0; i < n; ++i) {
      Vec2 p = in[i], q = in[(i + 1) % n];
      float dp = inside(p), dq = inside(q);
      if (dp >= 0) out[m++] = p;
      if ((dp >= 0) != (dq >= 0)) out[m++] = Vec2::Lerp(p, q, dp / (dp - dq));
    }
    n = m;
    cur ^= 1;
  }
  double twice = 0;
  for (int i = 0; i < n; ++i) {
    Vec2 p = buf[cur][i], q = buf[cur][(i + 1) % n];
    twice += (double)p.x * q.y - (double)q.x * p.y;
  }
  return std::fabs(twice) * 0.5;
}
}  // namespace

void RenderContext::CountPixels(const Vertex* v, const int* idx, int ni, const DrawEffect& fx) {
  Rect view = clips.empty() ? Rect{0, 0, screenSize.x, screenSize.y} : clips.back().Intersect({0, 0, screenSize.x, screenSize.y});
  double area = 0;
  for (int i = 0; i + 2 < ni; i += 3) {
    Vec2 a = v[idx[i]].pos, b = v[idx[i + 1]].pos, c = v[idx[i + 2]].pos;
    if (std::min({a.x, b.x, c.x}) >= view.x && std::max({a.x, b.x, c.x}) <= view.xMax() &&
        std::min({a.y, b.y, c.y}) >= view.y && std::max({a.y, b.y, c.y}) <= view.yMax())
      area += std::fabs((double)(b.x - a.x) * (c.y - a.y) - (double)(c.x - a.x) * (b.y - a.y)) * 0.5;  // all inside
    else
      area += AreaInside(a, b, c, view);
  }
  // Only the shape's own pass can go without blending.
  const int blendedPasses = Passes(fx) - (fx.opaque ? 1 : 0);
  if (fx.opaque) pixels->opaque += area;
  pixels->blended += area * blendedPasses;
  pixels->triangles += ni / 3;
}

namespace {
// GL: once the draws queued since the last hand-over cover kHandOverPixels, the frame's drawing so
// far goes to the render thread, which gives it to the driver (SDL's queue, then glFlush): a
// rasteriser on worker threads (llvmpipe) shades it while the rest of the frame is recorded and
// queued, instead of all of it at the end.
// Each hand-over has a cost of its own: in the battle's opening clash (about 7 M pixels a frame)
// 1.5 M gave shorter frames than 0.75 M, 2.5 M or 4 M (side by side runs, 300 frames each).
constexpr double kHandOverPixels = 1.5e6;
// Adds pixels drawn (GL only) and tells whether the drawing is to be handed over now.
bool QueueWork(double pixels) {
  auto& s = S();
  s.queuedPixels += pixels;
  return s.queuedPixels >= kHandOverPixels;
}
// The area of a triangle list (screen pixels).
double TrianglesArea(const Vertex* v, const int* idx, int ni) {
  float twice = 0;
  for (int i = 0; i + 2 < ni; i += 3) {
    const Vec2 a = v[idx[i]].pos, b = v[idx[i + 1]].pos, c = v[idx[i + 2]].pos;
    twice += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
  }
  return 0.5 * twice;
}
// False when SDL could not run its queue (then nothing went to the driver).
// SDL's clip rectangle: the innermost of the context's clips, or none.
void SetSdlClip(const RenderContext& ctx) {
  if (!ctx.sdl) return;
  SDL_Rect sr{0, 0, 0, 0};
  if (!ctx.clips.empty()) {
    const Rect r = ctx.clips.back();
    sr = {(int)std::floor(r.x), (int)std::floor(r.y), (int)std::ceil(r.w), (int)std::ceil(r.h)};
  }
  if (Recording(&ctx)) {
    GpuCmd c{ctx.clips.empty() ? GpuCmd::NoClip : GpuCmd::Clip};
    c.rect = sr;
    S().worker->rec->cmds.push_back(c);
  } else {
    SDL_RenderSetClipRect(ctx.sdl, ctx.clips.empty() ? nullptr : &sr);
  }
}
bool HandOver(const RenderContext* from) {
  auto& s = S();
  s.queuedPixels = 0;
  if (Recording(from)) {
    // The render thread takes it from here while the rest of the frame is recorded.
    s.worker->rec->cmds.push_back({GpuCmd::HandOver});
    PassOn(*s.worker, false);
    return true;
  }
  if (SDL_RenderFlush(s.ren) != 0) return false;
  s.glFlush();
  return true;
}
}  // namespace

void RenderContext::Submit(Texture* tex, const Vertex* v, int nv, const int* idx, int ni, const DrawEffect& fx) {
  if (!sdl) return;
  if (pixels) CountPixels(v, idx, ni, fx);
  if (!batchV_.empty() && (tex != batchTex_ || !SameFx(fx, batchFx_) || batchV_.size() > 60000)) Flush();
  batchTex_ = tex;
  batchFx_ = fx;
  int base = (int)batchV_.size();
  batchV_.insert(batchV_.end(), v, v + nv);
  for (int i = 0; i < ni; ++i) batchI_.push_back(base + idx[i]);
  if (S().glFlush && QueueWork(TrianglesArea(v, idx, ni) * Passes(fx))) {
    Flush();
    HandOver(this);
  }
}

void RenderContext::Flush() {
  if (batchV_.empty() || !sdl) {
    batchV_.clear();
    batchI_.clear();
    return;
  }
  static thread_local std::vector<SDL_Vertex> v;
  v.resize(batchV_.size());
  const DrawEffect& fx = batchFx_;
  SDL_Texture* t = batchTex_ ? batchTex_->tex : nullptr;
  SDL_Texture* main = t;
  if (t && (S().inUse.empty() || S().inUse.back() != t)) S().inUse.push_back(t);
  if (fx.kind == DrawEffect::Grey && t) {
    if (SDL_Texture* g = DerivedTexture(t, true)) main = g;
  }
  bool greyByVertex = fx.kind == DrawEffect::Grey && main == t;
  for (size_t i = 0; i < batchV_.size(); ++i) {
    Color c = batchV_[i].color;
    if (greyByVertex) {
      float g = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
      c = {g * 0.7f, g * 0.7f, g * 0.7f, c.a};
    } else if (fx.kind == DrawEffect::Black) {
      c = {0, 0, 0, c.a};
    }
    v[i].position = {batchV_[i].pos.x, batchV_[i].pos.y};
    v[i].color = ToSdl(c);
    v[i].tex_coord = {batchV_[i].uv.x, batchV_[i].uv.y};
  }
  // One geometry call: recorded for the render thread, or made now.
  const bool recording = Recording(this);
  auto draw = [&](SDL_Texture* tex, const SDL_Vertex* verts, int nv, bool opaque) {
    S().drawn++;
    if (recording) {
      GpuPacket& p = *S().worker->rec;
      GpuCmd c{GpuCmd::Geometry};
      c.tex = tex;
      c.opaque = opaque && tex;
      c.v0 = (int)p.verts.size();
      c.nv = nv;
      c.i0 = (int)p.idx.size();
      c.ni = (int)batchI_.size();
      p.verts.insert(p.verts.end(), verts, verts + nv);
      p.idx.insert(p.idx.end(), batchI_.begin(), batchI_.end());
      p.cmds.push_back(c);
      return;
    }
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    if (opaque && tex) {
      SDL_GetTextureBlendMode(tex, &blend);
      SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
    }
    DrawGeometry(sdl, tex, verts, nv, batchI_.data(), (int)batchI_.size());
    if (opaque && tex) SDL_SetTextureBlendMode(tex, blend);
  };
  // A pass of the white silhouette tinted `col` (alpha scaled by each vertex's own alpha).
  auto silhouettePass = [&](Color col, Vec2 offset) {
    SDL_Texture* sil = t ? DerivedTexture(t, false) : nullptr;
    if (t && !sil) return;
    static thread_local std::vector<SDL_Vertex> w;
    w = v;
    for (size_t i = 0; i < w.size(); ++i) {
      w[i].position.x += offset.x;
      w[i].position.y += offset.y;
      w[i].color = ToSdl({col.r, col.g, col.b, col.a * batchV_[i].color.a});
    }
    draw(sil, w.data(), (int)w.size(), false);
  };
  if (fx.kind == DrawEffect::Outline && fx.outlineWidth > 0) {
    static const Vec2 dirs[8] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {0.7071f, 0.7071f}, {-0.7071f, 0.7071f},
                                 {0.7071f, -0.7071f}, {-0.7071f, -0.7071f}};
    for (auto d : dirs) silhouettePass(fx.outlineColor, d * fx.outlineWidth);
  }
  draw(main, v.data(), (int)v.size(), fx.opaque);
  if (fx.kind == DrawEffect::Overlay && fx.overlayColor.a > 0.001f) silhouettePass(fx.overlayColor, {});
  if (fx.flash > 0.001f) silhouettePass({1, 1, 1, std::clamp(fx.flash, 0.f, 1.f)}, {});
  batchV_.clear();
  batchI_.clear();
}

void RenderContext::DrawQuad(Texture* tex, const Vec2 c[4], Rect uv, Color col, const DrawEffect& fx) {
  Vertex v[4] = {
      {c[0], col, {uv.x, uv.y + uv.h}},
      {c[1], col, {uv.x + uv.w, uv.y + uv.h}},
      {c[2], col, {uv.x + uv.w, uv.y}},
      {c[3], col, {uv.x, uv.y}},
  };
  static const int idx[6] = {0, 1, 2, 0, 2, 3};
  Submit(tex, v, 4, idx, 6, fx);
}

void RenderContext::FillRect(Rect r, Color c) {
  if (!sdl) return;
  Flush();
  SDL_FRect fr{r.x, r.y, r.w, r.h};
  if (Recording(this)) {
    GpuCmd cmd{GpuCmd::Fill};
    cmd.color = ToSdl(c);
    cmd.frect = fr;
    S().worker->rec->cmds.push_back(cmd);
  } else {
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(sdl, c.R8(), c.G8(), c.B8(), c.A8());
    SDL_RenderFillRectF(sdl, &fr);
  }
  if (S().glFlush && QueueWork((double)r.w * r.h)) HandOver(this);
  if (pixels) {
    Vertex q[4] = {{{r.x, r.y}}, {{r.xMax(), r.y}}, {{r.xMax(), r.yMax()}}, {{r.x, r.yMax()}}};
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    CountPixels(q, idx, 6, {});
  }
  S().drawn++;
}
void RenderContext::DrawRectOutline(Rect r, Color c, float t) {
  FillRect({r.x, r.y, r.w, t}, c);
  FillRect({r.x, r.yMax() - t, r.w, t}, c);
  FillRect({r.x, r.y, t, r.h}, c);
  FillRect({r.xMax() - t, r.y, t, r.h}, c);
}
void RenderContext::PushClip(Rect r) {
  Flush();
  if (!clips.empty()) r = clips.back().Intersect(r);
  clips.push_back(r);
  SetSdlClip(*this);
}
void RenderContext::PopClip() {
  Flush();
  if (!clips.empty()) clips.pop_back();
  SetSdlClip(*this);
}
bool RenderContext::Clipped(const Rect& r) const {
  Rect view = clips.empty() ? Rect{0, 0, screenSize.x, screenSize.y} : clips.back();
  return !view.Overlaps(r);
}

// ---------------------------------------------------------------- drawables
Drawable::Drawable() { Renderer::RegisterDrawable(this); }
Drawable::~Drawable() { Renderer::UnregisterDrawable(this); }
void Renderer::RegisterDrawable(Drawable* d) {
  auto& s = S();
  d->made_ = ++s.made;
  s.drawables.Add(d);
  s.recorders.Add(d);
}
void Renderer::UnregisterDrawable(Drawable* d) {
  auto& s = S();
  s.drawables.Remove(d);
  s.recorders.Remove(d);
  if (s.drawing)
    for (auto& it : s.items)
      if (it.d == d) it.d = nullptr;
}
void Renderer::SetPixelsOnly(Drawable* d, bool on) {
  d->pixelsOnly_ = on;
  if (d->asleep_) return;
  auto& s = S();
  if (on) s.recorders.Remove(d);
  else if (!s.recorders.Has(d)) s.recorders.Add(d);
}
void Renderer::SetAsleep(Drawable* d, bool on) {
  if (d->asleep_ == on) return;
  d->asleep_ = on;
  auto& s = S();
  if (on) {
    s.drawables.Remove(d);
    s.recorders.Remove(d);
    return;
  }
  s.drawables.Add(d);
  if (!d->pixelsOnly_) s.recorders.Add(d);
}

// ---------------------------------------------------------------- renderer
namespace {
// Which GL driver really draws (a software rasteriser, direct or indirect rendering), and the
// environment that picks it: the first thing to know when windowed frames are slow.
void LogGlDriver(const char* rendererName) {
  if (std::strncmp(rendererName, "opengl", 6) != 0) return;
  using GetString = const unsigned char* (*)(unsigned int);
  auto get = (GetString)SDL_GL_GetProcAddress("glGetString");
  if (!get) return;
  constexpr unsigned kVendor = 0x1F00, kRenderer = 0x1F01, kVersion = 0x1F02;
  auto str = [&](unsigned e) {
    const unsigned char* p = get(e);
    return p ? std::string((const char*)p) : std::string("?");
  };
  std::string envs;
  for (const char* name : {"LIBGL_ALWAYS_SOFTWARE", "LIBGL_ALWAYS_INDIRECT", "GALLIUM_DRIVER", "LP_NUM_THREADS",
                           "MESA_GL_VERSION_OVERRIDE", "vblank_mode"})
    if (const char* v = std::getenv(name)) envs += std::string(" ") + name + "=" + v;
  Log::Info("GL: " + str(kRenderer) + " | " + str(kVersion) + " | " + str(kVendor) + ", swap interval " +
            std::to_string(SDL_GL_GetSwapInterval()) + (envs.empty() ? "" : "," + envs));
}
}  // namespace

bool Renderer::Init(const RenderOptions& o) {
  auto& s = S();
  if (s.ren) return true;
  if (o.headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::Error(std::string("SDL video init failed: ") + SDL_GetError());
    return false;
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  int width = o.width, height = o.height;
  if (o.fullscreen) {
    flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Made at the desktop's size from the start: a window made smaller and grown to fullscreen by
    // the display server before the renderer reads its size kept drawing into its first size, in
    // one corner of the screen.
    SDL_DisplayMode desktop;
    if (SDL_GetDesktopDisplayMode(0, &desktop) == 0 && desktop.w > 0 && desktop.h > 0) {
      width = desktop.w;
      height = desktop.h;
    }
  }
  // Everything draws in order, without depth tests: a window without a depth buffer. With one
  // (SDL asks for 16 bits by default) llvmpipe spends about a tenth more CPU on the battle's frames.
  if (!o.headless) {
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  }
  s.win = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (!s.win) {
    Log::Error(std::string("SDL window failed: ") + SDL_GetError());
    return false;
  }
  s.fullscreen = o.fullscreen;
  Uint32 rflags = o.headless ? SDL_RENDERER_SOFTWARE : (SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  s.ren = SDL_CreateRenderer(s.win, -1, rflags);
  if (!s.ren) s.ren = SDL_CreateRenderer(s.win, -1, SDL_RENDERER_SOFTWARE);
  if (!s.ren) {
    Log::Error(std::string("SDL renderer failed: ") + SDL_GetError());
    return false;
  }
  SDL_RendererInfo info;
  SDL_GetRendererInfo(s.ren, &info);
  s.software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  Log::Info(std::string("renderer: ") + info.name + (o.headless ? " (headless)" : "") +
            ((info.flags & SDL_RENDERER_PRESENTVSYNC) ? ", vsync" : ", no vsync") +
            ", max texture " + std::to_string(info.max_texture_width) + "x" + std::to_string(info.max_texture_height));
  if (!s.software) LogGlDriver(info.name);
  if (std::strncmp(info.name, "opengl", 6) == 0) s.glFlush = (void (*)())SDL_GL_GetProcAddress("glFlush");
  SDL_SetRenderDrawBlendMode(s.ren, SDL_BLENDMODE_BLEND);
  if (s.glFlush) StartWorker();
  return true;
}

void Renderer::Shutdown() {
  auto& s = S();
  StopWorker();
  for (auto* m : {&s.silhouettes, &s.greys}) {
    for (auto& [src, d] : *m)
      if (d && s.ren) SDL_DestroyTexture(d);
    m->clear();
  }
  if (s.ren) SDL_DestroyRenderer(s.ren);
  if (s.win) SDL_DestroyWindow(s.win);
  s.ren = nullptr;
  s.win = nullptr;
  s.glFlush = nullptr;
  s.inUse.clear();
}
bool Renderer::Ready() { return S().ren != nullptr; }
SDL_Renderer* Renderer::sdl() { return S().ren; }
SDL_Window* Renderer::window() { return S().win; }
Vec2 Renderer::ScreenSize() {
  if (!S().ren) return {1280, 720};
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(S().ren, &w, &h);
  return {(float)w, (float)h};
}
void Renderer::SetFullscreen(bool on) {
  if (!S().win) return;
  SDL_SetWindowFullscreen(S().win, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  S().fullscreen = on;
}
bool Renderer::Fullscreen() { return S().fullscreen; }
void Renderer::SetClearColor(Color c) { S().clear = c; }
void Renderer::RequestScreenshot(const std::string& path, std::function<void(bool)> done) {
  S().shotPath = path;
  S().shotDone = std::move(done);
}
const std::vector<DrawnText>& Renderer::FrameTexts() { return S().texts; }
void Renderer::RecordText(std::string_view text, Rect r) {
  if (text.empty()) return;
  auto& s = S();
  if (s.textsUsed < s.textsBuilding.size()) {
    // The slot holds the text recorded in its place two frames ago: mostly the same one.
    DrawnText& t = s.textsBuilding[s.textsUsed];
    if (t.text != text) t.text.assign(text);
    t.screenRect = r;
  } else {
    s.textsBuilding.push_back({std::string(text), r});
  }
  ++s.textsUsed;
}
int Renderer::LastDrawCount() { return S().drawn; }
int Renderer::AddOverlay(std::function<void(RenderContext&)> f) {
  int id = S().nextOverlay++;
  S().overlays[id] = std::move(f);
  return id;
}
void Renderer::RemoveOverlay(int id) { S().overlays.erase(id); }

void Renderer::RenderFrame() {
  auto& s = S();
  s.textsUsed = 0;
  s.drawn = 0;
  s.pixels.clear();
  RenderContext ctx;
  const bool pixels = !s.onlyForScreenshots || !s.shotPath.empty();
  ctx.sdl = pixels ? s.ren : nullptr;
  ctx.cutToCoverage = ctx.opaqueSplit = !s.software;
  ctx.SetCamera(Camera::main(), ScreenSize());
  s.recording = s.worker && ctx.sdl ? &ctx : nullptr;
  Color bg = ctx.camera ? ctx.camera->backgroundColor : s.clear;
  if (s.recording) {
    GpuCmd c{GpuCmd::Clear};
    c.color = {bg.R8(), bg.G8(), bg.B8(), 255};
    s.worker->rec->cmds.push_back(c);
  } else if (ctx.sdl) {
    SDL_SetRenderDrawColor(s.ren, bg.R8(), bg.G8(), bg.B8(), 255);
    SDL_RenderClear(s.ren);
  }
  auto& items = s.items;
  items.clear();
  DrawnPixels counted;
  {
    // Drawing only reads transforms: each one is checked against its parents once per frame.
    Transform::ReadScope reading;
    // A frame without pixels walks only what records texts and click targets.
    DrawList& walked = ctx.sdl ? s.drawables : s.recorders;
    const bool renumber = walked.CloseLeavingSlots();
    auto& found = s.walkedItems;
    found.clear();
    // Each drawable is looked at here once for all that comes before its Draw (a battle's
    // thousands of them do not stay in the cache from one pass over them to the next): whether
    // it draws, its key, where it was in last frame's order (last frame's places, -1 each, in
    // byRank; the others go to `fresh`) and the opaque rectangle it will fill.
    const unsigned frame = ++s.frame;
    auto& byRank = s.byRank;
    auto& fresh = s.fresh;
    fresh.clear();
    auto& foundHiders = s.foundHiders;
    foundHiders.clear();
    const bool askHiders = ctx.sdl && ctx.opaqueSplit;
    Rect hidden;
    const size_t walkedCount = walked.v.size();
    const bool prefetch = ctx.sdl != nullptr;
    for (size_t w = 0; w < walkedCount; ++w) {
      if (prefetch && w + kAhead < walkedCount) Prefetch(walked.v[w + kAhead]);
      if (prefetch && w + kPartsAhead < walkedCount) walked.v[w + kPartsAhead]->Prefetch();
      Drawable* d = walked.v[w];
      if (renumber) d->*walked.slot = w;
      if (!d->WantsDraw()) continue;
      const int i = (int)found.size();
      found.push_back({d->GetSortKey(), d, d->made_});
      if (d->rankFrame_ == frame - 1 && d->rank_ < byRank.size() && byRank[d->rank_] < 0) byRank[d->rank_] = i;
      else fresh.push_back(i);
      if (askHiders && d->OpaqueScreenRect(ctx, hidden)) {
        found.back().hider = (int)foundHiders.size();
        foundHiders.push_back(hidden);
      }
    }
    // Last frame's order, the new ones after it: between two frames only a few keys change, so
    // sorting from there moves few items.
    for (int i : byRank)
      if (i >= 0) items.push_back(found[i]);
    for (int i : fresh) items.push_back(found[i]);
    s.wholeSort = SortNearlySorted(items, s.wholeSort);
    byRank.assign(items.size(), -1);
    const bool count = s.countPixels && ctx.sdl;
    // Opaque rectangles drawn late in the frame, kept in drawing order: what is drawn before one
    // leaves out what it hides. The biggest few are enough (backgrounds in front of backgrounds).
    struct Hider {
      size_t item;
      Rect screen;
    };
    constexpr size_t kMaxHiders = 8;
    std::vector<Hider> hiders;
    std::vector<Rect> hiderRects;
    if (!foundHiders.empty()) {
      for (size_t i = 0; i < items.size(); ++i)
        if (items[i].hider >= 0) hiders.push_back({i, foundHiders[(size_t)items[i].hider]});
      if (hiders.size() > kMaxHiders) {
        std::stable_sort(hiders.begin(), hiders.end(),
                         [](const Hider& a, const Hider& b) { return a.screen.w * a.screen.h > b.screen.w * b.screen.h; });
        hiders.resize(kMaxHiders);
        std::sort(hiders.begin(), hiders.end(), [](const Hider& a, const Hider& b) { return a.item < b.item; });
      }
      for (const auto& h : hiders) hiderRects.push_back(h.screen);
    }
    size_t nextHider = 0;
    s.drawing = true;
    for (size_t i = 0; i < items.size(); ++i) {
      if (prefetch && i + kAhead < items.size() && items[i + kAhead].d) Prefetch(items[i + kAhead].d);
      if (prefetch && i + kPartsAhead < items.size() && items[i + kPartsAhead].d) items[i + kPartsAhead].d->Prefetch();
      auto& it = items[i];
      while (nextHider < hiders.size() && hiders[nextHider].item <= i) ++nextHider;
      if (!it.d) continue;  // gone while an earlier one drew
      // Its place for the next frame's sort (set here, where it is looked at anyway).
      it.d->rank_ = (unsigned)i;
      it.d->rankFrame_ = frame;
      ctx.coveredLater = hiderRects.data() + nextHider;
      ctx.coveredLaterCount = (int)(hiders.size() - nextHider);
      if (count) {
        counted = {it.d, it.key.layer};
        ctx.pixels = &counted;
      }
      it.d->Draw(ctx);
      while (!ctx.clips.empty()) ctx.PopClip();
      if (count && counted.triangles > 0) s.pixels.push_back(counted);
    }
    s.drawing = false;
    ctx.coveredLater = nullptr;
    ctx.coveredLaterCount = 0;
    if (count) {
      counted = {nullptr, 0};
      ctx.pixels = &counted;
    }
  }
  auto overlays = s.overlays;
  for (auto& [id, f] : overlays) f(ctx);
  ctx.Flush();
  if (ctx.pixels) {
    if (ctx.pixels->triangles > 0) s.pixels.push_back(*ctx.pixels);
    ctx.pixels = nullptr;
  }
  s.textsBuilding.resize(s.textsUsed);
  s.texts.swap(s.textsBuilding);
  s.textsUsed = 0;
  if (!s.shotPath.empty()) {
    bool ok = false;
    if (s.ren) {
      DirectRendering direct;  // what the frame recorded is drawn first
      Vec2 sz = ctx.screenSize;
      SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, (int)sz.x, (int)sz.y, 32, SDL_PIXELFORMAT_ABGR8888);
      if (surf && SDL_RenderReadPixels(s.ren, nullptr, SDL_PIXELFORMAT_ABGR8888, surf->pixels, surf->pitch) == 0)
        ok = IMG_SavePNG(surf, s.shotPath.c_str()) == 0;
      if (surf) SDL_FreeSurface(surf);
    }
    if (!ok) Log::Error("screenshot failed: " + s.shotPath);
    else Log::Info("screenshot written: " + s.shotPath);
    auto done = std::move(s.shotDone);
    s.shotPath.clear();
    s.shotDone = nullptr;
    if (done) done(ok);
  }
  if (!ctx.sdl) return;
  if (s.recording) {
    // The render thread draws the frame and shows it while the main thread goes on.
    s.recording = nullptr;
    RenderWorker& w = *s.worker;
    w.rec->cmds.push_back({GpuCmd::Present});
    s.inUse.clear();
    s.queuedPixels = 0;
    PassOn(w, false);
    // At most this frame is left to show: the one before must be on the screen.
    ++w.presentsQueued;
    WaitForWorker(w, [&w] { return w.presentsDone + 1 >= w.presentsQueued; });
    s.worker->lastWaitMs = s.worker->waitedMs;
    s.worker->waitedMs = 0;
    return;
  }
  Present();
}

void Renderer::SetDrawOnlyForScreenshots(bool on) { S().onlyForScreenshots = on; }
void Renderer::SetCountPixels(bool on) { S().countPixels = on; }
const std::vector<DrawnPixels>& Renderer::FramePixels() { return S().pixels; }

}  // namespace eng
