/*
 * Moves the current entry along its track time, starts queued entries at their exact moment and
 * reports starts, events and completions to handlers. Update shares out the frame's time, Advance
 * finds what a slice of it crosses, and Begin installs the next entry. Handlers may change the
 * track while they run, so generation_ rises whenever the current entry is replaced or cleared,
 * and running loops stop once it differs from the value they saved.
 */
#include "engine/anim/SkeletonAnimationState.h"

#include <cmath>

#include "engine/core/Log.h"

namespace eng {

// With a duration of 0.8 and a track time of 2.0, a looping entry gives 0.4 and a one-shot gives
// 0.8.
float SkeletonTrackEntry::AnimationTime() const {
  float d = animation ? animation->duration : 0;
  if (d <= 0) return 0;
  if (loop) return std::fmod(std::max(0.f, trackTime), d);
  return std::clamp(trackTime, 0.f, d);
}
// Without the updated flag, a zero-length animation would count as complete before it had played.
// A looping entry stays complete from its first loop end on.
bool SkeletonTrackEntry::IsComplete() const {
  float d = animation ? animation->duration : 0;
  return updated && trackTime >= d;
}

SkeletonAnimationState::SkeletonAnimationState(std::shared_ptr<const SkeletonData> d) : data_(std::move(d)) {}

std::shared_ptr<SkeletonTrackEntry> SkeletonAnimationState::Make(const std::string& name, bool loop) {
  const SkeletonAnimationData* a = data_->FindAnimation(name);
  if (!a) {
    Log::Error("skeleton " + data_->name + ": no animation '" + name + "'");
    return nullptr;
  }
  auto e = std::make_shared<SkeletonTrackEntry>();
  e->animation = a;
  e->name = name;
  e->loop = loop;
  return e;
}

void SkeletonAnimationState::Begin(std::shared_ptr<SkeletonTrackEntry> e) {
  // Raised before any handler runs, so loops still working for the previous entry stop even if the
  // same animation starts again.
  ++generation_;
  current_ = std::move(e);
  long gen = generation_;
  auto handlers = onStart_;
  for (auto& [id, h] : handlers) {
    if (gen != generation_) return;
    h(*current_);
  }
}

std::shared_ptr<SkeletonTrackEntry> SkeletonAnimationState::SetAnimation(const std::string& name, bool loop) {
  auto e = Make(name, loop);
  // An unknown name returns before the queue is cleared, so what is playing goes on.
  if (!e) return nullptr;
  queue_.clear();
  Begin(e);
  return e;
}

std::shared_ptr<SkeletonTrackEntry> SkeletonAnimationState::AddAnimation(const std::string& name, bool loop,
                                                                         float delay) {
  auto e = Make(name, loop);
  if (!e) return nullptr;
  if (!current_) {
    e->delay = std::max(0.f, delay);
    Begin(e);
    return e;
  }
  SkeletonTrackEntry& last = queue_.empty() ? *current_ : *queue_.back();
  // A queued entry has not started yet, so its end is reckoned from time 0.
  float lastTime = queue_.empty() ? last.trackTime : 0;
  if (delay <= 0) {
    float d = last.animation->duration;
    // For a 0.8 s loop at track time 2.0, two loops are done and the third ends at 0.8 * 3 = 2.4;
    // a delay of -0.1 makes that 2.3. A one-shot already past its end gives its present time, so
    // the next entry starts at once.
    if (d > 0) delay += last.loop ? d * (1 + std::floor(lastTime / d)) : std::max(d, lastTime);
    else delay += lastTime;
  }
  e->startAt = std::max(0.f, delay);
  queue_.push_back(e);
  return e;
}

std::shared_ptr<SkeletonTrackEntry> SkeletonAnimationState::SetAnimation(int track, const std::string& n, bool loop) {
  if (track != 0) Log::Warn("skeleton " + data_->name + ": only track 0 plays; track " + std::to_string(track) + " taken as 0");
  return SetAnimation(n, loop);
}
std::shared_ptr<SkeletonTrackEntry> SkeletonAnimationState::AddAnimation(int track, const std::string& n, bool loop,
                                                                         float delay) {
  if (track != 0) Log::Warn("skeleton " + data_->name + ": only track 0 plays; track " + std::to_string(track) + " taken as 0");
  return AddAnimation(n, loop, delay);
}

SkeletonTrackEntry* SkeletonAnimationState::GetCurrent(int track) const {
  return track == 0 ? current_.get() : nullptr;
}
std::string SkeletonAnimationState::CurrentName() const { return current_ ? current_->name : ""; }

void SkeletonAnimationState::ClearTrack() {
  ++generation_;
  current_.reset();
  queue_.clear();
}

void SkeletonAnimationState::FireEvent(SkeletonTrackEntry& e, const std::string& n) {
  // Iterating over a copy lets a handler add or remove handlers; one removed during the round is
  // still called in it.
  auto handlers = onEvent_;
  long gen = generation_;
  for (auto& [id, h] : handlers) {
    if (gen != generation_) return;
    h(e, n);
  }
}
void SkeletonAnimationState::FireComplete(SkeletonTrackEntry& e) {
  auto handlers = onComplete_;
  long gen = generation_;
  for (auto& [id, h] : handlers) {
    if (gen != generation_) return;
    h(e);
  }
}

bool SkeletonAnimationState::Advance(SkeletonTrackEntry& e, float from, float to) {
  long gen = generation_;
  const auto* a = e.animation;
  float d = a->duration;
  bool first = !e.updated;
  e.updated = true;
  e.trackTime = to;
  // The start is left out because the previous slice already included it; only an entry's first
  // slice takes it in, so events at time 0 fire.
  auto inWindow = [&](float t) { return (first ? t >= from : t > from) && t <= to; };
  if (d <= 0) {
    // A zero-length animation has no time to cross: it fires its events and completes on its first
    // slice, looping or not.
    if (first) {
      for (auto& ev : a->events) {
        FireEvent(e, ev.name);
        if (gen != generation_) return false;
      }
      FireComplete(e);
    }
    return gen == generation_;
  }
  if (!e.loop) {
    for (auto& ev : a->events)
      if (inWindow(ev.time)) {
        FireEvent(e, ev.name);
        if (gen != generation_) return false;
      }
    // Later slices start at or past the end, so from < d keeps completion to a single call.
    if (from < d && to >= d) FireComplete(e);
    return gen == generation_;
  }
  // k counts loops. With d = 0.8, a slice from 0.7 to 1.7 visits loops 0 to 2: an event at 0.2
  // fires once, at 1.0, and completion fires at 0.8 and 1.6.
  long k0 = (long)std::floor(from / d), k1 = (long)std::floor(to / d);
  // The cap bounds the work when a very short loop meets a very long step.
  for (long k = k0; k <= k1 && k - k0 < 10000; ++k) {
    for (auto& ev : a->events) {
      float t = k * d + ev.time;
      if (inWindow(t)) {
        FireEvent(e, ev.name);
        if (gen != generation_) return false;
      }
    }
    float end = (k + 1) * d;
    if (end > from && end <= to) {
      FireComplete(e);
      if (gen != generation_) return false;
    }
  }
  return true;
}

void SkeletonAnimationState::Update(float dt) {
  dt *= timeScale;
  if (dt <= 0 || !current_) return;
  float remaining = dt;
  for (int guard = 0; guard < 32 && current_; ++guard) {
    // This shared pointer keeps the entry alive when a handler replaces it in mid-call.
    auto cur = current_;
    if (cur->delay > 0) {
      cur->delay -= remaining;
      if (cur->delay > 0) return;
      // Time left after the wait goes into playing: a delay of 0.3 and a step of 0.5 leave 0.2.
      remaining = -cur->delay;
      cur->delay = 0;
    }
    float from = cur->trackTime, to = from + remaining;
    if (!queue_.empty() && to >= queue_.front()->startAt) {
      auto next = queue_.front();
      // The start time may already lie behind the current entry, which must not run backwards.
      // Going from 0.7 to 1.0 with startAt 0.8, the current entry plays to 0.8 and the next
      // receives 0.2.
      float at = std::max(from, next->startAt);
      // The queue is popped only after this succeeds, since a handler that replaced the entry has
      // also emptied the queue.
      if (!Advance(*cur, from, at)) return;
      queue_.pop_front();
      remaining = to - at;
      Begin(next);
      if (current_ != next) return;
      if (remaining <= 0) {
        // An empty first slice fires the new entry's events at time 0 within this update.
        Advance(*next, 0, 0);
        return;
      }
      continue;
    }
    Advance(*cur, from, to);
    return;
  }
}

int SkeletonAnimationState::AddEventHandler(EventHandler h) {
  onEvent_.push_back({nextId_, std::move(h)});
  return nextId_++;
}
int SkeletonAnimationState::AddCompleteHandler(EntryHandler h) {
  onComplete_.push_back({nextId_, std::move(h)});
  return nextId_++;
}
int SkeletonAnimationState::AddStartHandler(EntryHandler h) {
  onStart_.push_back({nextId_, std::move(h)});
  return nextId_++;
}
// Ids come from one counter shared by the three lists, so an id matches in one of them at most; an
// unknown id does nothing.
void SkeletonAnimationState::RemoveHandler(int id) {
  std::erase_if(onEvent_, [&](auto& p) { return p.first == id; });
  std::erase_if(onComplete_, [&](auto& p) { return p.first == id; });
  std::erase_if(onStart_, [&](auto& p) { return p.first == id; });
}

}  // namespace eng
