/*
 * Steps through a list of sprites on a timer and fires timed events on the way. The base class
 * does the counting in Advance, which the players call from Update with their own delta; ShowFrame
 * and Finished are the parts each player supplies. Restart copies the data and resets the
 * counters, so a sequence begins cleanly.
 */
#include "foundation/components/FramePlayers.h"

#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "foundation/ObjectPool.h"

namespace GameScripts {

void FramePlayerBase::Reset() {
  ++restarts_;
  // Without frames the counters stay as they are and onStart does not run, but the restart is
  // still counted.
  if (data.frames.empty()) return;
  frameTime = passTime = 0;
  passCount = frameIndex = 0;
  data._eventIndex = 0;
  ShowFrame(data.frames[0]);
  if (data.onStart) data.onStart();
}

void FramePlayerBase::Advance(float dt) {
  if (data.frames.empty()) return;
  frameTime += dt;
  passTime += dt;
  while (data._eventIndex < (int)data.eventDatas.size() && data.eventDatas[data._eventIndex].time <= passTime) {
    auto& e = data.eventDatas[data._eventIndex++];
    if (e.eventHandle) e.eventHandle();
  }
  if (frameTime <= data.interval) return;
  frameIndex = (frameIndex + 1) % (int)data.frames.size();
  ShowFrame(data.frames[frameIndex]);
  // The overshoot is dropped rather than carried over: with interval 0.1 and updates of 0.06
  // seconds, a frame lasts 0.12.
  frameTime = 0;
  if (frameIndex != 0) return;
  passTime = 0;
  // Events replay in each pass. One timed later than the pass lasts is skipped, because the index
  // returns to 0 before it is due.
  data._eventIndex = 0;
  if (passCount == data.loopCount) {
    // The handler may restart the player with another sequence (chained sequences): run a copy,
    // and leave the new sequence alone when it did.
    long generation = restarts_;
    if (auto done = data.onComplete) done();
    if (generation != restarts_) return;
    // Recycling takes precedence, so Finished is not called for a recycled object.
    if (data.recycleOnFinished) ObjectPool::Recycle(gameObject());
    else Finished();
  } else {
    ++passCount;
  }
}

void SpriteFramePlayer::Update() { Advance(useTimeScale ? eng::Time::deltaTime() : eng::Time::unscaledDeltaTime()); }

bool SpriteFramePlayer::OnMessage(const std::string& name, const std::any&) {
  if (name != "OnSpawn") return false;
  // An object taken from the pool again replays the data it kept, from the first frame.
  Reset();
  return true;
}

void SpriteFramePlayer::ShowFrame(const std::shared_ptr<eng::Sprite>& s) {
  if (auto* r = sp.get()) r->sprite = s;
}

void SpriteFramePlayer::Finished() {
  if (data.hideWhenFinished) gameObject()->SetActive(false);
}

void ImageFramePlayer::Update() { Advance(eng::Time::deltaTime()); }

void ImageFramePlayer::ShowFrame(const std::shared_ptr<eng::Sprite>& s) {
  if (auto* i = icon.get()) i->sprite = s;
}

void ImageFramePlayer::Finished() {}

}  // namespace GameScripts
