/*
 * Steps a list of frames by elapsed time and passes pictures, events and the ending to function
 * hooks; the component fills those hooks with lambdas that act on its game object. Control goes
 * from Update into Tick and comes back through show, fire and finished. Wire must run before the
 * first Reset or Tick, or the hooks are still empty and nothing appears.
 */
#include "engine/anim/FrameAnimation.h"

#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"

namespace eng {
namespace {
std::function<void(GameObject*)>& Recycler() {
  static std::function<void(GameObject*)> f;
  return f;
}
}  // namespace

void FrameAnimation::Reset() {
  if (data.frames.empty()) return;
  frameTime_ = passTime_ = 0;
  passes_ = 0;
  index_ = 0;
  eventIndex_ = 0;
  if (show) show(data.frames[0]);
  if (data.onStart) data.onStart();
}

void FrameAnimation::Tick(float dt) {
  if (data.frames.empty()) return;
  frameTime_ += dt;
  passTime_ += dt;
  // The small tolerance lets an event fire on the tick that reaches its time despite float
  // rounding.
  while (eventIndex_ < (int)data.events.size() && data.events[eventIndex_].time <= passTime_ + 1e-6f) {
    const FrameEvent& e = data.events[eventIndex_++];
    if (fire) fire(e);
    else if (e.callback) e.callback();
  }
  if (frameTime_ <= data.DurationOf(index_) + 1e-6f) return;
  index_ = (index_ + 1) % (int)data.frames.size();
  if (show) show(data.frames[index_]);
  // Time beyond the frame's end is dropped: with 0.1 s frames, a tick of 0.25 shows one new frame
  // and discards the other 0.15.
  frameTime_ = 0;
  if (index_ != 0) return;
  passTime_ = 0;
  eventIndex_ = 0;
  // With loopCount 2, the first two wraps raise passes_ to 2 and the third completes.
  if (passes_ == data.loopCount) {
    if (data.onComplete) data.onComplete();
    if (finished) finished();
  } else {
    ++passes_;
  }
}

void FramePlayer::SetRecycleHandler(std::function<void(GameObject*)> f) { Recycler() = std::move(f); }

void FramePlayer::Wire() {
  if (wired_) return;
  wired_ = true;
  anim.show = [this](const std::shared_ptr<Sprite>& s) {
    if (show) show(s);
    else if (auto* sr = GetComponent<SpriteRenderer>()) sr->sprite = s;
    else if (auto* img = GetComponent<ui::Image>()) img->sprite = s;
  };
  anim.fire = [this](const FrameEvent& e) {
    // The callback may destroy the object, so the reference is taken before it and tested after
    // it.
    Ref<GameObject> self(gameObject());
    if (e.callback) e.callback();
    if (!e.message.empty() && self) self->SendMessage(e.message);
  };
  anim.finished = [this] {
    if (anim.data.recycleOnFinished) {
      if (Recycler()) Recycler()(gameObject());
      else gameObject()->SetActive(false);
    } else if (anim.data.hideWhenFinished) {
      gameObject()->SetActive(false);
    }
  };
}

void FramePlayer::Restart(const FrameAnimationData& d) {
  Wire();
  played_ = true;
  anim.Restart(d);
}
void FramePlayer::Reset() {
  Wire();
  played_ = true;
  anim.Reset();
}
void FramePlayer::Start() {
  Wire();
  // A Restart or Reset made before Start has set played_, and that playback must not be rewound
  // here.
  if (playOnStart && !played_) Reset();
}
void FramePlayer::Update() {
  auto keepSelf = shared();  // an event may destroy the object
  Wire();
  anim.Tick(useTimeScale ? Time::deltaTime() : Time::unscaledDeltaTime());
}
bool FramePlayer::OnMessage(const std::string& name, const std::any&) {
  if (name != "OnSpawn") return false;
  Reset();
  return true;
}

}  // namespace eng
