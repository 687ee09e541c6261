// The skeletal animation component: loads skeleton data by name, plays it through its animation
// state (track 0), and draws the slots' image attachments in slot order with SDL_RenderGeometry,
// sorted in the world list by its sorting layer and order. `color` tints every slot; `timeScale`
// scales playback (0 freezes it).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimationState.h"
#include "engine/anim/SkeletonPose.h"
#include "engine/core/Object.h"
#include "engine/render/Renderer.h"

namespace eng {

class SkeletonAnimation : public Component, public Drawable {
 public:
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;
  Color color = Color::White();
  float timeScale = 1;
  DrawEffect effect;

  // A skeleton makes only pixels: frames that make none (headless runs) skip it.
  SkeletonAnimation() { Renderer::SetPixelsOnly(this, true); }
  // Loads data by name (see SkeletonData::Load) and starts afresh, replacing any earlier skeleton.
  bool Load(const std::string& name);
  void SetData(std::shared_ptr<const SkeletonData> d);
  bool valid() const { return state_ != nullptr; }
  const SkeletonData* data() const { return data_.get(); }
  // Null until data is loaded.
  SkeletonAnimationState* state() const { return state_.get(); }
  // The pose of the last Advance (made when first read after it).
  SkeletonPose* pose() const {
    EnsurePose();
    return pose_.get();
  }
  std::string CurrentAnimationName() const { return state_ ? state_->CurrentName() : ""; }
  // World position of a bone (the object's position when unknown).
  Vec2 BoneWorldPosition(const std::string& bone) const;
  // Steps the state by dt (already scaled by the caller); the pose follows the animation and time
  // it leaves, made when something first reads it (drawing, a bone's position). Update does this
  // with the frame's game time × timeScale.
  void Advance(float dt);

  void Update() override;
  bool WantsDraw() const override;
  SortKey GetSortKey() const override;
  void Draw(RenderContext& ctx) override;

 private:
  // Applies the animation and time of the last Advance to the pose if they changed since it was
  // made: a frozen or unseen skeleton costs no pose.
  void EnsurePose() const;
  std::shared_ptr<const SkeletonData> data_;
  std::unique_ptr<SkeletonAnimationState> state_;
  std::unique_ptr<SkeletonPose> pose_;
  const SkeletonAnimationData* poseAnim_ = nullptr;  // what the pose is to show: the animation (null:
  float poseTime_ = 0;                               // the setup pose) at this time,
  mutable bool poseStale_ = false;                   // not applied yet
  std::vector<Vertex> verts_;                        // one attachment's quad, kept for its storage
};

}  // namespace eng
