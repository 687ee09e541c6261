/*
 * Places children by their index in the parent's child list: in a grid, on rings or in a centred
 * row. The aligning methods recompute every position from the current settings and store no slots,
 * so they can be run again whenever children come or go. Adding a child only changes its parent,
 * except in a Layout asked to align automatically.
 */
#include "foundation/components/Arrangements.h"

#include <cmath>

#include "engine/render/SpriteRenderer.h"
#include "foundation/tools/ObjectTools.h"

namespace GameScripts {

// Does nothing without a root or with a count below 1, which also keeps the divisions valid. With
// count 3, child 5 lands in column 2, row 1 on the horizontal axis, and in column 1, row 2 on the
// vertical one.
void Layout::Aligin() {
  auto* r = root.get();
  if (!r || count <= 0) return;
  int c = (int)corner;
  float h = (c == 0 || c == 2) ? padding.left : padding.right;
  float v = (c == 0 || c == 1) ? padding.top : padding.bottom;
  eng::Vec2 origin = eng::Vec2{h, v} + offset;
  eng::Vec2 dir = _dirs[c];
  int i = 0;
  for (auto& ch : r->children()) {
    int col = axis == Axis::Horizontal ? i % count : i / count;
    int row = axis == Axis::Horizontal ? i / count : i % count;
    ch->transform().localPosition = {origin.x + dir.x * spacing.x * col, origin.y + dir.y * spacing.y * row, 0};
    ++i;
  }
}

bool Layout::HasRest() const {
  auto* r = root.get();
  // With count 4 and limitGroupCount 2 there is room until the eighth child. Add does not check
  // this, so callers that want the limit must ask first.
  return r && (int)r->children().size() < count * limitGroupCount;
}

namespace {
// Re-aligns its layout when its object is disabled.
struct AlignOnDisable : eng::Component {
  eng::Ref<Layout> layout;
  void OnDisable() override {
    if (auto* l = layout.get()) l->Aligin();
  }
};
}  // namespace

void Layout::Add(eng::GameObject* go, bool autoAligin) {
  auto* r = root.get();
  if (!go || !r) return;
  go->SetParent(r, false);
  if (autoAligin) {
    // The component is reused if the object already has one, so an object added to another layout
    // realigns that one from then on.
    go->GetOrAddComponent<AlignOnDisable>()->layout = eng::Ref<Layout>(this);
    Aligin();
  }
}

void Layout::Clear() {
  if (auto* r = root.get()) Tools::ObjectTools::RemoveAllChildren(r->transform(), true);
}

void Arounder::Add(eng::GameObject* t) {
  if (auto* r = root.get(); r && t) t->SetParent(r, false);
}

void Arounder::Assign() {
  auto* r = root.get();
  if (!r) return;
  float a = 0, s = perRotation, rad = radius;
  float start = _appearRotations[(int)aroundAppearPos & 3];
  for (auto& ch : r->children()) {
    float deg = (start + a) * eng::kDeg2Rad;
    ch->transform().localPosition = {rad * std::cos(deg), rad * std::sin(deg), 0};
    a += s * (float)aroundDir;
    // The absolute value covers clockwise steps, which are negative. With 50 degrees a step,
    // children sit at 0 to 350; the next step gives 400, so the following child opens a new ring
    // at 0.
    if (std::fabs(a) > 360) {
      s += increaseRotationRatio;
      rad += increaseRadiusRatio;
      a = 0;
    }
  }
}

// Places one object without regard to the child list. Level 0 is the plain radius, and the
// rotation is used as given, without aroundDir.
void Arounder::SetPos(eng::GameObject* t, int level, float rotation) {
  if (!t) return;
  float rad = radius + increaseRadiusRatio * level;
  float deg = (_appearRotations[(int)aroundAppearPos & 3] + rotation) * eng::kDeg2Rad;
  t->transform().localPosition = {rad * std::cos(deg), rad * std::sin(deg), 0};
}

void SpriteHorLayout::AddSpriteRender(eng::SpriteRenderer* ren) {
  if (ren) ren->gameObject()->SetParent(gameObject(), false);
}

void SpriteHorLayout::Clear() { Tools::ObjectTools::RemoveAllChildrenLate(transform()); }

void SpriteHorLayout::Align() {
  auto& ch = gameObject()->children();
  float n = (float)ch.size();
  // Half the row is subtracted to centre it: with a pitch of 1 and no padding, three children
  // stand at -1, 0 and 1, four at -1.5 to 1.5.
  for (size_t i = 0; i < ch.size(); ++i)
    ch[i]->transform().localPosition = {((float)i - (n * 0.5f - 0.5f)) * (cellSize + spacing) - padding.left, 0, 0};
}

}  // namespace GameScripts
