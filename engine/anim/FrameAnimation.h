// Frame-by-frame animation: a list of frames shown one after another, events at times into a pass,
// a loop count and what happens at the end.
//
// FrameAnimation is the player itself (no object needed): every Tick(dt) the frame time and the pass
// time grow by dt; the events whose time is at most the pass time fire in order; when the frame time
// exceeds the current frame's duration (strictly) the next frame shows and the frame time restarts
// (at most one frame step per tick). When the frames wrap to the first one a pass has ended: once
// `loopCount` + 1 passes have played, onComplete runs (a negative loopCount never completes).
//
// FramePlayer is the component: it shows the frames on the object's SpriteRenderer or UI image (or
// through a custom `show` function), on game time or real time, and at the end recycles the
// object (through the recycle handler the object pool installs) or hides it when asked to.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Texture.h"

namespace eng {

class SpriteRenderer;

struct FrameEvent {
  float time = 0;  // seconds into a pass
  std::function<void()> callback;
  std::string message;  // when set, also sent to the player's object (SendMessage)
};

struct FrameAnimationData {
  std::vector<std::shared_ptr<Sprite>> frames;
  std::vector<float> durations;  // per frame; a missing entry uses `interval`
  float interval = 0.1f;
  int loopCount = 0;
  std::vector<FrameEvent> events;  // in time order
  bool recycleOnFinished = false;
  bool hideWhenFinished = false;
  std::function<void()> onStart, onComplete;
  float DurationOf(int frame) const {
    return frame >= 0 && frame < (int)durations.size() ? durations[frame] : interval;
  }
};

class FrameAnimation {
 public:
  FrameAnimationData data;
  // Shows a frame (set by the owner).
  std::function<void(const std::shared_ptr<Sprite>&)> show;
  // Runs a fired event (default: its callback).
  std::function<void(const FrameEvent&)> fire;
  // Called after onComplete (the component recycles or hides here).
  std::function<void()> finished;

  void Restart(const FrameAnimationData& d) {
    data = d;
    Reset();
  }
  void Reset();
  void Tick(float dt);
  int frameIndex() const { return index_; }
  int passesDone() const { return passes_; }
  float passTime() const { return passTime_; }

 private:
  int index_ = 0, passes_ = 0, eventIndex_ = 0;
  float frameTime_ = 0, passTime_ = 0;
};

class FramePlayer : public Component {
 public:
  FrameAnimation anim;
  bool useTimeScale = true;
  bool playOnStart = true;
  // Where frames go; default: the SpriteRenderer of this object.
  std::function<void(const std::shared_ptr<Sprite>&)> show;

  void Restart(const FrameAnimationData& d);
  void Reset();
  void Start() override;
  void Update() override;
  bool OnMessage(const std::string& name, const std::any& arg) override;  // "OnSpawn" resets

  // How an object goes back to its pool; without one it is deactivated.
  static void SetRecycleHandler(std::function<void(GameObject*)> f);

 private:
  void Wire();
  bool wired_ = false, played_ = false;
};

}  // namespace eng
