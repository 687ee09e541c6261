/*
 * Gives layout children their places and resizes rectangles to their content. Wishes are gathered
 * upwards: LayoutPreferred asks an object's element, then its group, then its graphics, and a
 * group's own wish asks its children again. Arrange works the other way, dividing the size a group
 * has now among its children. LayoutRebuilder ties both together, running fitters and then groups,
 * twice over. Throughout, axis 0 is width and 1 is height, and a negative element or graphic value
 * means not set.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace eng::ui {
namespace {
LayoutGroup* GroupOf(const GameObject* go) {
  for (auto& c : go->components())
    if (!c->IsDestroyed() && c->enabled())
      if (auto* g = dynamic_cast<LayoutGroup*>(c.get())) return g;
  return nullptr;
}
// The same from the object's kept parts.
LayoutGroup* GroupOf(const UiParts& p) {
  // The kept list can hold groups that are disabled or destroyed, so both are tested at each use;
  // the first usable one wins.
  for (LayoutGroup* g : p.groups)
    if (!g->IsDestroyed() && g->enabled()) return g;
  return nullptr;
}
// A disabled element is returned too; callers test enabled() themselves.
LayoutElement* ElementOf(RectTransform* rt) {
  LayoutElement* le = rt->Parts().element;
  return le && !le->IsDestroyed() ? le : nullptr;
}
// Places a child's rectangle with its top-left corner at (x, y) below/right of the parent's top-left.
void Place(RectTransform* child, float x, float y, float w, float h) {
  Vec2 p = child->pivot();
  // Anchored to the parent's top-left with y up, so downward distances turn negative. A 100x40
  // child at (10, 20) with its pivot in the middle gets the position (60, -40).
  child->SetPlacement({0, 1}, {0, 1}, {w, h}, {x + w * p.x, -y - h * (1 - p.y)});
}
float AlignFactor(TextAlign a, int axis) {
  // The enum counts in rows of three: value 5 is column 2, row 1, so 1 across and 0.5 down.
  int h = (int)a % 3, v = (int)a / 3;
  return axis == 0 ? h * 0.5f : v * 0.5f;  // 0 start (left/top), 0.5 middle, 1 end
}
}  // namespace

// The first answer of 0 or more wins, and nothing found means 0. other is the width to assume when
// asking a graphic for its height; negative means use the current width. A group ignores it and
// goes by its own current size.
float LayoutPreferred(RectTransform* rt, int axis, float other) {
  const UiParts& parts = rt->Parts();
  if (auto* le = ElementOf(rt); le && le->enabled()) {
    float v = axis == 0 ? le->preferredWidth : le->preferredHeight;
    if (v >= 0) return v;
  }
  // A group answers before the graphics, so a background image on the same object does not set its
  // size.
  if (LayoutGroup* g = GroupOf(parts)) return g->Preferred(axis);
  for (Graphic* gr : parts.graphics) {
    if (gr->IsDestroyed() || !gr->enabled()) continue;
    float v = axis == 0 ? gr->PreferredWidth() : gr->PreferredHeight(other >= 0 ? other : rt->size().x);
    if (v >= 0) return v;
  }
  return 0;
}
float LayoutMin(RectTransform* rt, int axis) {
  if (auto* le = ElementOf(rt); le && le->enabled()) {
    float v = axis == 0 ? le->minWidth : le->minHeight;
    if (v >= 0) return v;
  }
  if (LayoutGroup* g = GroupOf(rt->Parts())) {
    const Padding& p = g->padding;
    // A group's minimum is its padding alone; the children's minimums are not added up.
    return axis == 0 ? p.left + p.right : p.top + p.bottom;
  }
  return 0;
}
float LayoutFlexible(RectTransform* rt, int axis) {
  if (auto* le = ElementOf(rt); le && le->enabled()) {
    float v = axis == 0 ? le->flexibleWidth : le->flexibleHeight;
    if (v >= 0) return v;
  }
  return 0;
}

RectTransform* LayoutGroup::selfRect() const { return self_.Get(gameObject()); }

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
  std::vector<RectTransform*> v;
  auto keep = [&](GameObject* ch, RectTransform* rt) {
    if (!ch->activeSelf() || ch->IsDestroyed() || !rt) return;
    // ignoreLayout counts only while its element is enabled. Preferred and Arrange both take their
    // children from here, so they agree on who takes part.
    if (auto* le = ElementOf(rt); le && le->enabled() && le->ignoreLayout) return;
    v.push_back(rt);
  };
  if (RectTransform* self = selfRect()) {
    for (const UiKid& k : self->Kids()) keep(k.go, k.rt);
  } else {
    for (auto& ch : gameObject()->children()) keep(ch.get(), ch->GetComponent<RectTransform>());
  }
  return v;
}

// ---------------------------------------------------------------- horizontal / vertical
float HorizontalOrVerticalLayoutGroup::Preferred(int axis) const {
  // Along the main axis the children add up with the gaps between them; across it the largest
  // counts. Widths 50, 30 and 20 with spacing 5 and padding 10 on each side give 130 in a
  // horizontal group and 70 in a vertical one.
  auto kids = LayoutChildren();
  int main = vertical_ ? 1 : 0;
  bool controlW = childControlWidth, controlH = childControlHeight;
  float pad = axis == 0 ? padding.left + padding.right : padding.top + padding.bottom;
  float total = 0;
  auto* self = selfRect();
  float innerW = self ? self->size().x - padding.left - padding.right : 0;
  for (RectTransform* c : kids) {
    bool control = axis == 0 ? controlW : controlH;
    float s;
    if (control) {
      float otherW = -1;
      // A wrapped text's height depends on its width, so the width the child is going to get is
      // passed along: the inner width in a vertical group, its preferred width in a horizontal
      // one, or its current width when the group does not control it.
      if (axis == 1) otherW = controlW ? (vertical_ ? innerW : LayoutPreferred(c, 0)) : c->size().x;
      s = LayoutPreferred(c, axis, otherW);
    } else {
      s = axis == 0 ? c->size().x : c->size().y;
    }
    if (axis == main) total += s;
    else total = std::max(total, s);
  }
  // The size test also keeps size() - 1 from wrapping round for an empty group.
  if (axis == main && kids.size() > 1) total += spacing * (kids.size() - 1);
  return pad + total;
}

void HorizontalOrVerticalLayoutGroup::Arrange() {
  auto* self = selfRect();
  if (!self) return;
  auto kids = LayoutChildren();
  if (reverseArrangement) std::reverse(kids.begin(), kids.end());
  Vec2 size = self->size();
  float innerW = size.x - padding.left - padding.right, innerH = size.y - padding.top - padding.bottom;
  int main = vertical_ ? 1 : 0;
  float innerMain = main == 0 ? innerW : innerH, innerCross = main == 0 ? innerH : innerW;
  bool controlMain = main == 0 ? childControlWidth : childControlHeight;
  bool controlCross = main == 0 ? childControlHeight : childControlWidth;
  bool expandMain = main == 0 ? childForceExpandWidth : childForceExpandHeight;
  bool expandCross = main == 0 ? childForceExpandHeight : childForceExpandWidth;
  int cross = 1 - main;

  struct Item {
    RectTransform* rt;
    float mainSize, crossSize, flex;
  };
  std::vector<Item> items;
  float used = 0;
  for (RectTransform* c : kids) {
    Item it{c, 0, 0, 0};
    // Cross size first (a vertical group's width decides a wrapped text's height).
    if (controlCross) it.crossSize = expandCross ? innerCross : std::min(innerCross, LayoutPreferred(c, cross));
    else it.crossSize = cross == 0 ? c->size().x : c->size().y;
    if (controlMain) {
      float other = main == 1 ? it.crossSize : -1;
      it.mainSize = LayoutPreferred(c, main, other);
    } else {
      it.mainSize = main == 0 ? c->size().x : c->size().y;
    }
    it.flex = LayoutFlexible(c, main);
    // Forced expansion gives each child a weight of at least 1, so those without a flexible size
    // share the free space as well.
    if (expandMain) it.flex = std::max(it.flex, 1.f);
    used += it.mainSize;
    items.push_back(it);
  }
  if (items.size() > 1) used += spacing * (items.size() - 1);
  // Negative when the children need more than there is. They are not shrunk then: they start at
  // the padding and run over the far edge.
  float free = innerMain - used;
  float flexSum = 0;
  for (auto& it : items) flexSum += it.flex;
  std::vector<float> slot(items.size());
  for (size_t i = 0; i < items.size(); ++i) {
    // Free space is split by weight: 60 units between weights 1 and 2 become 20 and 40.
    float extra = (free > 0 && flexSum > 0) ? free * items[i].flex / flexSum : 0;
    slot[i] = items[i].mainSize + extra;
    // A controlled child fills its slot. Otherwise it keeps its size and is aligned inside the
    // slot: 40 in a slot of 60, centred, starts 10 further on.
    if (controlMain) items[i].mainSize = slot[i];
  }
  float start = 0;
  // The row as a whole is aligned only when no child takes up the free space; otherwise the slots
  // already fill it.
  if (free > 0 && flexSum <= 0) start = free * AlignFactor(childAlignment, main);
  float pos = start;
  for (size_t i = 0; i < items.size(); ++i) {
    Item& it = items[i];
    float inSlot = (slot[i] - it.mainSize) * AlignFactor(childAlignment, main);
    float crossPos = (innerCross - it.crossSize) * AlignFactor(childAlignment, cross);
    float mainPos = pos + inSlot;
    if (main == 0)
      Place(it.rt, padding.left + mainPos, padding.top + crossPos, it.mainSize, it.crossSize);
    else
      Place(it.rt, padding.left + crossPos, padding.top + mainPos, it.crossSize, it.mainSize);
    // Advances by the slot, not the child's size, so the next child starts after the space given
    // to this one.
    pos += slot[i] + spacing;
  }
}

// ---------------------------------------------------------------- grid
void GridLayoutGroup::GridSize(int n, int& cols, int& rows) const {
  cols = rows = 1;
  if (n <= 0) {
    cols = rows = 0;
    return;
  }
  if (constraint == Constraint::FixedColumnCount) {
    cols = std::max(1, constraintCount);
    // Rounds up so a part-filled row counts: 7 children in 3 columns need (7 + 2) / 3 = 3 rows.
    rows = (n + cols - 1) / cols;
  } else if (constraint == Constraint::FixedRowCount) {
    rows = std::max(1, constraintCount);
    cols = (n + rows - 1) / rows;
  } else {
    auto* self = selfRect();
    float w = self ? self->size().x - padding.left - padding.right : cellSize.x;
    // n columns need only n - 1 gaps, hence the extra spacing on the width: 320 with cells of 100
    // and gaps of 10 gives 330 / 110 = 3. The 0.001 keeps an exact fit from being rounded down to
    // one column less.
    cols = std::max(1, (int)std::floor((w + spacing.x + 0.001f) / std::max(1.f, cellSize.x + spacing.x)));
    // No more columns than children, so alignment centres the cells in use and not empty ones.
    cols = std::min(cols, n);
    rows = (n + cols - 1) / cols;
  }
}

float GridLayoutGroup::Preferred(int axis) const {
  int n = (int)LayoutChildren().size(), cols, rows;
  // With a flexible constraint the counts follow from the width the rectangle has now, not from a
  // width still to be set.
  GridSize(n, cols, rows);
  if (axis == 0) return padding.left + padding.right + cols * cellSize.x + std::max(0, cols - 1) * spacing.x;
  return padding.top + padding.bottom + rows * cellSize.y + std::max(0, rows - 1) * spacing.y;
}

void GridLayoutGroup::Arrange() {
  auto* self = selfRect();
  if (!self) return;
  auto kids = LayoutChildren();
  int n = (int)kids.size(), cols, rows;
  GridSize(n, cols, rows);
  if (n == 0) return;
  Vec2 size = self->size();
  float innerW = size.x - padding.left - padding.right, innerH = size.y - padding.top - padding.bottom;
  float blockW = cols * cellSize.x + (cols - 1) * spacing.x, blockH = rows * cellSize.y + (rows - 1) * spacing.y;
  // A block larger than the inside stays at the top-left padding instead of being pushed out past
  // it.
  float ox = padding.left + std::max(0.f, innerW - blockW) * AlignFactor(childAlignment, 0);
  float oy = padding.top + std::max(0.f, innerH - blockH) * AlignFactor(childAlignment, 1);
  for (int i = 0; i < n; ++i) {
    int cx, cy;
    // Child 4 goes to column 1, row 1 when filling rows of 3, and to column 2, row 0 when filling
    // columns of 2.
    if (startAxis == Axis::Horizontal) {
      cx = i % cols;
      cy = i / cols;
    } else {
      cy = i % rows;
      cx = i / rows;
    }
    Place(kids[i], ox + cx * (cellSize.x + spacing.x), oy + cy * (cellSize.y + spacing.y), cellSize.x, cellSize.y);
  }
}

// ---------------------------------------------------------------- fitter
void ContentSizeFitter::Fit() {
  auto* rt = self_.Get(gameObject());
  if (!rt) return;
  Vec2 s = rt->size();
  if (horizontalFit != FitMode::Unconstrained)
    s.x = horizontalFit == FitMode::MinSize ? LayoutMin(rt, 0) : LayoutPreferred(rt, 0);
  if (verticalFit != FitMode::Unconstrained)
    s.y = verticalFit == FitMode::MinSize ? LayoutMin(rt, 1) : LayoutPreferred(rt, 1, s.x);
  if (!(s == rt->size())) rt->SetSize(s);
}

namespace {
// What a layout run works on: the active objects below its root that have a fitter (deepest first,
// children before their parent, as the fit pass takes them) and those that may have a layout group
// (outermost first, as the arrange pass takes them). Fitting and arranging change sizes and places
// only, never which objects are active nor what components they have, so the lists are made once
// for both rounds of the run. An object with a RectTransform answers from its kept parts and
// children; one without (a world object under a widget) is looked at directly.
struct LayoutNodes {
  std::vector<ContentSizeFitter*> fitters;
  struct Group {
    GameObject* go;
    RectTransform* rt;
  };
  std::vector<Group> groups;
};
// Groups are added before the children are visited and fitters after, which gives the two orders:
// for a parent A with child B, groups are A, B and fitters are B, A. An inactive object ends the
// walk for everything below it.
void Collect(GameObject* go, RectTransform* rt, LayoutNodes& out) {
  if (!go->activeInHierarchy()) return;
  if (rt) {
    const UiParts& parts = rt->Parts();
    if (!parts.groups.empty()) out.groups.push_back({go, rt});
    const auto& kids = rt->Kids();
    for (size_t i = 0; i < kids.size(); ++i) Collect(kids[i].go, kids[i].rt, out);
    if (ContentSizeFitter* f = parts.fitter; f && !f->IsDestroyed()) out.fitters.push_back(f);
  } else {
    // Added without checking for a group; Run looks for one on the object itself and skips it if
    // there is none. Everything below is handled the same way.
    out.groups.push_back({go, nullptr});
    for (auto& ch : go->children()) Collect(ch.get(), nullptr, out);
    if (auto* f = go->GetComponent<ContentSizeFitter>()) out.fitters.push_back(f);
  }
}
}  // namespace

void LayoutRebuilder::Run(GameObject* root) {
  if (!root) return;
  LayoutNodes nodes;
  Collect(root, root->GetComponent<RectTransform>(), nodes);
  // Arranging can change widths that the heights of texts and groups depend on, so the second
  // round fits again with the sizes the first one left.
  for (int i = 0; i < 2; ++i) {
    for (ContentSizeFitter* f : nodes.fitters)
      if (f->enabled()) f->Fit();
    for (const LayoutNodes::Group& g : nodes.groups)
      if (LayoutGroup* lg = g.rt ? GroupOf(g.rt->Parts()) : GroupOf(g.go)) lg->Arrange();
  }
}

// The caller supplies the lists and must keep the order of the other overload: fitters deepest
// first, groups outermost first. Entries are used directly, so they must be non-null and stay
// alive for the whole run.
void LayoutRebuilder::Run(const std::vector<ContentSizeFitter*>& fitters, const std::vector<RectTransform*>& groups) {
  for (int i = 0; i < 2; ++i) {
    for (ContentSizeFitter* f : fitters)
      if (f->enabled()) f->Fit();
    for (RectTransform* rt : groups)
      if (LayoutGroup* lg = GroupOf(rt->Parts())) lg->Arrange();
  }
}

}  // namespace eng::ui
