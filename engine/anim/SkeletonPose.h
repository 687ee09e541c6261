// One skeleton's pose: bone transforms and slot state computed from the data's setup pose and an
// animation at a time.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/SkeletonData.h"
#include "engine/core/Object.h"

namespace eng {

class SkeletonPose {
 public:
  struct Bone {
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    Transform::Affine world;  // in the skeleton's space
  };
  struct Slot {
    Color color;
    std::string attachment;
  };

  explicit SkeletonPose(std::shared_ptr<const SkeletonData> d);
  const SkeletonData& data() const { return *data_; }
  void SetToSetupPose();
  // Setup pose, then the animation at `time` (seconds into it, already wrapped or clamped).
  void Apply(const SkeletonAnimationData* anim, float time);
  void UpdateWorld();
  const std::vector<Bone>& bones() const { return bones_; }
  const std::vector<Slot>& slots() const { return slots_; }
  const Bone* FindBone(const std::string& name) const;

 private:
  std::shared_ptr<const SkeletonData> data_;
  std::vector<Bone> bones_;
  std::vector<Slot> slots_;
};

}  // namespace eng
