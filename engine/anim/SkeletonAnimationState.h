// The animation state of a skeleton: track 0 plays one animation at a time, with a queue.
//
// - SetAnimation(name, loop) starts `name` now, dropping the queue.
// - AddAnimation(name, loop, delay) queues `name` after the last entry. delay > 0: it starts that many
//   seconds after the previous entry started; delay <= 0: it starts when the previous entry ends
//   (a looping one: at the end of the loop under way when it would be reached) plus delay.
//   On an empty track it becomes current and waits `delay` seconds before playing.
// - Update(dt) advances by dt × timeScale (0 freezes everything, events included).
// - Events of the data fire once their time is reached: (previous, now], the very first update of an
//   entry including time 0. A looping entry fires them again every loop. Completion fires each time a
//   loop ends, or once when a one-shot entry reaches its end (it then holds its last pose).
// - Handlers may call SetAnimation/AddAnimation; what the update had left for the replaced entry is
//   dropped.
#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/SkeletonData.h"

namespace eng {

struct SkeletonTrackEntry {
  const SkeletonAnimationData* animation = nullptr;
  std::string name;
  bool loop = false;
  float delay = 0;     // wait before playing (first entry of an empty track)
  float startAt = 0;   // previous entry's track time at which a queued entry starts
  float trackTime = 0;
  bool updated = false;
  // Seconds into the animation (wrapped when looping, held at the end otherwise).
  float AnimationTime() const;
  bool IsComplete() const;
};

class SkeletonAnimationState {
 public:
  explicit SkeletonAnimationState(std::shared_ptr<const SkeletonData> data);
  std::shared_ptr<SkeletonTrackEntry> SetAnimation(const std::string& name, bool loop);
  std::shared_ptr<SkeletonTrackEntry> AddAnimation(const std::string& name, bool loop, float delay = 0);
  // Track-indexed forms; only track 0 exists.
  std::shared_ptr<SkeletonTrackEntry> SetAnimation(int track, const std::string& name, bool loop);
  std::shared_ptr<SkeletonTrackEntry> AddAnimation(int track, const std::string& name, bool loop, float delay);
  SkeletonTrackEntry* GetCurrent(int track = 0) const;
  std::string CurrentName() const;  // "" when nothing plays
  void ClearTrack();
  void Update(float dt);
  float timeScale = 1;

  using EventHandler = std::function<void(SkeletonTrackEntry&, const std::string& eventName)>;
  using EntryHandler = std::function<void(SkeletonTrackEntry&)>;
  int AddEventHandler(EventHandler h);
  int AddCompleteHandler(EntryHandler h);
  int AddStartHandler(EntryHandler h);
  void RemoveHandler(int id);

  const SkeletonData& data() const { return *data_; }

 private:
  std::shared_ptr<SkeletonTrackEntry> Make(const std::string& name, bool loop);
  void Begin(std::shared_ptr<SkeletonTrackEntry> e);
  bool Advance(SkeletonTrackEntry& e, float from, float to);  // false when a handler replaced it
  void FireEvent(SkeletonTrackEntry& e, const std::string& n);
  void FireComplete(SkeletonTrackEntry& e);

  std::shared_ptr<const SkeletonData> data_;
  std::shared_ptr<SkeletonTrackEntry> current_;
  std::deque<std::shared_ptr<SkeletonTrackEntry>> queue_;
  long generation_ = 0;
  int nextId_ = 1;
  std::vector<std::pair<int, EventHandler>> onEvent_;
  std::vector<std::pair<int, EntryHandler>> onComplete_, onStart_;
};

}  // namespace eng
