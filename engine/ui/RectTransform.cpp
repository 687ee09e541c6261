/*
 * Turns anchors, pivot, size delta and anchored position into a local position and a rectangle.
 * Setters store the values and then write the Transform at once, for the object alone or for its
 * subtree, with each parent's rectangle handed down to its children. Sizes are not stored: rect()
 * and size() work them out on each call, asking the parents above when the anchors are apart.
 * Lookups of components, children and the parent are cached against componentsVersion, and an open
 * PassScope lets Parts() and Kids() skip even that check.
 */
#include "engine/ui/RectTransform.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Selectable.h"

namespace eng::ui {

RectTransform* RT(GameObject* go) { return go ? go->GetOrAddComponent<RectTransform>() : nullptr; }

RectTransform* RTLookup::Get(const GameObject* go) const {
  if (!go) return nullptr;
  // A null result is cached too, so an object without a RectTransform is not searched again until
  // its version changes.
  if (go != go_ || go->componentsVersion() != version_) {
    go_ = go;
    version_ = go->componentsVersion();
    rt_ = go->GetComponent<RectTransform>();
  }
  return rt_;
}

RectTransform::PassScope::PassScope() {
  // Scope numbers are not reused, so marks left by an earlier pass cannot match: the first pass is
  // 1, closing it sets 0, the next is 2. Zero means no scope is open and makes Parts() and Kids()
  // check every time.
  if (scopeDepth_++ == 0) scope_ = ++scopes_;
}
RectTransform::PassScope::~PassScope() {
  if (--scopeDepth_ == 0) scope_ = 0;
}

const UiParts& RectTransform::CheckParts() const {
  // Marked even when nothing has to be rebuilt, so later calls in the same scope take the short
  // path in Parts().
  partsChecked_ = scope_;
  GameObject* go = gameObject();
  if (!go || go->componentsVersion() == parts_.componentsVersion) return parts_;
  // Built from scratch, so pointers to components that have gone do not linger in the lists.
  UiParts p;
  p.componentsVersion = go->componentsVersion();
  for (auto& c : go->components()) {
    if (c->IsDestroyed()) continue;
    Component* raw = c.get();
    if (!p.fitter) p.fitter = dynamic_cast<ContentSizeFitter*>(raw);
    if (!p.element) p.element = dynamic_cast<LayoutElement*>(raw);
    if (!p.mask) p.mask = dynamic_cast<RectMask2D*>(raw);
    if (auto* lg = dynamic_cast<LayoutGroup*>(raw)) p.groups.push_back(lg);
    if (auto* gr = dynamic_cast<Graphic*>(raw)) p.graphics.push_back(gr);
    if (dynamic_cast<Canvas*>(raw)) {
      p.walk.push_back({UiParts::Kind::Canvas, raw});
    } else if (auto* g = dynamic_cast<CanvasGroup*>(raw)) {
      // The group field keeps the first canvas group, while the walk list gets each one in
      // component order.
      if (!p.group) p.group = g;
      p.walk.push_back({UiParts::Kind::Group, raw});
    } else if (dynamic_cast<Selectable*>(raw)) {
      p.walk.push_back({UiParts::Kind::Selectable, raw});
    }
  }
  parts_ = std::move(p);
  return parts_;
}

const std::vector<UiKid>& RectTransform::CheckKids() const {
  kidsChecked_ = scope_;
  GameObject* go = gameObject();
  if (!go) {
    kids_.clear();
    return kids_;
  }
  const auto& ch = go->children();
  if (kids_.size() != ch.size()) kids_.resize(ch.size());
  for (size_t i = 0; i < ch.size(); ++i) {
    UiKid& k = kids_[i];
    GameObject* c = ch[i].get();
    // All three tests are needed: the pointer catches a moved or replaced child, the version a
    // changed component set, and the weak handle a new object at a dead one's address.
    if (k.go == c && c->componentsVersion() == k.componentsVersion && !k.keep.expired()) continue;
    k.go = c;
    k.keep = ch[i];
    k.componentsVersion = c->componentsVersion();
    k.rt = c->GetComponent<RectTransform>();
  }
  return kids_;
}

// With anchored position 10, size delta 100 and pivot 0.5 on one axis, the offsets are 10 - 50 =
// -40 and 10 + 50 = 60.
Vec2 RectTransform::offsetMin() const { return anchoredPosition_ - Vec2::Scale(sizeDelta_, pivot_); }
Vec2 RectTransform::offsetMax() const {
  return anchoredPosition_ + Vec2::Scale(sizeDelta_, Vec2{1 - pivot_.x, 1 - pivot_.y});
}

RectTransform& RectTransform::SetAnchorMin(Vec2 v) {
  anchorMin_ = v;
  ApplyTree();
  return *this;
}
RectTransform& RectTransform::SetAnchorMax(Vec2 v) {
  anchorMax_ = v;
  ApplyTree();
  return *this;
}
RectTransform& RectTransform::SetAnchors(Vec2 mn, Vec2 mx) {
  anchorMin_ = mn;
  anchorMax_ = mx;
  ApplyTree();
  return *this;
}
RectTransform& RectTransform::SetPivot(Vec2 v) {
  // The lower-left corner sits at anchorMin + anchoredPosition - pivot * sizeDelta.
  Vec2 d = v - pivot_;
  // Pivot 0.5 to 0 with size delta 100 moves the anchored position from 0 to -50, and the
  // lower-left offset stays -50. The subtree is placed again because children are measured from
  // the pivot.
  anchoredPosition_ += Vec2::Scale(d, sizeDelta_);
  pivot_ = v;
  ApplyTree();
  return *this;
}
RectTransform& RectTransform::SetAnchoredPosition(Vec2 v) {
  anchoredPosition_ = v;
  Apply();  // children keep their local placement
  return *this;
}
RectTransform& RectTransform::SetSizeDelta(Vec2 v) {
  sizeDelta_ = v;
  ApplyTree();
  return *this;
}
RectTransform& RectTransform::SetPlacement(Vec2 mn, Vec2 mx, Vec2 sd, Vec2 ap) {
  anchorMin_ = mn;
  anchorMax_ = mx;
  sizeDelta_ = sd;
  anchoredPosition_ = ap;
  ApplyTree();
  return *this;
}
RectTransform& RectTransform::SetOffsetMin(Vec2 v) {
  // Read before SetOffsets rewrites size and position, so the opposite corner stays put and the
  // widget resizes.
  Vec2 omax = offsetMax();
  return SetOffsets(v, omax);
}
RectTransform& RectTransform::SetOffsetMax(Vec2 v) {
  Vec2 omin = offsetMin();
  return SetOffsets(omin, v);
}
// The inverse of offsetMin and offsetMax: corners -40 and 60 with pivot 0.5 give size delta 100
// and anchored position -40 + 50 = 10.
RectTransform& RectTransform::SetOffsets(Vec2 mn, Vec2 mx) {
  sizeDelta_ = mx - mn;
  anchoredPosition_ = mn + Vec2::Scale(sizeDelta_, pivot_);
  ApplyTree();
  return *this;
}
RectTransform& RectTransform::SetSize(Vec2 s) {
  Rect pr = ParentRect();
  Vec2 span{(anchorMax_.x - anchorMin_.x) * pr.w, (anchorMax_.y - anchorMin_.y) * pr.h};
  // Anchors 0 to 1 in a parent 800 wide span 800, so a width of 600 is stored as -200. On a
  // stretched axis the delta is what persists: if the parent grows to 1000, the width becomes 800.
  sizeDelta_ = s - span;
  ApplyTree();
  return *this;
}
RectTransform& RectTransform::SetWidth(float w) { return SetSize({w, size().y}); }
RectTransform& RectTransform::SetHeight(float h) { return SetSize({size().x, h}); }

RectTransform& RectTransform::SetAnchorPreset(Anchor a) {
  // Taken before the anchors change, because size() depends on them; a stretched widget thus keeps
  // its current size when it becomes a fixed one.
  Vec2 keepSize = size();
  auto point = [&](float x, float y) {
    anchorMin_ = anchorMax_ = pivot_ = {x, y};
    sizeDelta_ = keepSize;
  };
  switch (a) {
    case Anchor::TopLeft: point(0, 1); break;
    case Anchor::Top: point(0.5f, 1); break;
    case Anchor::TopRight: point(1, 1); break;
    case Anchor::Left: point(0, 0.5f); break;
    case Anchor::Center: point(0.5f, 0.5f); break;
    case Anchor::Right: point(1, 0.5f); break;
    case Anchor::BottomLeft: point(0, 0); break;
    case Anchor::Bottom: point(0.5f, 0); break;
    case Anchor::BottomRight: point(1, 0); break;
    case Anchor::StretchTop:
    case Anchor::StretchMiddle:
    case Anchor::StretchBottom: {
      float y = a == Anchor::StretchTop ? 1 : (a == Anchor::StretchMiddle ? 0.5f : 0);
      anchorMin_ = {0, y};
      anchorMax_ = {1, y};
      pivot_ = {0.5f, y};
      sizeDelta_ = {0, keepSize.y};
      // Only the stretched axis is reset; the offset across it is kept.
      anchoredPosition_.x = 0;
      break;
    }
    case Anchor::StretchLeft:
    case Anchor::StretchCenter:
    case Anchor::StretchRight: {
      float x = a == Anchor::StretchLeft ? 0 : (a == Anchor::StretchCenter ? 0.5f : 1);
      anchorMin_ = {x, 0};
      anchorMax_ = {x, 1};
      pivot_ = {x, 0.5f};
      sizeDelta_ = {keepSize.x, 0};
      anchoredPosition_.y = 0;
      break;
    }
    case Anchor::StretchAll:
      anchorMin_ = {0, 0};
      anchorMax_ = {1, 1};
      pivot_ = {0.5f, 0.5f};
      sizeDelta_ = {0, 0};
      anchoredPosition_ = {0, 0};
      break;
  }
  ApplyTree();
  return *this;
}
RectTransform& RectTransform::Fill() { return SetAnchorPreset(Anchor::StretchAll); }

RectTransform* RectTransform::parentRect() const {
  GameObject* p = gameObject() ? gameObject()->parent() : nullptr;
  if (!p) return nullptr;
  // The weak handle guards against a new parent made at the old one's address.
  if (p != parentGo_ || p->componentsVersion() != parentVersion_ || parentKeep_.expired()) {
    parentGo_ = p;
    parentKeep_ = p->shared();
    parentVersion_ = p->componentsVersion();
    parentRt_ = p->GetComponent<RectTransform>();
  }
  return parentRt_;
}

Rect RectTransform::ParentRect() const {
  if (RectTransform* p = parentRect()) return p->rect();
  return {0, 0, 0, 0};
}

Vec2 RectTransform::size() const {
  if (isCanvasRoot_ || (anchorMin_ == anchorMax_)) return SizeIn(Rect{});
  return SizeIn(ParentRect());
}

Rect RectTransform::rect() const {
  // With both anchors on one point the size is the size delta whatever the parent is, so the
  // parents above need not be asked (most widgets are placed so).
  if (isCanvasRoot_ || (anchorMin_ == anchorMax_)) return RectIn(Rect{});
  return RectIn(ParentRect());
}

void RectTransform::Apply() {
  if (!gameObject() || isCanvasRoot_) return;
  ApplyIn(ParentRect());
}
void RectTransform::ApplyTree() {
  if (!gameObject()) return;
  // A canvas root takes its size from canvasSize_, so an empty parent rectangle will do; its own
  // position is left alone but its children are still placed.
  ApplyTreeIn(isCanvasRoot_ ? Rect{} : ParentRect());
}
void RectTransform::ApplyTreeIn(const Rect& pr) {
  if (!gameObject()) return;
  // This rectangle is in the object's own local space, the space its children's positions are
  // written in. A child without a RectTransform ends the descent on its branch.
  Rect mine = PlaceIn(pr);
  const auto& kids = Kids();
  for (size_t i = 0; i < kids.size(); ++i)
    if (RectTransform* r = kids[i].rt) r->ApplyTreeIn(mine);
}

void RectTransform::GetWorldCorners(Vec2 out[4]) const {
  Rect r = rect();
  auto m = transform().WorldMatrix();
  out[0] = m.Apply({r.x, r.y});
  out[1] = m.Apply({r.xMax(), r.y});
  out[2] = m.Apply({r.xMax(), r.yMax()});
  out[3] = m.Apply({r.x, r.yMax()});
}

Rect RectTransform::ScreenRect() const {
  Vec2 c[4];
  GetWorldCorners(c);
  // All four corners are compared, since rotation, mirroring and the y flip can make any of them
  // the extreme one.
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (auto& w : c) {
    Vec2 s = Canvas::WorldToScreen(w);
    x0 = std::min(x0, s.x);
    y0 = std::min(y0, s.y);
    x1 = std::max(x1, s.x);
    y1 = std::max(y1, s.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

Vec2 RectTransform::LocalToWorld(Vec2 l) const { return transform().TransformPoint(l); }
Vec2 RectTransform::WorldToLocal(Vec2 w) const { return transform().InverseTransformPoint(w); }
Vec2 RectTransform::LocalToScreen(Vec2 l) const { return Canvas::WorldToScreen(LocalToWorld(l)); }
Vec2 RectTransform::ScreenToLocal(Vec2 s) const { return WorldToLocal(Canvas::ScreenToWorld(s)); }
bool RectTransform::ContainsScreenPoint(Vec2 s) const { return rect().Contains(ScreenToLocal(s)); }
bool RectTransform::ContainsWorldPoint(Vec2 w) const { return rect().Contains(WorldToLocal(w)); }

std::shared_ptr<Component> RectTransform::CloneComponent() const {
  // Copies the placement alone. The cached pointers belong to the source's object and must be
  // found anew, and the copy of a canvas root starts as an ordinary rectangle.
  auto c = std::make_shared<RectTransform>();
  c->anchorMin_ = anchorMin_;
  c->anchorMax_ = anchorMax_;
  c->pivot_ = pivot_;
  c->anchoredPosition_ = anchoredPosition_;
  c->sizeDelta_ = sizeDelta_;
  return c;
}

}  // namespace eng::ui
