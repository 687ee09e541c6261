// Tweens: a value driven from its start to an end over a duration, with delay, ease, loops and
// callbacks; sequences chain and overlap tweens.
//
// A tween is created by one of the Do... functions (Tweens.h) and starts on the next tween tick of
// the main loop (the LateUpdate phase). Its start value is read when its delay has passed. Game-time
// tweens follow the time scale; SetUpdate(true) runs a tween on real time (it goes on at scale 0).
//
// Lifetime: a tween linked to an object or component (the Do... helpers link their target) stops
// silently the first time it finds the target gone: no update, no completion callback, its task is
// cancelled. Kill() does the same by hand; Kill(true)/Complete() jump to the end and complete.
// AsTask() is a Task<bool> that completes with true when the tween completes and is cancelled when it
// is killed. OnComplete replaces the earlier completion callback.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Object.h"
#include "engine/core/Teardowns.h"
#include "engine/tween/Ease.h"

namespace eng {

enum class LoopType { Restart, Yoyo };

class Tween : public std::enable_shared_from_this<Tween> {
 public:
  virtual ~Tween();
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  // Settings, chainable.
  Tween& SetDelay(float seconds);
  Tween& SetEase(Ease e);
  // loops: number of passes (1 = once), -1 for ever.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  Tween& SetUpdate(bool realTime);
  Tween& SetLink(GameObject* go);
  Tween& SetLink(Component* c);
  Tween& SetId(std::string id);
  // When false, a completed tween stays alive (paused at its end) and can be Restart()ed.
  Tween& SetAutoKill(bool autoKill);
  Tween& OnStart(std::function<void()> f);
  Tween& OnUpdate(std::function<void()> f);
  Tween& OnStepComplete(std::function<void()> f);  // end of every pass
  Tween& OnComplete(std::function<void()> f);      // replaces the earlier one

  void Kill(bool complete = false);
  void Complete();
  void Pause();
  void Play();
  void Restart();  // back to the start values, playing again (needs SetAutoKill(false) once complete)

  bool IsActive() const { return !killed_; }
  bool IsPlaying() const { return !killed_ && !paused_ && !complete_; }
  bool IsComplete() const { return complete_; }
  bool realTime() const { return realTime_; }
  const std::string& id() const { return id_; }
  // One pass, without delay and loops.
  virtual float PassDuration() const = 0;
  // Delay plus every pass; negative for endless loops.
  float TotalDuration() const;
  float Elapsed() const { return (float)pos_; }
  bool LinkedTo(const GameObject* go) const;

  Task<bool> AsTask();

  // Driven by the tween manager or by a sequence: advance by dt / jump to a position (delay included).
  void Advance(double dt) { Goto(pos_ + dt); }
  void Goto(double pos) {
    auto keep = shared_from_this();  // callbacks may drop the last outside reference
    Step(pos);
  }
  bool inSequence() const { return inSequence_; }
  bool autoKill() const { return autoKill_; }
  bool paused() const { return paused_; }
  // Re-applies the start values and clears progress (sequences do this for every loop pass).
  void Rewind();

 protected:
  Tween() = default;
  // First update after the delay: read start values.
  virtual void Begin() {}
  // Applies the eased progress of the current pass.
  virtual void Apply(float eased) = 0;
  // The links found alive are taken as such while no object or component anywhere has gone since
  // (a component linked before it had an object is asked every time).
  bool LinkAlive() const {
    if (!linked_ || linkAliveAt_ == ObjectTeardowns()) return true;
    bool alive = linkGo_.get() && (!linkedComp_ || linkComp_.get());
    if (alive && (!linkedComp_ || linkCompHadObject_)) linkAliveAt_ = ObjectTeardowns();
    return alive;
  }
  // Goto for a caller that holds the tween alive through its callbacks (the manager's list).
  void Step(double pos);
  void Die();
  virtual void OnKilled() {}
  virtual bool CanYoyo() const { return true; }

  friend class Sequence;
  friend class Tweens;
  double pos_ = 0;
  float delay_ = 0;
  Ease ease_ = Ease::OutQuad;
  int loops_ = 1;
  LoopType loopType_ = LoopType::Restart;
  int passesDone_ = 0;
  bool realTime_ = false, started_ = false, complete_ = false, killed_ = false, paused_ = false;
  bool autoKill_ = true, inSequence_ = false;
  bool linked_ = false, linkedComp_ = false, inManager_ = false;
  bool linkCompHadObject_ = false;               // the linked component had an object when linked
  mutable unsigned long long linkAliveAt_ = ~0ull;  // ObjectTeardowns() when the links were last alive
  Ref<GameObject> linkGo_;
  Ref<Component> linkComp_;
  std::string id_;
  int sceneEpoch_ = CurrentSceneEpoch();  // the scene it was made in (leak probe "tweens")
  std::function<void()> onStart_, onUpdate_, onStep_, onComplete_;
  // A callback may kill its own tween: the callbacks are let go of when the outermost one returns,
  // not under the running one (nothing calls them once the tween is killed).
  void Call(std::function<void()>& f);
  void DropCallbacks();
  int calling_ = 0;
  std::shared_ptr<CompletionSource<bool>> done_;
};

using TweenPtr = std::shared_ptr<Tween>;

// A value tween through a getter and a setter.
template <class T>
class ValueTween : public Tween {
 public:
  ValueTween(std::function<T()> get, std::function<void(const T&)> set, T to, float duration)
      : get_(std::move(get)), set_(std::move(set)), to_(to), duration_(duration) {}
  float PassDuration() const override { return duration_; }
  // Overrides the start value instead of reading it (a "from" tween).
  ValueTween& From(T from) {
    from_ = from;
    hasFrom_ = true;
    return *this;
  }
  const T& endValue() const { return to_; }

 protected:
  void Begin() override {
    if (!hasFrom_) from_ = get_();
    OnBegin();
  }
  virtual void OnBegin() {}
  void Apply(float e) override { set_(Mix(from_, to_, e)); }
  static float Mix(float a, float b, float t) { return a + (b - a) * t; }
  template <class V>
  static V Mix(const V& a, const V& b, float t) {
    if constexpr (requires { V::Lerp(a, b, t); }) return V::Lerp(a, b, t);
    else return a + (b - a) * t;
  }
  std::function<T()> get_;
  std::function<void(const T&)> set_;
  T from_{}, to_;
  float duration_;
  bool hasFrom_ = false;
};

// Sequences: Append puts a tween after the current end, Join runs it with the last appended one,
// Insert places it at a time; callbacks and intervals work the same way. Child tweens are driven by
// the sequence only (they leave the manager). Loops restart the whole sequence (Yoyo acts as Restart).
class Sequence : public Tween {
 public:
  Sequence() { ease_ = Ease::Linear; }
  Sequence& Append(TweenPtr t);
  Sequence& Join(TweenPtr t);
  Sequence& Insert(float at, TweenPtr t);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> f);
  Sequence& InsertCallback(float at, std::function<void()> f);
  float PassDuration() const override { return duration_; }

 protected:
  void Apply(float eased) override;
  void OnKilled() override;
  bool CanYoyo() const override { return false; }

 private:
  void ApplyAt(double t);
  struct Item {
    float at = 0;
    TweenPtr tween;
    std::function<void()> callback;
    bool fired = false;
  };
  void Adopt(const TweenPtr& t);
  std::vector<Item> items_;
  float duration_ = 0, lastStart_ = 0;
  int lastPass_ = 0;
  friend class Tweens;
};

using SequencePtr = std::shared_ptr<Sequence>;

}  // namespace eng
