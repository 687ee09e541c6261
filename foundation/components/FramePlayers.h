// Frame players: frame-by-frame animation on a sprite renderer (SpriteFramePlayer) or a UI image
// (ImageFramePlayer) from a FramePlayData copied in by Restart.
//
// Every frame (with frames): frame time and pass time grow by the frame delta (the sprite player on
// game time when useTimeScale, else real time; the image player on game time); the events due by
// the pass time fire in order; when the frame time exceeds `interval` the next frame shows (one step
// per update). When the index wraps to 0 a pass ends: after loopCount + 1 passes onComplete fires,
// then the object goes back to the pool (recycleOnFinished) or, for the sprite player, hides
// (hideWhenFinished). A player that neither recycles nor hides goes on and completes every pass.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Texture.h"

namespace eng {
class SpriteRenderer;
namespace ui {
class Image;
}
}  // namespace eng

namespace GameScripts {

struct FramePlayData {
  struct EventData {
    std::function<void()> eventHandle;
    float time = 0;
  };
  std::vector<EventData> eventDatas;
  bool recycleOnFinished = false;
  bool hideWhenFinished = false;
  std::vector<std::shared_ptr<eng::Sprite>> frames;
  float interval = 0.1f;
  int loopCount = 0;
  std::function<void()> onComplete, onStart;
  int _eventIndex = 0;
};

// The shared counting of both players.
class FramePlayerBase : public eng::Component {
 public:
  FramePlayData data;
  float frameTime = 0, passTime = 0;
  int passCount = 0, frameIndex = 0;

  void Restart(const FramePlayData& d) {
    data = d;
    Reset();
  }
  void Reset();

 protected:
  long restarts_ = 0;  // counts Reset calls, so Advance sees a restart made by a handler
  void Advance(float dt);
  virtual void ShowFrame(const std::shared_ptr<eng::Sprite>& s) = 0;
  virtual void Finished() = 0;
};

class SpriteFramePlayer : public FramePlayerBase {
 public:
  eng::Ref<eng::SpriteRenderer> sp;
  bool useTimeScale = true;
  void Update() override;
  bool OnMessage(const std::string& name, const std::any&) override;

 protected:
  void ShowFrame(const std::shared_ptr<eng::Sprite>& s) override;
  void Finished() override;
};

class ImageFramePlayer : public FramePlayerBase {
 public:
  eng::Ref<eng::ui::Image> icon;
  void Update() override;

 protected:
  void ShowFrame(const std::shared_ptr<eng::Sprite>& s) override;
  void Finished() override;
};

}  // namespace GameScripts
