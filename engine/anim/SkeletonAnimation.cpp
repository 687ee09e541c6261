/*
 * Joins the playback state, the pose and the drawing of a skeleton. Advance steps the state and
 * merely notes which animation and time the pose should show; EnsurePose applies them when a
 * reader or Draw needs the result. Draw then builds one textured quad per visible slot. The state
 * and the pose are created and dropped together with the data, so a test of one holds for the
 * others.
 */
#include "engine/anim/SkeletonAnimation.h"

#include "engine/core/Assets.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"

namespace eng {

// A failed load leaves the skeleton already in place untouched.
bool SkeletonAnimation::Load(const std::string& name) {
  auto d = SkeletonData::Load(name);
  if (!d) return false;
  SetData(d);
  return true;
}

// The state is rebuilt, so handlers registered on the old one are gone and must be added again.
// Null data empties the component.
void SkeletonAnimation::SetData(std::shared_ptr<const SkeletonData> d) {
  data_ = std::move(d);
  if (!data_) {
    state_.reset();
    pose_.reset();
    return;
  }
  state_ = std::make_unique<SkeletonAnimationState>(data_);
  pose_ = std::make_unique<SkeletonPose>(data_);  // the setup pose
  poseAnim_ = nullptr;
  poseTime_ = 0;
  poseStale_ = false;
}

void SkeletonAnimation::Advance(float dt) {
  if (!state_) return;
  state_->Update(dt);
  auto* e = state_->GetCurrent();
  // An entry still waiting out its delay counts as no animation, so the setup pose shows until it
  // starts.
  const SkeletonAnimationData* anim = e && e->delay <= 0 ? e->animation : nullptr;
  float t = e ? e->AnimationTime() : 0;
  // The pose is a function of the animation and the time alone.
  if (anim == poseAnim_ && t == poseTime_) return;
  poseAnim_ = anim;
  poseTime_ = t;
  poseStale_ = true;
}

void SkeletonAnimation::EnsurePose() const {
  if (!poseStale_ || !pose_) return;
  poseStale_ = false;
  pose_->Apply(poseAnim_, poseTime_);
}

void SkeletonAnimation::Update() { Advance(Time::deltaTime() * timeScale); }

Vec2 SkeletonAnimation::BoneWorldPosition(const std::string& bone) const {
  auto m = gameObject()->transform().WorldMatrix();
  EnsurePose();
  if (pose_)
    if (auto* b = pose_->FindBone(bone)) return m.Apply({b->world.tx, b->world.ty});
  return m.Apply({0, 0});
}

bool SkeletonAnimation::WantsDraw() const { return pose_ && isActiveAndEnabled() && color.a > 0.001f; }
SortKey SkeletonAnimation::GetSortKey() const { return MakeSortKey(gameObject(), sortingLayerName, sortingOrder, seq_); }

void SkeletonAnimation::Draw(RenderContext& ctx) {
  EnsurePose();
  auto m = gameObject()->transform().WorldMatrix();
  const SkeletonData& d = *data_;
  auto& verts = verts_;
  verts.resize(4);
  static const std::vector<int> idx = {0, 1, 2, 0, 2, 3};
  for (size_t i = 0; i < d.slots.size(); ++i) {
    const auto& slot = pose_->slots()[i];
    const SkeletonAttachment* att = d.FindAttachment((int)i, slot.attachment);
    if (!att) continue;
    Color c = color * slot.color;
    if (c.a <= 0.001f) continue;
    // The texture is stored in the shared attachment, so skeletons using the same data load it
    // once. A width of 0.5 at 100 pixels per unit asks for 50 pixels, and tiny sizes still get 1.
    if (!att->texture) {
      int w = std::max(1, (int)std::lround(att->width * d.pixelsPerUnit));
      int h = std::max(1, (int)std::lround(att->height * d.pixelsPerUnit));
      att->texture = Assets::LoadTexture(att->image, w, h);
    }
    const auto& bw = pose_->bones()[d.slots[i].bone].world;
    float r = att->rotation * kDeg2Rad, cs = std::cos(r), sn = std::sin(r);
    // Corners are measured from the pivot: width 0.5 with pivotX 0.5 spans -0.25 to 0.25.
    float x0 = -att->pivotX * att->width, y0 = -att->pivotY * att->height;
    const Vec2 local[4] = {{x0, y0}, {x0 + att->width, y0}, {x0 + att->width, y0 + att->height}, {x0, y0 + att->height}};
    // The corners at the lowest local y take v = 1, the image's bottom row, because y grows
    // upwards here.
    const Vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    float minx = 1e9f, maxx = -1e9f, miny = 1e9f, maxy = -1e9f;
    for (int k = 0; k < 4; ++k) {
      Vec2 p{att->x + cs * local[k].x - sn * local[k].y, att->y + sn * local[k].x + cs * local[k].y};
      // The order matters: the attachment's own rotation and offset first, then the bone, the
      // object and the screen.
      Vec2 s = ctx.WorldToScreen(m.Apply(bw.Apply(p)));
      verts[k] = {s, c, uv[k]};
      minx = std::min(minx, s.x);
      maxx = std::max(maxx, s.x);
      miny = std::min(miny, s.y);
      maxy = std::max(maxy, s.y);
    }
    // A turned quad has no upright edges, so the clip test uses the box around its four screen
    // corners.
    if (ctx.Clipped({minx, miny, maxx - minx, maxy - miny})) continue;
    ctx.DrawTriangles(att->texture.get(), verts, idx, effect);
  }
}

}  // namespace eng
