// The renderer: one SDL window (or the dummy driver when headless) and one sorted draw list.
//
// Everything that draws is a Drawable. Each frame the renderer collects the drawables that want to
// draw, sorts them by (sorting layer, order, sorting group, inner layer, inner order, sequence) and
// draws them. World drawables are projected by the main camera; screen drawables use window pixels.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

struct SDL_Renderer;
struct SDL_Window;

namespace eng {

class Camera;
class Drawable;

// The screen pixels a drawable shaded in one frame: the area of every triangle it sent, cut to the
// clip and the window, once for each pass an effect draws (a measure for benches; counted only
// while Renderer::SetCountPixels is on).
struct DrawnPixels {
  const Drawable* drawable = nullptr;  // null: the overlays
  int layer = 0;                       // its sorting layer
  double blended = 0, opaque = 0;      // drawn with blending / without
  int triangles = 0;
};

// Sorting layers by name; index = draw order. "Default" is always there.
class SortingLayers {
 public:
  static void Set(const std::vector<std::string>& names);  // replaces the list ("Default" kept)
  static int IndexOf(const std::string& name);             // unknown names sort as Default
  static const std::vector<std::string>& Names();
  // Changes with every Set (caches of a layer's index check it).
  static unsigned long long Version();
};

struct SortKey {
  int layer = 0;
  int order = 0;
  long group = 0;       // sorting group id (0 = none)
  int innerLayer = 0;   // inside a group
  int innerOrder = 0;
  long seq = 0;         // tie-break: hierarchy / creation order
  // Negative, zero or positive as this key draws before, with or after `o`.
  int Compare(const SortKey& o) const {
    if (layer != o.layer) return layer < o.layer ? -1 : 1;
    if (order != o.order) return order < o.order ? -1 : 1;
    if (group != o.group) return group < o.group ? -1 : 1;
    if (innerLayer != o.innerLayer) return innerLayer < o.innerLayer ? -1 : 1;
    if (innerOrder != o.innerOrder) return innerOrder < o.innerOrder ? -1 : 1;
    if (seq != o.seq) return seq < o.seq ? -1 : 1;
    return 0;
  }
  bool operator<(const SortKey& o) const { return Compare(o) < 0; }
};

struct Vertex {
  Vec2 pos;   // screen pixels
  Color color;
  Vec2 uv;
};

// Per-draw effect applied by the renderer (effects layer extends what each one looks like).
// Outline draws the shape tinted in outlineColor around itself (offset passes); Grey and Black recolour
// the vertices; Overlay adds overlayColor (its alpha is the strength) over the shape; flash adds white.
// cutoff cuts away the share 0..1 of the quad from the bottom up (wipe/dissolve); arcStart/arcEnd hide
// degrees of a circular fill clockwise from the top at its start/end (a radial progress ring).
struct DrawEffect {
  enum Kind { Default, Outline, Grey, Black, Overlay } kind = Default;
  float flash = 0;       // 0..1 toward white
  Color outlineColor{1, 1, 1, 1};
  Color overlayColor{1, 1, 1, 0};
  float outlineWidth = 2;  // screen pixels
  float cutoff = 0;        // 0..1
  float arcStart = 0, arcEnd = 0;  // degrees hidden
  // Drawn without blending: the texture's pixels replace what lies under them (only for pixels
  // known to be opaque; see RenderContext::DrawCoveredQuad).
  bool opaque = false;
  bool operator==(const DrawEffect&) const = default;
  bool Clips() const { return cutoff > 0.0001f || arcStart > 0.01f || arcEnd > 0.01f; }
};

class RenderContext {
 public:
  SDL_Renderer* sdl = nullptr;
  Camera* camera = nullptr;
  Vec2 screenSize;
  // Cached once a frame from the camera (world -> screen is a scale and an offset).
  Vec2 camPos;
  float ppu = 100;
  void SetCamera(Camera* c, Vec2 screen);
  // World -> screen pixels through the current camera.
  Vec2 WorldToScreen(Vec2 w) const;
  float PixelsPerWorldUnit() const;
  // Draws a textured triangle list (screen pixels).
  void DrawTriangles(Texture* tex, const std::vector<Vertex>& verts, const std::vector<int>& indices,
                     const DrawEffect& fx = {});
  // A textured quad from 4 screen corners (bl, br, tr, tl) and a uv rect (0..1, y down).
  void DrawQuad(Texture* tex, const Vec2 corners[4], Rect uv, Color c, const DrawEffect& fx = {});
  // The same quad for a whole sprite image with its alpha coverage (null: drawn as it is). With
  // `cutToCoverage` only the box of visible pixels is drawn, and with `opaqueSplit` a big opaque
  // middle goes without blending, in a draw of its own, when the tint is opaque and there is no
  // effect.
  void DrawCoveredQuad(Texture* tex, const Vec2 corners[4], Rect uv, Color c, const DrawEffect& fx,
                       const AlphaCoverage* coverage);
  // Both are set for renderers that pay for every pixel a quad covers (GL, llvmpipe above all).
  // SDL's software renderer blits upright quads through rounded rectangles, where a cut quad could
  // sample a texel off and pieces could leave a seam, and it spends no pixels between screenshots.
  bool cutToCoverage = false;
  bool opaqueSplit = false;
  // The least screen area (pixels) of an opaque middle drawn on its own.
  static constexpr float kOpaqueMinScreenArea = 128 * 128;
  // Screen rectangles that drawables later in this frame fill with opaque pixels (set by the
  // renderer for each drawable, see Drawable::OpaqueScreenRect). A quad drawn through
  // DrawCoveredQuad leaves out what they cover: those pixels would be overwritten anyway.
  const Rect* coveredLater = nullptr;
  int coveredLaterCount = 0;
  // The least area (pixels) of a quad's part under such a rectangle that is left out, and how far
  // in from the rectangle's edges the part left out begins.
  static constexpr float kHiddenMinScreenArea = 64 * 64;
  static constexpr float kHiddenInset = 1;
  void FillRect(Rect screen, Color c);
  void DrawRectOutline(Rect screen, Color c, float thickness = 1);
  // Consecutive draws with the same texture and effect are batched into one geometry call;
  // Flush sends the pending batch (done automatically before fills, clips and at the end).
  void Flush();
  // Clip stack (screen pixels); nested clips intersect.
  void PushClip(Rect screen);
  void PopClip();
  bool Clipped(const Rect& screen) const;  // fully outside the current clip
  std::vector<Rect> clips;
  // Where the pixels of what is drawn now are counted (null: not counted).
  DrawnPixels* pixels = nullptr;

 private:
  void Submit(Texture* tex, const Vertex* v, int nv, const int* idx, int ni, const DrawEffect& fx);
  void CountPixels(const Vertex* v, const int* idx, int ni, const DrawEffect& fx);
  // DrawQuad for what of the quad the coveredLater rectangles leave visible.
  void DrawQuadUncovered(Texture* tex, const Vec2 corners[4], Rect uv, Color c, const DrawEffect& fx);
  Texture* batchTex_ = nullptr;
  DrawEffect batchFx_;
  std::vector<Vertex> batchV_;
  std::vector<int> batchI_;
};

// A piece of a sprite's quad cut to its alpha coverage: corners (bl, br, tr, tl) and uv as for
// DrawQuad, and whether it is all opaque pixels (drawn without blending).
struct CoveredPiece {
  Vec2 corners[4];
  Rect uv;
  bool opaque = false;
};
// The pieces RenderContext::DrawCoveredQuad draws: the box of visible pixels, or (with
// `allowOpaque`, for a big enough opaque middle) that middle and the ring around it.
std::vector<CoveredPiece> CoveredPieces(const Vec2 corners[4], Rect uv, const AlphaCoverage& coverage,
                                        bool allowOpaque);
// The same into `out` (at most kMaxCoveredPieces), without a vector; returns how many.
constexpr int kMaxCoveredPieces = 5;
int CoveredPieces(const Vec2 corners[4], Rect uv, const AlphaCoverage& coverage, bool allowOpaque,
                  CoveredPiece out[kMaxCoveredPieces]);
// The screen rectangle of the opaque middle DrawCoveredQuad would draw for this quad (an upright
// quad, an opaque tint and no effect), or false.
bool OpaqueMiddle(const Vec2 corners[4], Rect uv, const AlphaCoverage& coverage, Rect& screen);
// The parts of a quad (as for DrawQuad) left visible by opaque screen rectangles drawn after it,
// appended to `out` (their `opaque` is false); they reach kHiddenInset under each rectangle. Only
// an upright quad is cut, and only where one hides at least RenderContext::kHiddenMinScreenArea of
// it; otherwise the quad comes out whole.
void UncoveredParts(const Vec2 corners[4], Rect uv, const Rect* hiders, int count, std::vector<CoveredPiece>& out);

class Drawable {
 public:
  Drawable();
  virtual ~Drawable();
  Drawable(const Drawable&) = delete;
  Drawable& operator=(const Drawable&) = delete;
  virtual bool WantsDraw() const = 0;
  virtual SortKey GetSortKey() const = 0;
  virtual void Draw(RenderContext& ctx) = 0;
  // A screen rectangle this frame's Draw will fill with opaque pixels that replace what lies
  // under them (asked before anything is drawn, so that what they hide is left out), or false.
  virtual bool OpaqueScreenRect(const RenderContext&, Rect&) const { return false; }
  // Asks, without waiting, for the memory outside the object itself that its next WantsDraw and
  // Draw read (its game object and transform, its image): a frame's passes call it a few places
  // ahead, once the object's own memory has been asked for.
  virtual void Prefetch() const {}

 private:
  friend class Renderer;
  friend struct DrawList;
  static constexpr size_t kNoSlot = static_cast<size_t>(-1);
  // Where the renderer keeps it: in the list of the drawables that are awake, and in the list of
  // those that are awake and not pixels-only (kNoSlot while it is not in one).
  size_t slot_ = kNoSlot;
  size_t recordSlot_ = kNoSlot;
  bool pixelsOnly_ = false;
  bool asleep_ = false;
  unsigned long long made_ = 0;  // registration order (the lists' order)
  // Its place in the last frame's sorted list and that frame's number (where sorting starts).
  unsigned rank_ = 0;
  unsigned rankFrame_ = 0;
};

struct DrawnText {
  std::string text;
  Rect screenRect;
};

struct RenderOptions {
  bool headless = false;
  int width = 1280, height = 720;
  bool fullscreen = false;
  std::string title = "Game";
};

class Renderer {
 public:
  static bool Init(const RenderOptions& o);
  static void Shutdown();
  static bool Ready();
  static SDL_Renderer* sdl();
  static SDL_Window* window();
  static Vec2 ScreenSize();
  static void SetFullscreen(bool on);
  static bool Fullscreen();
  static void ToggleFullscreen() { SetFullscreen(!Fullscreen()); }
  static void SetClearColor(Color c);
  // Draws the frame and presents it.
  static void RenderFrame();
  // Headless game runs: every frame still walks the draw list (click targets and drawn texts for
  // scripts), but pixels are made only for frames a screenshot asks for.
  static void SetDrawOnlyForScreenshots(bool on);
  // The next RenderFrame writes a PNG of what it drew (read before present).
  static void RequestScreenshot(const std::string& path, std::function<void(bool)> done = {});
  // Texts drawn in the last frame (world and screen).
  static const std::vector<DrawnText>& FrameTexts();
  static void RecordText(std::string_view text, Rect screenRect);
  // Drawn count in the last frame.
  static int LastDrawCount();
  // Hook drawn after the sorted list (overlays such as the log viewer).
  static int AddOverlay(std::function<void(RenderContext&)> f);
  static void RemoveOverlay(int id);
  static void RegisterDrawable(Drawable* d);
  static void UnregisterDrawable(Drawable* d);
  // A drawable that only makes pixels (no texts, no click targets) is skipped by frames that make
  // none (headless runs between screenshots).
  static void SetPixelsOnly(Drawable* d, bool on);
  // An asleep drawable draws nothing until it is woken (its WantsDraw stays false meanwhile, as for
  // a component that is not active and enabled), so no frame looks at it: a battle's object pools
  // keep thousands of sleeping sprites and texts.
  static void SetAsleep(Drawable* d, bool on);
  // Counts the pixels every drawable shades (frames that make pixels only); FramePixels holds the
  // last frame's, one entry a drawable that drew something, in drawing order.
  static void SetCountPixels(bool on);
  static const std::vector<DrawnPixels>& FramePixels();
};

}  // namespace eng
