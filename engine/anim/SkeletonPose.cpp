/*
 * Builds a skeleton's pose: bone and slot values are reset to the setup pose, changed by an
 * animation's keys at time t, then multiplied into world matrices. Apply runs these steps in that
 * order, so nothing carries over from the previous call and times can be sampled in any order.
 * Bone keys are offsets from the setup pose (added, or multiplied for scale), while slot keys
 * replace its values. After a direct SetToSetupPose the world matrices stay stale until
 * UpdateWorld runs.
 */
#include "engine/anim/SkeletonPose.h"

namespace eng {

namespace {
// Index of the last key at or before t (0 when t is before the first).
size_t KeyAt(const std::vector<SkeletonKey>& keys, float t) {
  size_t i = 0;
  while (i + 1 < keys.size() && keys[i + 1].time <= t) ++i;
  return i;
}
float Blend(const std::vector<SkeletonKey>& k, float t, size_t i) {
  // Zero means "use key i alone": on the last key, on a stepped key, or before the first key.
  // Callers test for it before touching key i + 1, which may not exist. With keys at 1 s and 3 s,
  // t = 1.5 gives 0.5 / 2 = 0.25.
  if (i + 1 >= k.size() || k[i].stepped || t <= k[i].time) return 0;
  float span = k[i + 1].time - k[i].time;
  return span > 0 ? std::clamp((t - k[i].time) / span, 0.f, 1.f) : 0;
}
Vec2 SampleXY(const std::vector<SkeletonKey>& k, float t) {
  size_t i = KeyAt(k, t);
  float a = Blend(k, t, i);
  if (a == 0) return {k[i].x, k[i].y};
  return {Lerp(k[i].x, k[i + 1].x, a), Lerp(k[i].y, k[i + 1].y, a)};
}
}  // namespace

SkeletonPose::SkeletonPose(std::shared_ptr<const SkeletonData> d) : data_(std::move(d)) {
  bones_.resize(data_->bones.size());
  slots_.resize(data_->slots.size());
  SetToSetupPose();
  UpdateWorld();
}

void SkeletonPose::SetToSetupPose() {
  for (size_t i = 0; i < bones_.size(); ++i) {
    auto& s = data_->bones[i];
    bones_[i].x = s.x;
    bones_[i].y = s.y;
    bones_[i].rotation = s.rotation;
    bones_[i].scaleX = s.scaleX;
    bones_[i].scaleY = s.scaleY;
  }
  for (size_t i = 0; i < slots_.size(); ++i) {
    slots_[i].color = data_->slots[i].color;
    slots_[i].attachment = data_->slots[i].attachment;
  }
}

void SkeletonPose::Apply(const SkeletonAnimationData* anim, float t) {
  SetToSetupPose();
  if (anim) {
    for (auto& tl : anim->bones) {
      Bone& b = bones_[tl.bone];
      if (!tl.rotate.empty()) b.rotation += SampleXY(tl.rotate, t).x;
      if (!tl.translate.empty()) {
        Vec2 v = SampleXY(tl.translate, t);
        b.x += v.x;
        b.y += v.y;
      }
      if (!tl.scale.empty()) {
        Vec2 v = SampleXY(tl.scale, t);
        b.scaleX *= v.x;
        b.scaleY *= v.y;
      }
    }
    for (auto& tl : anim->slots) {
      Slot& s = slots_[tl.slot];
      if (!tl.color.empty()) {
        size_t i = KeyAt(tl.color, t);
        float a = Blend(tl.color, t, i);
        s.color = a == 0 ? tl.color[i].color : Color::Lerp(tl.color[i].color, tl.color[i + 1].color, a);
      }
      // Before its first key the setup attachment stays, unlike the color, which takes its first
      // key's value even earlier.
      if (!tl.attachment.empty() && t >= tl.attachment[0].time) s.attachment = tl.attachment[KeyAt(tl.attachment, t)].name;
    }
  }
  UpdateWorld();
}

void SkeletonPose::UpdateWorld() {
  for (size_t i = 0; i < bones_.size(); ++i) {
    Bone& b = bones_[i];
    float r = b.rotation * kDeg2Rad, c = std::cos(r), s = std::sin(r);
    Transform::Affine local;
    local.a = c * b.scaleX;
    local.b = s * b.scaleX;
    local.c = -s * b.scaleY;
    local.d = c * b.scaleY;
    local.tx = b.x;
    local.ty = b.y;
    int p = data_->bones[i].parent;
    // Reads the parent's matrix from this same pass, so parents must come before their children in
    // the data.
    b.world = p >= 0 ? bones_[p].world * local : local;
  }
}

const SkeletonPose::Bone* SkeletonPose::FindBone(const std::string& name) const {
  int i = data_->BoneIndex(name);
  return i >= 0 ? &bones_[i] : nullptr;
}

}  // namespace eng
