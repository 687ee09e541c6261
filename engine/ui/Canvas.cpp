#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/App.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Selectable.h"

namespace eng::ui {
namespace {
// What a widget takes from those above it in the walk: its sorting canvas, the group state and
// whether a mask is on the way up.
struct Above {
  Canvas* sortCanvas;
  GroupState gs;
  bool mask;
};

struct CanvasState {
  std::vector<Canvas*> canvases;  // enabled ones
  // Draw order of the last pass (bottom first). An entry whose graphic comes again at the same
  // place is kept rather than made anew (the handle would come out the same).
  std::vector<Ref<Graphic>> graphics;
  long stamp = 0;
  int passDepth = 0;
  bool hooks = false;
  // Scratch of a pass over a plan: each node's rectangle and what its children take from above.
  std::vector<Rect> rects;
  std::vector<Above> ups;
};
CanvasState& S() {
  static CanvasState s;
  return s;
}

// The draw order a pass builds: entry i of the graphics list, filled in order. A pass that starts
// inside another one builds a list of its own that it drops: the outer pass's list is the one kept,
// as it always was.
struct DrawList {
  std::vector<Ref<Graphic>>* refs;
  const long* stamp;  // the pass stamp (a pass inside this one moves it on)
  size_t n = 0;
  void Add(Graphic* gr) {
    if (n == refs->size()) refs->push_back(Ref<Graphic>(gr));
    else if ((*refs)[n].get() != gr) (*refs)[n] = Ref<Graphic>(gr);
    ++n;
  }
  void End() { refs->resize(n); }
};

void Record(Graphic* gr, const Above& up, long& order, DrawList& out) {
  gr->canvas_ = up.sortCanvas;
  gr->stamp_ = *out.stamp;
  gr->drawOrder_ = order++;
  gr->groupAlpha_ = up.gs.alpha;
  gr->blocks_ = up.gs.blocksRaycasts;
  gr->maskAbove_ = up.mask;
  out.Add(gr);
}
void ApplyGroup(const CanvasGroup* g, GroupState& gs) {
  if (!g->enabled()) return;
  if (g->ignoreParentGroups) gs = {};
  gs.alpha *= g->alpha;
  gs.interactable = gs.interactable && g->interactable;
  gs.blocksRaycasts = gs.blocksRaycasts && g->blocksRaycasts;
}

// Gives every graphic below `go` (an object without a RectTransform: a world object under a widget)
// its sorting canvas, draw order and group state, looking at each object directly. Their draws look
// for masks themselves.
void Walk(GameObject* go, Above up, long& order, DrawList& out) {
  if (!go->activeInHierarchy()) return;
  up.mask = true;
  for (auto& c : go->components()) {
    if (c->IsDestroyed()) continue;
    Component* raw = c.get();
    if (auto* cv = dynamic_cast<Canvas*>(raw)) {
      if (cv->enabled() && cv->overrideSorting) up.sortCanvas = cv;
    } else if (auto* g = dynamic_cast<CanvasGroup*>(raw)) {
      ApplyGroup(g, up.gs);
    } else if (auto* sel = dynamic_cast<Selectable*>(raw)) {
      sel->LinkGraphic();
    }
  }
  for (auto& c : go->components()) {
    if (c->IsDestroyed()) continue;
    if (auto* gr = dynamic_cast<Graphic*>(c.get())) Record(gr, up, order, out);
  }
  auto kids = go->children();
  for (auto& ch : kids) Walk(ch.get(), up, order, out);
}

// What an active widget gives the graphics on it and the widgets below: its canvases, groups and
// mask on top of what came from above; its graphics get their draw order here.
[[gnu::always_inline]] inline void WalkParts(const UiParts& parts, Above& up, long& order, DrawList& out) {
  for (const UiParts::Item& it : parts.walk) {
    if (it.c->IsDestroyed()) continue;
    switch (it.kind) {
      case UiParts::Kind::Canvas: {
        auto* cv = static_cast<Canvas*>(it.c);
        if (cv->enabled() && cv->overrideSorting) up.sortCanvas = cv;
        break;
      }
      case UiParts::Kind::Group: ApplyGroup(static_cast<CanvasGroup*>(it.c), up.gs); break;
      case UiParts::Kind::Selectable: static_cast<Selectable*>(it.c)->LinkGraphic(); break;
    }
  }
  if (parts.mask && !parts.mask->IsDestroyed()) up.mask = true;
  for (Graphic* gr : parts.graphics)
    if (!gr->IsDestroyed()) Record(gr, up, order, out);
}

// One trip down a canvas's widgets that does what placing every rectangle (RectTransform::
// ApplyTreeIn, inactive widgets included) and then walking the active ones for draw order would do:
// placing writes only local positions, which the draw-order walk never reads, so the two can share
// the trip. Widgets answer from their kept parts and children; the walk stops at an inactive
// object, the placing goes on through RectTransforms.
void PlaceAndWalk(GameObject* go, RectTransform* rt, const Rect& parentRect, const Above& above, long& order,
                  DrawList& out) {
  // Below an inactive object there is only placing left to do.
  if (!go->activeInHierarchy()) return rt->ApplyTreeIn(parentRect);
  Rect mine = rt->PlaceIn(parentRect);
  Above up = above;
  WalkParts(rt->Parts(), up, order, out);
  const auto& kids = rt->Kids();
  for (size_t i = 0; i < kids.size(); ++i) {
    if (RectTransform* r = kids[i].rt) PlaceAndWalk(kids[i].go, r, mine, up, order, out);
    else Walk(kids[i].go, up, order, out);
  }
}

// Whether a mask sits on a widget above a root canvas (the clip of its graphics would count it).
bool MaskAboveRoot(const GameObject* root) {
  for (const GameObject* g = root->parent(); g; g = g->parent())
    if (auto* rt = g->GetComponent<RectTransform>())
      if (RectMask2D* m = rt->Parts().mask; m && !m->IsDestroyed()) return true;
  return false;
}

}  // namespace

// What the pass found in a root canvas's tree, kept while the tree keeps its shape. Every object the
// walk reaches is a node, in walk order (a parent before its children), with what decided how it was
// walked: its children, its components (componentsVersion: a widget's kept parts and a child's
// RectTransform follow from them) and whether it was active; and the layout lists of Collect. A pass
// first compares every node with its live object, a few loads each, and walks the tree again only
// when one differs; otherwise it lays out, places and orders from the list, as the walk would for
// that same tree. Layout, placing and ordering change none of what is compared.
struct CanvasPlan {
  enum class Kind : unsigned char {
    Walked,  // an active widget: placed, its graphics ordered, its children nodes
    Placed,  // an inactive widget: placed only, its children nodes
    Leaf,    // an object without a RectTransform: not placed; the tree walk handles it when active
  };
  struct Node {
    GameObject* go;
    std::weak_ptr<GameObject> keep;  // tells the object from a new one made at its address
    unsigned long long componentsVersion;
    RectTransform* rt;  // null for a leaf
    unsigned parent;    // node index (the root names itself)
    unsigned kidBegin = 0, kidCount = 0;  // its children, in `kids`
    Kind kind;
    bool active;
  };
  std::vector<Node> nodes;
  std::vector<const GameObject*> kids;
  std::vector<ContentSizeFitter*> fitters;  // deepest first
  std::vector<RectTransform*> groups;       // outermost first
  bool built = false;
  // An active object without a RectTransform, or a root without one: the pass walks the tree itself
  // (world objects are looked at directly) until the shape changes.
  bool walks = false;
};

namespace {
void AddNode(CanvasPlan& p, GameObject* go, RectTransform* rt, unsigned parent, bool placeOnly) {
  using Kind = CanvasPlan::Kind;
  auto i = (unsigned)p.nodes.size();
  bool active = go->activeInHierarchy();
  Kind kind = !rt ? Kind::Leaf : placeOnly || !active ? Kind::Placed : Kind::Walked;
  p.nodes.push_back({go, go->shared(), go->componentsVersion(), rt, parent, 0, 0, kind, active});
  if (!rt) {
    if (active) p.walks = true;
    return;
  }
  const UiParts& parts = rt->Parts();
  if (kind == Kind::Walked && !parts.groups.empty()) p.groups.push_back(rt);
  const auto& kids = rt->Kids();
  p.nodes[i].kidBegin = (unsigned)p.kids.size();
  p.nodes[i].kidCount = (unsigned)kids.size();
  for (const UiKid& k : kids) p.kids.push_back(k.go);
  for (const UiKid& k : kids) AddNode(p, k.go, k.rt, i, kind == Kind::Placed);
  if (kind == Kind::Walked)
    if (ContentSizeFitter* f = parts.fitter; f && !f->IsDestroyed()) p.fitters.push_back(f);
}

void Build(CanvasPlan& p, GameObject* root) {
  p = CanvasPlan{};
  p.built = true;
  RectTransform* rt = root->GetComponent<RectTransform>();
  AddNode(p, root, rt, 0, false);
  if (!rt) p.walks = true;
}

// Whether every node still is what the plan found.
bool Holds(const CanvasPlan& p) {
  if (!p.built) return false;
  for (const CanvasPlan::Node& n : p.nodes) {
    if (n.keep.expired()) return false;
    const GameObject* go = n.go;
    if (go->componentsVersion() != n.componentsVersion || go->activeInHierarchy() != n.active) return false;
    if (n.kind == CanvasPlan::Kind::Leaf) continue;
    const auto& ch = go->children();
    if (ch.size() != n.kidCount) return false;
    const GameObject* const* k = p.kids.data() + n.kidBegin;
    for (size_t j = 0; j < ch.size(); ++j)
      if (ch[j].get() != k[j]) return false;
  }
  return true;
}

// Layout, placing and draw order of a root canvas from its plan: what LayoutRebuilder::Run and
// PlaceAndWalk do for the same tree.
void RunPlan(const CanvasPlan& p, Canvas* c, long& order, DrawList& out) {
  LayoutRebuilder::Run(p.fitters, p.groups);
  auto& rects = S().rects;
  auto& ups = S().ups;
  rects.resize(p.nodes.size());
  ups.resize(p.nodes.size());
  for (size_t i = 0; i < p.nodes.size(); ++i) {
    const CanvasPlan::Node& n = p.nodes[i];
    if (n.kind == CanvasPlan::Kind::Leaf) continue;
    rects[i] = n.rt->PlaceIn(i == 0 ? Rect{} : rects[n.parent]);
    if (n.kind != CanvasPlan::Kind::Walked) continue;
    Above& up = ups[i];
    up = i == 0 ? Above{c, {}, MaskAboveRoot(n.go)} : ups[n.parent];
    WalkParts(n.rt->KeptParts(), up, order, out);
  }
}

void EnsureHooks() {
  auto& s = S();
  if (s.hooks) return;
  s.hooks = true;
  App::AddHook(Phase::PreUpdate, [] {
    Canvas::ForceUpdateCanvases();
    EventSystem::Process();
  }, -100);
  App::AddHook(Phase::PreRender, [] { Canvas::ForceUpdateCanvases(); }, 1000);
}
}  // namespace

Canvas::Canvas() : plan_(std::make_unique<CanvasPlan>()) {}
Canvas::~Canvas() = default;

bool Canvas::isRootCanvas() const {
  for (GameObject* g = gameObject() ? gameObject()->parent() : nullptr; g; g = g->parent())
    if (auto* c = g->GetComponent<Canvas>(); c && c->enabled()) return false;
  return true;
}
int Canvas::sortingLayerIndex() const {
  if (layersSeen_ != SortingLayers::Version() || layerSeen_ != sortingLayerName) {
    layersSeen_ = SortingLayers::Version();
    layerSeen_ = sortingLayerName;
    layerIndex_ = SortingLayers::IndexOf(sortingLayerName);
  }
  return layerIndex_;
}
Canvas* Canvas::rootCanvas() { return RootCanvasOf(gameObject()); }

float Canvas::scaleFactor() const {
  Vec2 s = ScreenSize();
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
  return std::max(0.01f, std::min(s.x / referenceResolution.x, s.y / referenceResolution.y));
}
Vec2 Canvas::size() const { return ScreenSize() / scaleFactor(); }

Canvas* Canvas::SortingCanvasOf(const GameObject* go) {
  Canvas* last = nullptr;
  for (const GameObject* g = go; g; g = g->parent())
    if (auto* c = g->GetComponent<Canvas>(); c && c->enabled()) {
      if (c->overrideSorting) return c;
      last = c;
    }
  return last;
}
Canvas* Canvas::RootCanvasOf(const GameObject* go) {
  Canvas* last = nullptr;
  for (const GameObject* g = go; g; g = g->parent())
    if (auto* c = g->GetComponent<Canvas>(); c && c->enabled()) last = c;
  return last;
}

void Canvas::Awake() {
  EnsureHooks();
  RT(gameObject());
}
void Canvas::OnEnable() {
  S().canvases.push_back(this);
  if (isRootCanvas()) PlaceRoot();
}
void Canvas::OnDisable() {
  auto& v = S().canvases;
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
  if (auto* rt = gameObject()->GetComponent<RectTransform>()) rt->isCanvasRoot_ = false;
}
void Canvas::OnDestroy() {
  auto& v = S().canvases;
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

Vec2 Canvas::ScreenSize() { return Renderer::ScreenSize(); }

Vec2 Canvas::WorldToScreen(Vec2 w) {
  if (Camera* c = Camera::main()) return c->WorldToScreenPoint(w);
  Vec2 s = ScreenSize();
  return {s.x * 0.5f + w.x * 100, s.y * 0.5f - w.y * 100};
}
Vec2 Canvas::ScreenToWorld(Vec2 p) {
  if (Camera* c = Camera::main()) return c->ScreenToWorldPoint(p).xy();
  Vec2 s = ScreenSize();
  return {(p.x - s.x * 0.5f) / 100, -(p.y - s.y * 0.5f) / 100};
}

void Canvas::PlaceRoot() {
  RectTransform* rt = RT(gameObject());
  rt->isCanvasRoot_ = true;
  rt->canvasSize_ = size();
  Vec2 screen = ScreenSize();
  Camera* cam = Camera::main();
  float worldPerPixel = cam ? (2 * cam->orthographicSize) / std::max(1.f, screen.y) : 0.01f;
  Vec2 centre = cam ? cam->gameObject()->transform().position().xy() : Vec2{0, 0};
  float k = worldPerPixel * scaleFactor();
  // The pivot of the root rectangle sits at the camera centre.
  Vec2 p = rt->pivot();
  Vec2 sz = rt->canvasSize_;
  Vec2 pivotWorld = centre + Vec2{(p.x - 0.5f) * sz.x * k, (p.y - 0.5f) * sz.y * k};
  auto& tr = transform();
  tr.localScale = {k, k, 1};
  tr.localRotation = 0;
  tr.setPosition({pivotWorld.x, pivotWorld.y, tr.position().z});
  if (Transform* par = tr.parent()) {
    Vec2 ps = par->lossyScale();
    if (std::fabs(ps.x) > 1e-6f && std::fabs(ps.y) > 1e-6f) tr.localScale = {k / ps.x, k / ps.y, 1};
  }
}

void Canvas::ForceUpdateCanvases() {
  RectTransform::PassScope pass;
  auto& s = S();
  s.stamp++;
  std::vector<Ref<Graphic>> own;
  bool nested = s.passDepth++ > 0;
  DrawList out{nested ? &own : &s.graphics, &s.stamp};
  long order = 0;
  auto canvases = s.canvases;
  for (Canvas* c : canvases) {
    if (!c || c->IsDestroyed() || !c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
    c->PlaceRoot();
    // A pass inside a pass walks the tree: the outer one may be going through the plan.
    if (!nested) {
      CanvasPlan& plan = c->passPlan();
      if (!Holds(plan)) Build(plan, c->gameObject());
      if (!plan.walks) {
        RunPlan(plan, c, order, out);
        continue;
      }
    }
    LayoutRebuilder::Run(c->gameObject());
    RectTransform* rt = RT(c->gameObject());
    if (rt->gameObject())
      PlaceAndWalk(c->gameObject(), rt, Rect{}, {c, {}, MaskAboveRoot(c->gameObject())}, order, out);
  }
  out.End();
  s.passDepth--;
}

long Canvas::PassStamp() { return S().stamp; }

std::vector<Graphic*> Canvas::GraphicsTopmostFirst() {
  std::vector<std::pair<SortKey, Graphic*>> v;
  for (auto& r : S().graphics)
    if (Graphic* g = r.get())
      if (g->isActiveAndEnabled() && g->stamp_ == S().stamp) v.push_back({g->GetSortKey(), g});
  std::stable_sort(v.begin(), v.end(), [](auto& a, auto& b) { return b.first < a.first; });
  std::vector<Graphic*> out;
  out.reserve(v.size());
  for (auto& [k, g] : v) out.push_back(g);
  return out;
}

namespace {
// Walks up from an object: its RectTransform comes from the child's kept link to its parent while
// the chain has them, and is looked up directly above an object without one.
struct UpWalk {
  const GameObject* go;
  RectTransform* rt;
  explicit UpWalk(const GameObject* g) : go(g), rt(g ? g->GetComponent<RectTransform>() : nullptr) {}
  UpWalk(const GameObject* g, RectTransform* r) : go(g), rt(r) {}
  void Next() {
    if (rt) {
      rt = rt->parentRect();
      go = go->parent();
    } else {
      go = go->parent();
      rt = go ? go->GetComponent<RectTransform>() : nullptr;
    }
  }
};
template <class T>
T* Live(T* c) {
  return c && !c->IsDestroyed() ? c : nullptr;
}

GroupState GroupStateFrom(UpWalk w) {
  std::vector<const CanvasGroup*> groups;
  for (; w.go; w.Next()) {
    const CanvasGroup* cg = w.rt ? Live(w.rt->Parts().group) : w.go->GetComponent<CanvasGroup>();
    if (cg && cg->enabled()) {
      groups.push_back(cg);
      if (cg->ignoreParentGroups) break;
    }
  }
  GroupState s;
  for (auto* cg : groups) {
    s.alpha *= cg->alpha;
    s.interactable = s.interactable && cg->interactable;
    s.blocksRaycasts = s.blocksRaycasts && cg->blocksRaycasts;
  }
  return s;
}

Rect ClipRectFrom(UpWalk w, bool& has) {
  has = false;
  Rect r{};
  for (; w.go; w.Next()) {
    // Only an object with a RectTransform can clip.
    RectTransform* rt = w.rt;
    if (!rt) continue;
    auto* m = Live(rt->Parts().mask);
    if (!m || !m->enabled()) continue;
    Rect lr = rt->rect();
    lr.x += m->padding[0];
    lr.y += m->padding[1];
    lr.w = std::max(0.f, lr.w - m->padding[0] - m->padding[2]);
    lr.h = std::max(0.f, lr.h - m->padding[1] - m->padding[3]);
    auto mat = rt->transform().WorldMatrix();
    Vec2 c[4] = {mat.Apply({lr.x, lr.y}), mat.Apply({lr.xMax(), lr.y}), mat.Apply({lr.xMax(), lr.yMax()}),
                 mat.Apply({lr.x, lr.yMax()})};
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (auto& w : c) {
      Vec2 s = Canvas::WorldToScreen(w);
      x0 = std::min(x0, s.x);
      y0 = std::min(y0, s.y);
      x1 = std::max(x1, s.x);
      y1 = std::max(y1, s.y);
    }
    Rect sr{x0, y0, x1 - x0, y1 - y0};
    r = has ? r.Intersect(sr) : sr;
    has = true;
  }
  return r;
}
}  // namespace

GroupState GroupStateOf(const GameObject* go) { return GroupStateFrom(UpWalk(go)); }
GroupState GroupStateOf(const RectTransform* rt) {
  return GroupStateFrom(UpWalk(rt->gameObject(), const_cast<RectTransform*>(rt)));
}

Rect ClipRectOf(const GameObject* go, bool& has) { return ClipRectFrom(UpWalk(go), has); }
Rect ClipRectOf(const RectTransform* rt, bool& has) {
  return ClipRectFrom(UpWalk(rt->gameObject(), const_cast<RectTransform*>(rt)), has);
}

}  // namespace eng::ui
