/*
 * Drives tweens and sequences by position. Advance and Goto lead to Step, which checks the links,
 * waits out the delay, reads the start values once through Begin, then turns the position into a
 * pass and an eased fraction for Apply. A Sequence is itself a tween whose Apply sends its
 * children to their own positions. Callbacks can kill the tween midway, so killed_ is tested again
 * between the steps.
 */
#include "engine/tween/Tween.h"

#include <climits>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"

namespace eng {

namespace {
constexpr double kEps = 1e-6;
}

Tween::~Tween() = default;

void Tween::DropCallbacks() { onStart_ = onUpdate_ = onStep_ = onComplete_ = nullptr; }

void Tween::Call(std::function<void()>& f) {
  struct Depth {
    Tween* t;
    ~Depth() {
      // The outermost call does the clearing that Die put off, since dropping a std::function
      // while it runs would destroy its captures.
      if (--t->calling_ == 0 && t->killed_) t->DropCallbacks();
    }
  } depth{this};
  ++calling_;
  f();
}

Tween& Tween::SetDelay(float s) {
  delay_ = std::max(0.f, s);
  return *this;
}
Tween& Tween::SetEase(Ease e) {
  ease_ = e;
  return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
  loops_ = loops < 0 ? -1 : std::max(1, loops);
  loopType_ = type;
  return *this;
}
Tween& Tween::SetUpdate(bool realTime) {
  realTime_ = realTime;
  return *this;
}
Tween& Tween::SetLink(GameObject* go) {
  if (go) {
    linkGo_ = go;
    linked_ = true;
    linkAliveAt_ = ~0ull;
  }
  return *this;
}
Tween& Tween::SetLink(Component* c) {
  if (c) {
    linkComp_ = c;
    linkedComp_ = true;
    linkCompHadObject_ = c->gameObject() != nullptr;
    if (linkCompHadObject_) linkGo_ = c->gameObject();
    linked_ = true;
    linkAliveAt_ = ~0ull;
  }
  return *this;
}
Tween& Tween::SetId(std::string id) {
  id_ = std::move(id);
  return *this;
}
Tween& Tween::SetAutoKill(bool a) {
  autoKill_ = a;
  return *this;
}
Tween& Tween::OnStart(std::function<void()> f) {
  onStart_ = std::move(f);
  return *this;
}
Tween& Tween::OnUpdate(std::function<void()> f) {
  onUpdate_ = std::move(f);
  return *this;
}
Tween& Tween::OnStepComplete(std::function<void()> f) {
  onStep_ = std::move(f);
  return *this;
}
Tween& Tween::OnComplete(std::function<void()> f) {
  onComplete_ = std::move(f);
  return *this;
}

float Tween::TotalDuration() const {
  if (loops_ < 0) return -1;
  return delay_ + PassDuration() * (float)loops_;
}

bool Tween::LinkedTo(const GameObject* go) const {
  // Still true while the object is torn down (destroyed, not yet freed): a kill from its teardown.
  return linked_ && go && linkGo_.weak().lock().get() == go;
}

void Tween::Die() {
  if (killed_) return;
  killed_ = true;
  OnKilled();
  if (calling_ == 0) DropCallbacks();  // else when the running one returns
  if (done_) {
    auto d = std::move(done_);
    done_.reset();
    d->SetCanceled();
  }
}

void Tween::Kill(bool complete) {
  if (killed_) return;
  if (complete) {
    Complete();
    // Still alive if auto-kill is off or the completion callback restarted it.
    if (!killed_) Die();
    return;
  }
  Die();
}

void Tween::Complete() {
  if (killed_ || complete_) return;
  if (!LinkAlive()) {
    Die();
    return;
  }
  // loops_ has to change before Goto, because Step does not finish a tween whose loops_ is
  // negative. It stays 1 for a later Restart.
  double total = loops_ < 0 ? delay_ + PassDuration() : TotalDuration();
  if (loops_ < 0) loops_ = 1;  // an endless tween completes at the end of its current pass
  Goto(total + kEps);
}

void Tween::Pause() { paused_ = true; }
void Tween::Play() { paused_ = false; }

void Tween::Rewind() {
  if (killed_) return;
  pos_ = 0;
  passesDone_ = 0;
  complete_ = false;
  // started_ is kept, so Begin and onStart_ do not run again; before the first start there is no
  // start value to apply.
  if (started_ && LinkAlive()) Apply(EaseValue(ease_, 0));
}

void Tween::Restart() {
  if (killed_) return;
  bool wasComplete = complete_;
  Rewind();
  paused_ = false;
  if (wasComplete && !inSequence_) Tweens::Add(shared_from_this());
}

Task<bool> Tween::AsTask() {
  // Tested before killed_, so a tween that completed and was then auto-killed still gives true.
  if (complete_) return Task<bool>::FromResult(true);
  if (!done_) done_ = std::make_shared<CompletionSource<bool>>();
  auto t = done_->task();
  if (killed_) done_->SetCanceled();
  return t;
}

void Tween::Step(double pos) {
  if (killed_ || complete_) return;
  if (!LinkAlive()) {
    Die();
    return;
  }
  pos_ = std::max(0.0, pos);
  if (pos_ + kEps < delay_) return;
  if (!started_) {
    started_ = true;
    Begin();
    if (onStart_) Call(onStart_);
    if (killed_) return;
  }
  double t = std::max(0.0, pos_ - delay_);
  double d = PassDuration();
  int passes = loops_ < 0 ? INT_MAX : loops_;
  // A zero-length pass is done at once unless the tween is endless. For d = 2 and three loops, t =
  // 5 gives q = 2.5, pass 2, local 1 and fraction 0.5; t = 6 is done, with pass 2 and fraction 1.
  bool done = loops_ >= 0 && (d <= 0 || t + kEps >= d * passes);
  int pass = 0;
  double local = 0, part = -1;  // part: local / d once known
  if (done) {
    pass = passes - 1;
    local = d;
  } else if (d > 0) {
    double q = t / d;
    if (q < 1) {  // the first pass (floor(q) is 0): t itself into it
      local = t;
      part = q;
    } else {
      pass = (int)std::min<double>(std::floor(q), INT_MAX - 1);
      local = t - pass * d;
    }
  }
  // A long step can cross several passes; each gets its own onStep_, and the last one follows
  // below when done.
  while (passesDone_ < pass) {
    ++passesDone_;
    if (onStep_) Call(onStep_);
    if (killed_) return;
  }
  float frac = part >= 0 ? (float)part : d > 0 ? (float)std::clamp(local / d, 0.0, 1.0) : 1.f;
  // Odd passes run backwards, so two Yoyo loops end with fraction 0, at the start value.
  if (loopType_ == LoopType::Yoyo && (pass % 2 == 1) && CanYoyo()) frac = 1 - frac;
  Apply(EaseValue(ease_, frac));
  if (killed_) return;
  if (onUpdate_) Call(onUpdate_);
  if (killed_ || !done) return;
  complete_ = true;
  if (onStep_) Call(onStep_);
  if (killed_) return;
  // A copy, since this call does not go through Call and a kill from inside the callback clears
  // onComplete_ at once.
  auto cb = onComplete_;
  if (cb) cb();
  if (done_) {
    auto d2 = std::move(done_);
    done_.reset();
    d2->SetResult(true);
  }
  if (autoKill_ && !complete_) return;  // restarted from its own callback
  if (autoKill_) Die();
}

// ---------------------------------------------------------------- sequence
void Sequence::Adopt(const TweenPtr& t) {
  t->inSequence_ = true;
  t->autoKill_ = false;  // the sequence rewinds its children every pass and kills them with itself
  t->paused_ = false;
  // An endless child reports -1 and adds no length. The length is read only here, so later changes
  // to the child's delay or loops do not move the sequence's end.
  float len = std::max(0.f, t->TotalDuration());
  duration_ = std::max(duration_, items_.back().at + len);
}

Sequence& Sequence::Append(TweenPtr t) {
  if (!t) return *this;
  lastStart_ = duration_;
  items_.push_back({duration_, t, nullptr, false});
  Adopt(t);
  return *this;
}
Sequence& Sequence::Join(TweenPtr t) {
  if (!t) return *this;
  // Starts with the last Append: after an Append of 2 s and a Join of 3 s, the next Append starts
  // at 3.
  items_.push_back({lastStart_, t, nullptr, false});
  Adopt(t);
  return *this;
}
Sequence& Sequence::Insert(float at, TweenPtr t) {
  if (!t) return *this;
  items_.push_back({std::max(0.f, at), t, nullptr, false});
  Adopt(t);
  return *this;
}
Sequence& Sequence::AppendInterval(float s) {
  duration_ += std::max(0.f, s);
  return *this;
}
Sequence& Sequence::AppendCallback(std::function<void()> f) {
  items_.push_back({duration_, nullptr, std::move(f), false});
  return *this;
}
Sequence& Sequence::InsertCallback(float at, std::function<void()> f) {
  items_.push_back({std::max(0.f, at), nullptr, std::move(f), false});
  duration_ = std::max(duration_, at);
  return *this;
}

void Sequence::OnKilled() {
  for (auto& it : items_)
    if (it.tween) it.tween->Die();
}

void Sequence::Apply(float eased) {
  auto keep = shared_from_this();
  if (passesDone_ != lastPass_) {
    // A new pass: finish the old one, then put every child back to its start, last first.
    ApplyAt(duration_);
    if (killed_) return;
    // For one child moving x from 0 to 1 and a later one from 1 to 2, the reverse order writes 1
    // and then 0, leaving the first start value.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
      it->fired = false;
      if (it->tween) it->tween->Rewind();
    }
    lastPass_ = passesDone_;
  }
  ApplyAt((double)eased * duration_);
}

void Sequence::ApplyAt(double t) {
  for (size_t i = 0; i < items_.size(); ++i) {
    Item& it = items_[i];
    // Items are walked in the order added, not by time, so one that is not yet due is skipped
    // rather than ending the loop.
    if (t + 1e-6 < it.at) continue;
    if (it.tween) {
      it.tween->Goto(t - it.at);
    } else if (!it.fired) {
      // Marked before the call, so it runs once a pass even if the callback leads back here.
      it.fired = true;
      if (it.callback) it.callback();
    }
    if (killed_) return;
  }
}

}  // namespace eng
