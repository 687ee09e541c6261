// The video player: plays a storyboard clip (VideoClip) on real time.
//
// - SetClip sets the clip and starts preparing it (images loaded); the prepared handlers run on the
//   next frame, as a decoder's would. Play prepares when needed and plays from the current time.
// - isPaused() is true whenever a prepared clip is not playing: paused, or stopped at its end.
// - Reaching the length raises the end-reached handlers once per pass; a looping player goes on from
//   the start, otherwise it stays at the length, paused.
// - time can be read and set (clamped to 0..length); setting it does not raise end-reached.
// - Disabling the player or hiding its object stops it (time back to 0).
// - The current frame is rendered into the player's own texture (frameTexture / frameSprite), which
//   an image widget shows when `targetImage` is set; with a non-empty `screenRect` the player also
//   draws the frame itself in the sorted list. Without a renderer only the timing runs.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Renderer.h"
#include "engine/video/VideoClip.h"

namespace eng {
namespace ui {
class Image;
}

class VideoPlayer : public Component, public Drawable {
 public:
  VideoPlayer();
  ~VideoPlayer() override;

  bool isLooping = false;
  float playbackSpeed = 1;
  Ref<ui::Image> targetImage;
  Rect screenRect;  // window pixels; empty = draw nothing by itself
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;

  void SetClip(std::shared_ptr<const VideoClip> c);
  bool SetClip(const std::string& path);
  const VideoClip* clip() const { return clip_.get(); }
  void Prepare();
  bool isPrepared() const { return prepared_; }
  void Play();
  void Pause();
  void Stop();
  bool isPlaying() const { return playing_; }
  bool isPaused() const { return prepared_ && !playing_; }
  double time() const { return time_; }
  void setTime(double t);
  double length() const { return clip_ ? clip_->length : 0; }

  using Handler = std::function<void(VideoPlayer&)>;
  int AddPreparedHandler(Handler h);
  int AddEndReachedHandler(Handler h);
  void RemoveHandler(int id);

  Texture* frameTexture() const { return frame_.get(); }
  std::shared_ptr<Sprite> frameSprite() const { return sprite_; }
  // Renders the frame of the current time into the frame texture now (done before each render).
  void RenderFrameTexture();
  // The subtitle shown now.
  std::string CurrentSubtitle() const;

  void Update() override;
  void OnDisable() override;
  bool WantsDraw() const override;
  SortKey GetSortKey() const override;
  void Draw(RenderContext& ctx) override;

 private:
  void Fire(std::vector<std::pair<int, Handler>>& list);
  std::shared_ptr<const VideoClip> clip_;
  bool prepared_ = false, preparing_ = false, playing_ = false, soundStarted_ = false;
  double time_ = 0;
  double renderedAt_ = -1;
  std::shared_ptr<Texture> frame_;
  std::shared_ptr<Sprite> sprite_;
  int nextId_ = 1;
  std::vector<std::pair<int, Handler>> onPrepared_, onEnd_;
};

}  // namespace eng
