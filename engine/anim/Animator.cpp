/*
 * Runs keyed animation clips on a tree of game objects through layered state machines. Update
 * passes the frame time to Tick, which for each layer with a state advances its clock, samples the
 * clip onto the objects, fires the events passed and takes at most one transition. Samples, events
 * and state callbacks can run code outside that destroys the animator, swaps its controller or
 * changes state, so the counters inits_, enterCount_, valuesVersion_ and planSerial_ show the
 * running code what became stale. Conditions and transition order are worked out ahead in a plan,
 * made again when it no longer fits.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace eng {

// ---------------------------------------------------------------- clips and controllers
size_t AnimTrack::Find(float t, unsigned& near) const {
  // Finds the first key later than t, so a key exactly at t counts as passed: with keys at 0, 1
  // and 2, t = 1 gives 2, and t = 5 gives 3, the key count.
  auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const AnimKey& k) { return v < k.time; });
  size_t h = (size_t)(it - keys.begin());
  near = (unsigned)h;
  return h;
}

AnimTrack& AnimClip::Track(AnimProperty p, std::vector<AnimKey> keys, const std::string& path) {
  // Find searches by halves, so the keys must be in time order.
  std::sort(keys.begin(), keys.end(), [](const AnimKey& a, const AnimKey& b) { return a.time < b.time; });
  tracks.push_back({path, p, "", std::move(keys), false});
  return tracks.back();
}

AnimClip& AnimClip::AddEvent(float time, const std::string& n, std::any arg) {
  AnimEvent e{time, n, std::move(arg)};
  // Goes after events of the same time, so they fire in the order they were added. FireEvents
  // stops at the first event not yet due and needs this sorting.
  auto it = std::upper_bound(events.begin(), events.end(), time, [](float v, const AnimEvent& x) { return v < x.time; });
  events.insert(it, std::move(e));
  return *this;
}

AnimState& AnimLayer::AddState(const std::string& n, std::shared_ptr<AnimClip> clip, float speed) {
  states.push_back({n, std::move(clip), speed});
  if (defaultState.empty()) defaultState = n;
  return states.back();
}
AnimTransition& AnimLayer::AddTransition(const std::string& from, const std::string& to) {
  transitions.push_back({});
  transitions.back().from = from;
  transitions.back().to = to;
  return transitions.back();
}
AnimTransition& AnimLayer::AddAnyStateTransition(const std::string& to) { return AddTransition("", to); }
int AnimLayer::IndexOf(const std::string& s) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == s) return (int)i;
  return -1;
}

void AnimatorController::AddParameter(const std::string& n, AnimParamType t, float def) {
  parameters.push_back({n, t, def});
}
AnimLayer& AnimatorController::AddLayer(const std::string& n) {
  layers.push_back({});
  layers.back().name = n;
  return layers.back();
}

// ---------------------------------------------------------------- parameters
void Animator::Write(const std::string& n, float v) {
  // A new entry counts as a change even at 0. Raising valuesVersion_ makes Tick test all
  // transitions of the state again instead of only the timed ones.
  auto [it, added] = values_.try_emplace(n, v);
  if (!added && it->second == v) return;
  it->second = v;
  ++valuesVersion_;
}
void Animator::SetFloat(const std::string& n, float v) { Write(n, v); }
void Animator::SetInt(const std::string& n, int v) { Write(n, (float)v); }
void Animator::SetBool(const std::string& n, bool v) { Write(n, v ? 1.f : 0.f); }
// Stays set across frames until a taken transition that tests it clears it in Consume, or
// ResetTrigger does.
void Animator::SetTrigger(const std::string& n) { Write(n, 1); }
void Animator::ResetTrigger(const std::string& n) { Write(n, 0); }
float Animator::GetFloat(const std::string& n) const {
  auto it = values_.find(n);
  return it == values_.end() ? 0.f : it->second;
}
int Animator::GetInt(const std::string& n) const { return (int)std::lround(GetFloat(n)); }
bool Animator::GetBool(const std::string& n) const { return GetFloat(n) != 0; }
bool Animator::HasParameter(const std::string& n) const {
  if (!controller) return false;
  for (auto& p : controller->parameters)
    if (p.name == n) return true;
  return false;
}

// ---------------------------------------------------------------- running
void Animator::Init() {
  initFor_ = controller;
  layers_.clear();
  plan_.reset();
  planFor_ = nullptr;
  // Lets a Sample still on the stack notice the reset and stop before it uses cleared layers or
  // bindings.
  ++inits_;
  bound_.clear();
  bounds_.clear();
  if (!controller) return;
  // Values set before the controller was ready are kept; a trigger starts at 0 whatever its
  // declared default.
  for (auto& p : controller->parameters)
    if (!values_.count(p.name)) Write(p.name, p.type == AnimParamType::Trigger ? 0 : p.defaultValue);
  layers_.resize(controller->layers.size());
  for (size_t i = 0; i < controller->layers.size(); ++i) {
    int s = controller->layers[i].IndexOf(controller->layers[i].defaultState);
    if (s >= 0) Enter((int)i, s, 0);
  }
}

bool Animator::Play(const std::string& state, int layer, float normalizedTime) {
  // Holds the animator while the callbacks in Enter run, since one of them may drop the last other
  // reference.
  auto keepSelf = shared();
  EnsureInit();
  if (!controller) return false;
  for (size_t i = 0; i < controller->layers.size(); ++i) {
    // A negative layer searches them all in order and plays the first match only.
    if (layer >= 0 && (int)i != layer) continue;
    int s = controller->layers[i].IndexOf(state);
    if (s < 0) continue;
    const auto& clip = controller->layers[i].states[s].clip;
    Enter((int)i, s, clip ? normalizedTime * clip->length : 0);
    return true;
  }
  return false;
}

const std::string& Animator::CurrentState(int layer) const {
  static const std::string kNone;
  auto* self = const_cast<Animator*>(this);
  self->EnsureInit();
  if (!controller || layer < 0 || layer >= (int)layers_.size() || layers_[layer].state < 0) return kNone;
  return controller->layers[layer].states[layers_[layer].state].name;
}

// Counts loops as well: 3 seconds into a 2-second clip gives 1.5. A state without a clip, or with
// one of no length, reads as finished at 1; a missing layer or state gives 0.
float Animator::NormalizedTime(int layer) const {
  if (layer < 0 || layer >= (int)layers_.size() || layers_[layer].state < 0) return 0;
  const auto& clip = controller->layers[layer].states[layers_[layer].state].clip;
  return clip && clip->length > 0 ? layers_[layer].time / clip->length : 1.f;
}

void Animator::Enter(int layer, int state, float time) {
  Pin();  // callbacks and the sample may run code outside
  auto& run = layers_[layer];
  const auto& L = controller->layers[layer];
  if (run.state >= 0 && onStateExit) onStateExit(layer, L.states[run.state].name);
  // onStateExit may have destroyed the animator or given it another controller; run and L would
  // then be stale.
  if (IsDestroyed() || initFor_ != controller) return;
  run.state = state;
  run.time = time;
  run.fresh = true;
  ++enterCount_;
  if (onStateEnter) onStateEnter(layer, L.states[state].name);
  // If onStateEnter started another state, that nested Enter has already sampled it.
  if (IsDestroyed() || run.state != state) return;
  Sample(layer);
}

Animator::Bound& Animator::BoundAt(const std::string& path) {
  Bound*& slot = bound_[path];
  if (!slot) slot = &bounds_.emplace_back();
  return *slot;
}

Animator::Bound& Animator::Resolve(const std::string& path) { return Resolved(BoundAt(path), path); }

Animator::Bound& Animator::Resolved(Bound& b, const std::string& path) {
  // An object found earlier is reused while it lives; a path that found nothing is searched again
  // on the next call.
  if (b.resolved && b.go) return b;
  b.resolved = true;
  GameObject* g = gameObject();
  if (!path.empty()) {
    Transform* t = g->transform().Find(path);
    g = t ? t->gameObject() : nullptr;
  }
  b.go = g ? Ref<GameObject>(g) : Ref<GameObject>();
  b.obj = g;
  b.liveAt = ~0ull;
  b.sprite = g ? g->GetComponent<SpriteRenderer>() : nullptr;
  b.rectOf = nullptr;
  return b;
}

// Flattens the controller into index lists and direct value pointers, so that testing transitions
// compares no names. The pointers refer into the controller and values_, so the plan must be made
// again when their entries change.
void Animator::MakePlan() {
  planFor_ = controller.get();
  planParams_ = controller->parameters.size();
  planValues_ = values_.size();
  planLayers_ = controller->layers.size();
  ++planSerial_;
  auto plan = std::make_shared<Plan>(controller->layers.size());
  for (size_t li = 0; li < plan->size(); ++li) {
    const AnimLayer& L = controller->layers[li];
    PlanLayer& P = (*plan)[li];
    P.transFrom = From(L.transitions);
    P.transTo = To(L.transitions);
    P.statesFrom = From(L.states);
    P.statesTo = To(L.states);
    P.transitions.resize(L.transitions.size());
    for (size_t ti = 0; ti < L.transitions.size(); ++ti) {
      const AnimTransition& t = L.transitions[ti];
      PlanTransition& pt = P.transitions[ti];
      pt.t = &t;
      // A target name that matches no state gives -1, which Tick skips.
      pt.to = L.IndexOf(t.to);
      pt.condData = t.conditions.data();
      pt.condCount = t.conditions.size();
      for (const auto& c : t.conditions) {
        // A parameter never set reads 0 (setting it adds a value: the plan is made again).
        static const float kUnset = 0;
        auto it = values_.find(c.param);
        // Points at the stored value itself, so later writes are seen without making the plan
        // again.
        pt.conds.push_back({it == values_.end() ? &kUnset : &it->second, c.mode, c.threshold});
        if (it != values_.end())
          for (const auto& prm : controller->parameters)
            if (prm.name == c.param && prm.type == AnimParamType::Trigger) pt.triggers.push_back(&it->second);
      }
    }
    P.states.resize(L.states.size());
    for (size_t si = 0; si < L.states.size(); ++si) {
      const std::string& cur = L.states[si].name;
      auto& tests = P.states[si].tests;
      for (size_t ti = 0; ti < L.transitions.size(); ++ti) {
        const AnimTransition& t = L.transitions[ti];
        // Any-state transitions come first, and the first that holds wins. One leading back to the
        // current state is left out unless it allows that.
        if (t.from.empty() && (t.canTransitionToSelf || t.to != cur)) tests.push_back((int)ti);
      }
      for (size_t ti = 0; ti < L.transitions.size(); ++ti) {
        const AnimTransition& t = L.transitions[ti];
        if (!t.from.empty() && t.from == cur) tests.push_back((int)ti);
      }
      // Only these can start to hold through the passing of time alone; Tick tests just them while
      // the layer is quiet.
      for (int ti : tests)
        if (L.transitions[ti].hasExitTime) P.states[si].timedTests.push_back(ti);
    }
  }
  plan_ = std::move(plan);
}

// Called right before code outside may run. Holding the plan and clip keeps what Sample refers to
// alive even if a callback replaces both; a second call in the same Sample does nothing.
void Animator::CallingOut(Held& held) {
  if (held.plan) return;
  held.plan = plan_;
  held.clip = held.state->clip;
  Pin();
}

// Writes the properties Sample does not handle itself. Returns true when the write may have run
// code outside, which tells Sample to fetch its pointers again.
bool Animator::WriteKeyed(Bound& b, GameObject* g, const AnimTrack& tr, float v, Held& held) {
  auto& tf = g->transform();
  auto* sr = static_cast<SpriteRenderer*>(b.sprite);
  bool outside = false;
  switch (tr.property) {
    // A UI object's layout rewrites its local position: its anchored position is what moves it.
    case AnimProperty::PosX:
    case AnimProperty::PosY: {
      if (b.rectOf != g || b.rectSeen != g->componentsVersion()) {
        b.rect = g->GetComponent<ui::RectTransform>();
        b.rectOf = g;
        b.rectSeen = g->componentsVersion();
      }
      auto* rt = static_cast<ui::RectTransform*>(b.rect);
      if (rt) {
        outside = true;
        CallingOut(held);
      }
      if (rt && !rt->IsDestroyed()) {
        Vec2 p = rt->anchoredPosition();
        (tr.property == AnimProperty::PosX ? p.x : p.y) = v;
        rt->SetAnchoredPosition(p);
      } else if (rt) {  // destroyed this frame, still listed: look again
        b.rectOf = nullptr;
        if (auto* live = g->GetComponent<ui::RectTransform>()) {
          Vec2 p = live->anchoredPosition();
          (tr.property == AnimProperty::PosX ? p.x : p.y) = v;
          live->SetAnchoredPosition(p);
        } else {
          (tr.property == AnimProperty::PosX ? tf.localPosition.x : tf.localPosition.y) = v;
        }
      } else {
        (tr.property == AnimProperty::PosX ? tf.localPosition.x : tf.localPosition.y) = v;
      }
      break;
    }
    case AnimProperty::Rotation: tf.localRotation = v; break;
    case AnimProperty::ScaleX: tf.localScale.x = v; break;
    case AnimProperty::ScaleY: tf.localScale.y = v; break;
    case AnimProperty::ColorR: if (sr) sr->color.r = v; break;
    case AnimProperty::ColorG: if (sr) sr->color.g = v; break;
    case AnimProperty::ColorB: if (sr) sr->color.b = v; break;
    case AnimProperty::ColorA:
      if (sr) sr->color.a = v;
      else if (auto* gr = g->GetComponent<ui::Graphic>()) gr->color.a = v;
      break;
    case AnimProperty::Active:
      // The clip cannot switch the animator's own object. Keyed values from 0.5 up mean on, and
      // SetActive is called only for a real change, since it may run code outside.
      if (g != gameObject() && g->activeSelf() != (v >= 0.5f)) {
        CallingOut(held);
        g->SetActive(v >= 0.5f);
        outside = true;
      }
      break;
    case AnimProperty::Material: if (sr) sr->SetMaterialFloat(tr.materialProperty, v); break;
  }
  return outside;
}

// Ties a plan state to its clip: one Bound per track, in track order, so that index i means the
// same in both lists. The recorded list bounds let Sample see later that the tracks moved or grew.
void Animator::Bind(PlanState& ps, const std::shared_ptr<AnimClip>& clip) {
  ps.clip = clip;
  ps.tracksFrom = From(clip->tracks);
  ps.tracksTo = To(clip->tracks);
  ps.spritesFrom = From(clip->spriteTracks);
  ps.spritesTo = To(clip->spriteTracks);
  ps.binds.clear();
  ps.spriteBinds.clear();
  ps.near.assign(clip->tracks.size(), 0);
  for (const auto& tr : clip->tracks) ps.binds.push_back(&BoundAt(tr.path));
  for (const auto& st : clip->spriteTracks) ps.spriteBinds.push_back(&BoundAt(st.path));
}

// Poses the objects at the layer's current time. Returns true if code outside may have run, after
// which the caller must check its plan again.
bool Animator::Sample(int layer) {
  EnsurePlan();
  const auto& run = layers_[layer];
  const std::shared_ptr<AnimClip>& state = controller->layers[layer].states[run.state].clip;
  // Read through this pointer only: the state's own may go with a state list that moves while
  // code outside runs. The clip itself stays, held by the plan (and by `held` once code outside
  // runs).
  const AnimClip* clip = state.get();
  if (!clip) return false;
  bool outside = false;
  // The tracks' objects, looked up by path once per state and clip (and again when its lists
  // change). The plan is held once code outside is about to run (a callback may make a new one
  // meanwhile).
  long inits = inits_;
  PlanState& ps = (*plan_)[layer].states[run.state];
  if (ps.clip.get() != clip || ps.tracksFrom != From(clip->tracks) || ps.tracksTo != To(clip->tracks) ||
      ps.spritesFrom != From(clip->spriteTracks) || ps.spritesTo != To(clip->spriteTracks))
    Bind(ps, state);
  Held held{&ps, nullptr, nullptr};
  float L = clip->length;
  // A looping 2-second clip at 5 seconds samples 1; without looping it stays at 2. A length of 0
  // samples 0, which also keeps fmod from a zero divisor.
  float t = L <= 0 ? 0 : clip->loop ? std::fmod(run.time, L) : std::min(run.time, L);
  const AnimTrack* tracks = clip->tracks.data();
  Bound* const* binds = ps.binds.data();
  unsigned* near = ps.near.data();
  size_t count = ps.binds.size();  // one per track, as just checked
  for (size_t i = 0; i < count; ++i) {
    if (outside) {  // code outside ran: the clip or the binds may have been made anew
      if (inits != inits_) return true;  // a callback gave this animator another controller
      tracks = clip->tracks.data();
      binds = ps.binds.data();
      near = ps.near.data();
      count = std::min(clip->tracks.size(), ps.binds.size());
      if (i >= count) break;
    }
    const AnimTrack& tr = tracks[i];
    Bound& b = *binds[i];
    GameObject* g = Live(b, tr.path);
    if (!g) continue;
    float v = tr.Sample(t, near[i]);
    // The writes a rig makes every frame stay here; the rest (UI rectangles, colours, switches,
    // materials) goes through WriteKeyed.
    auto& tf = g->transform();
    // Position is written here only once the object is known to have no RectTransform; until
    // WriteKeyed has looked, it goes there.
    AnimProperty p = tr.property;
    if (p == AnimProperty::Rotation) {
      tf.localRotation = v;
    } else if ((p == AnimProperty::PosX || p == AnimProperty::PosY) && b.rectOf == g && !b.rect &&
               b.rectSeen == g->componentsVersion()) {
      (p == AnimProperty::PosX ? tf.localPosition.x : tf.localPosition.y) = v;
    } else if (p == AnimProperty::ScaleX) {
      tf.localScale.x = v;
    } else if (p == AnimProperty::ScaleY) {
      tf.localScale.y = v;
    } else if (WriteKeyed(b, g, tr, v, held)) {
      outside = true;
    }
  }
  if (inits != inits_) return true;
  // Code outside may have added sprite tracks meanwhile: only those with binds are sampled.
  size_t sprites = ps.spriteBinds.empty() ? 0 : std::min(clip->spriteTracks.size(), ps.spriteBinds.size());
  for (size_t i = 0; i < sprites; ++i) {
    const auto& st = clip->spriteTracks[i];
    Bound& b = *ps.spriteBinds[i];
    GameObject* g = Live(b, st.path);
    auto* sr = static_cast<SpriteRenderer*>(b.sprite);
    if (!g || !sr || st.keys.empty()) continue;
    // Takes the last key whose time has come: with keys at 0, 0.1 and 0.2, t = 0.15 picks the
    // second. Before the first key, the first sprite is shown.
    const std::shared_ptr<Sprite>* pick = &st.keys.front().second;
    for (const auto& k : st.keys)
      if (k.first <= t + 1e-6f) pick = &k.second;
    sr->sprite = *pick;
  }
  return outside;
}

// Sends the events after from and up to to, so that an event on the border of two frames fires in
// one of them only; includeFrom adds the start itself for a state just entered. Returns true if
// anything was sent.
bool Animator::FireEvents(const AnimClip& clip, float from, float to, bool includeFrom) {
  if (clip.events.empty()) return false;
  float L = clip.length;
  long serial = enterCount_;
  bool fired = false;
  Ref<GameObject> self;  // taken at the first event: nothing outside has run before it
  auto fire = [&](const AnimEvent& e) {
    if (!fired) {
      Pin();
      self = Ref<GameObject>(gameObject());
    }
    fired = true;
    if (self) self->SendMessage(e.name, e.arg);
    // False ends the sending: a handler destroyed the object or switched state, and the remaining
    // events belong to a state no longer running.
    return self && !IsDestroyed() && serial == enterCount_;
  };
  if (!clip.loop || L <= 0) {
    for (const auto& e : clip.events) {
      // The list is sorted, so nothing after this is due. Events past the end of the clip do not
      // fire.
      if (e.time > to + 1e-6f || (L > 0 && e.time > L + 1e-6f)) break;
      if (e.time > from + 1e-6f || (includeFrom && e.time >= from - 1e-6f))
        if (!fire(e)) return true;
    }
    return fired;
  }
  // Start of the loop pass that contains from. With L = 2, from = 3.5 and to = 4.5 the passes
  // start at 2 and 4, and an event at 0.5 fires once, at 4.5.
  double base = std::floor(from / L) * L;
  // Bounds the work when a long frame covers many passes of a very short clip; events beyond 64
  // passes are not sent.
  for (int pass = 0; pass < 64 && base <= to + 1e-6; ++pass, base += L)
    for (const auto& e : clip.events) {
      double t = base + e.time;
      if (t > to + 1e-6) break;
      if (t > from + 1e-6 || (includeFrom && t >= from - 1e-6))
        if (!fire(e)) return true;
    }
  return fired;
}

// Exit time and conditions must all hold; a transition with neither holds at once.
inline bool Animator::Holds(const PlanTransition& p, const LayerRun& run, const AnimLayer& layer) {
  const AnimTransition& t = *p.t;
  if (t.hasExitTime) {
    const auto& clip = layer.states[run.state].clip;
    // Not wrapped for loops, so an exit time of 0.75 stays reached after the first pass. Without a
    // clip n is 1.
    float n = clip && clip->length > 0 ? run.time / clip->length : 1.f;
    if (n + 1e-5f < t.exitTime) return false;
  }
  for (const auto& c : p.conds) {
    float v = *c.value;
    bool ok = false;
    switch (c.mode) {
      case AnimCondition::If: ok = v != 0; break;
      case AnimCondition::IfNot: ok = v == 0; break;
      case AnimCondition::Greater: ok = v > c.threshold; break;
      case AnimCondition::Less: ok = v < c.threshold; break;
      case AnimCondition::Equals: ok = std::fabs(v - c.threshold) < 1e-6f; break;
      case AnimCondition::NotEqual: ok = std::fabs(v - c.threshold) >= 1e-6f; break;
    }
    if (!ok) return false;
  }
  return true;
}

// Clears only the triggers this transition tests. The version goes up so that layers marked quiet
// test again.
void Animator::Consume(const PlanTransition& p) {
  for (float* slot : p.triggers)
    if (*slot != 0) {
      *slot = 0;
      ++valuesVersion_;
    }
}

void Animator::Update() { Tick((useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime())); }

void Animator::StartRecording() {
  recording_ = recordedOnce_ = true;
  recordedLength_ = 0;
  playingBack_ = false;
}
void Animator::StopRecording() { recording_ = false; }
void Animator::StartPlayback() {
  if (!recordedOnce_ || recording_) return;
  playingBack_ = true;
  playback_ = 0;
}
void Animator::StopPlayback() { playingBack_ = false; }

void Animator::Tick(float dt) {
  Pins pins;
  struct Scope {
    Animator* a;
    Pins* outer;
    ~Scope() { a->pins_ = outer; }  // pins (if taken) are let go of after this
  } scope{this, pins_};
  pins_ = &pins;
  if (recording_) recordedLength_ += dt * speed;
  if (playingBack_) playback_ = std::min(recordedLength_, playback_ + dt * speed);
  EnsureInit();
  if (!controller) return;
  const AnimatorController* ctrl = controller.get();
  for (size_t li = 0; li < layers_.size(); ++li) {
    auto& run = layers_[li];
    const AnimLayer& layer = ctrl->layers[li];
    if (run.state < 0) continue;
    const AnimState& st = layer.states[run.state];
    float from = run.time;
    run.time += dt * speed * st.speed;
    // Taken and cleared before sampling, because a handler that enters a state sets it again for
    // the next Tick.
    bool fresh = run.fresh;
    run.fresh = false;
    bool outside = Sample((int)li);  // the plan is checked there
    long serial = enterCount_;
    if (st.clip) outside |= FireEvents(*st.clip, from, run.time, fresh);
    if (IsDestroyed() || controller.get() != ctrl) return;
    if (serial != enterCount_) continue;  // an event handler switched state
    const PlanTransition* go = nullptr;
    for (bool check = outside;; check = true) {
      if (check) EnsurePlan();
      bool again = false;
      // Testing calls nothing outside: the plan stays while it runs.
      PlanLayer& pl = (*plan_)[li];
      const PlanState& ps = pl.states[run.state];
      // Nothing a condition reads has changed since the last fruitless test, so only transitions
      // with an exit time can have become ready.
      bool quiet = run.quietPlan == planSerial_ && run.quietValues == valuesVersion_ && run.quietEnter == enterCount_;
      for (int ti : quiet ? ps.timedTests : ps.tests) {
        PlanTransition& pt = pl.transitions[ti];
        if (pt.condData != pt.t->conditions.data() || pt.condCount != pt.t->conditions.size()) {
          planFor_ = nullptr;  // conditions added since the plan was made: make it again
          again = true;
          break;
        }
        if (Holds(pt, run, layer)) {
          go = &pt;
          break;
        }
      }
      if (!again) break;
    }
    if (!go) {
      run.quietPlan = planSerial_;
      run.quietValues = valuesVersion_;
      run.quietEnter = enterCount_;
      continue;
    }
    int to = go->to;
    if (to < 0) continue;
    // Triggers are cleared before Enter, whose callbacks may replace the plan that go points into;
    // the target index was copied for the same reason.
    Consume(*go);
    Enter((int)li, to, 0);
    if (IsDestroyed() || controller.get() != ctrl) return;
  }
}

}  // namespace eng
