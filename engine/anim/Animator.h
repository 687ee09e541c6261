// Animator: parameters (float, int, bool, trigger), layers of states playing clips, transitions on
// parameter conditions (with an optional exit time), any-state transitions, and named animation
// events sent to the object's components (GameObject::SendMessage, e.g. "Hit", "Hold", "Finished").
//
// A clip keys properties of the object or of its children by path: position x/y, rotation, scale
// x/y, sprite colour channels, active flag, a sprite material value, and the sprite shown.
// Controllers are built in code and shared by every animator that uses them:
//
//   auto c = std::make_shared<AnimatorController>();
//   c->AddParameter("attack", AnimParamType::Trigger);
//   auto& base = c->AddLayer("Base");
//   base.AddState("Idle", idle);
//   base.AddState("Attack", attack);
//   base.AddTransition("Idle", "Attack").When("attack", AnimCondition::If);
//   base.AddTransition("Attack", "Idle").ExitTime(1);
//
// Each frame, per layer: the state's time advances by dt x animator speed x state speed, the clip
// is sampled, the events passed over fire in time order, then the transitions are tested (any-state
// ones first, then the current state's, in the order added); the first that holds switches state:
// exit callback, enter callback, new state at time 0. Triggers are used up by the transition that
// tests them.
#pragma once
#include <any>
#include <deque>
#include <functional>
#include <map>
#include <unordered_map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Teardowns.h"
#include "engine/render/Texture.h"

namespace eng {

enum class AnimParamType { Float, Int, Bool, Trigger };

enum class AnimProperty { PosX, PosY, Rotation, ScaleX, ScaleY, ColorR, ColorG, ColorB, ColorA, Active, Material };

struct AnimKey {
  float time = 0, value = 0;
};

struct AnimTrack {
  std::string path;  // child path relative to the animated object; "" = itself
  AnimProperty property = AnimProperty::PosX;
  std::string materialProperty;  // for Material
  std::vector<AnimKey> keys;     // in time order; values between keys are interpolated linearly
  bool stepped = false;          // hold each key's value until the next one
  float Sample(float t) const {
    unsigned none = 0;
    return Sample(t, none);
  }
  // The same with a caller's memo of the key pair last used (any value is fine: a wrong one is
  // only a miss), for a caller that samples the track at times close to each other.
  float Sample(float t, unsigned& near) const {
    // The ends in line (where a one-key track always is), between two keys by halving.
    size_t n = keys.size();
    if (n == 0) return 0;
    const AnimKey* k = keys.data();
    if (t <= k[0].time) return k[0].value;
    if (t >= k[n - 1].time) return k[n - 1].value;
    // The remembered pair when t still falls in it (the pair the search would find), else the search.
    size_t h = near;
    if (h == 0 || h >= n || !(k[h - 1].time <= t && t < k[h].time)) h = Find(t, near);
    return Mix(k[h - 1], k[h], t);
  }

 private:
  size_t Find(float t, unsigned& near) const;  // the first key after t (inside the keys), remembered
  float Mix(const AnimKey& a, const AnimKey& b, float t) const {
    if (stepped || b.time <= a.time) return a.value;
    return a.value + (b.value - a.value) * (t - a.time) / (b.time - a.time);
  }
};

struct AnimSpriteTrack {
  std::string path;
  std::vector<std::pair<float, std::shared_ptr<Sprite>>> keys;
};

struct AnimEvent {
  float time = 0;
  std::string name;
  std::any arg;
};

struct AnimClip {
  std::string name;
  float length = 1;
  bool loop = true;
  std::vector<AnimTrack> tracks;
  std::vector<AnimSpriteTrack> spriteTracks;
  std::vector<AnimEvent> events;  // kept in time order by AddEvent
  AnimTrack& Track(AnimProperty p, std::vector<AnimKey> keys, const std::string& path = "");
  AnimClip& AddEvent(float time, const std::string& name, std::any arg = {});
};

struct AnimCondition {
  enum Mode { If, IfNot, Greater, Less, Equals, NotEqual };
  std::string param;
  Mode mode = If;
  float threshold = 0;
};

struct AnimTransition {
  std::string from;  // empty for any state
  std::string to;
  std::vector<AnimCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1;  // normalised time of the source state
  bool canTransitionToSelf = false;
  AnimTransition& When(const std::string& param, AnimCondition::Mode mode, float threshold = 0) {
    conditions.push_back({param, mode, threshold});
    return *this;
  }
  AnimTransition& ExitTime(float normalised) {
    hasExitTime = true;
    exitTime = normalised;
    return *this;
  }
};

struct AnimState {
  std::string name;
  std::shared_ptr<AnimClip> clip;
  float speed = 1;
};

struct AnimLayer {
  std::string name;
  std::vector<AnimState> states;
  std::vector<AnimTransition> transitions;
  std::string defaultState;  // first added when empty
  AnimState& AddState(const std::string& name, std::shared_ptr<AnimClip> clip, float speed = 1);
  AnimTransition& AddTransition(const std::string& from, const std::string& to);
  AnimTransition& AddAnyStateTransition(const std::string& to);
  int IndexOf(const std::string& state) const;
};

class AnimatorController {
 public:
  struct Param {
    std::string name;
    AnimParamType type;
    float defaultValue = 0;
  };
  std::vector<Param> parameters;
  std::vector<AnimLayer> layers;
  void AddParameter(const std::string& name, AnimParamType type, float defaultValue = 0);
  AnimLayer& AddLayer(const std::string& name);
};

class Animator : public Component {
 public:
  std::shared_ptr<AnimatorController> controller;
  float speed = 1;
  bool useUnscaledTime = false;
  // Called with (layer, state name).
  std::function<void(int, const std::string&)> onStateEnter, onStateExit;

  void SetFloat(const std::string& name, float v);
  void SetInt(const std::string& name, int v);
  void SetBool(const std::string& name, bool v);
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  float GetFloat(const std::string& name) const;
  int GetInt(const std::string& name) const;
  bool GetBool(const std::string& name) const;
  bool HasParameter(const std::string& name) const;

  // Switches to a state at once (layer -1: the first layer that has it). False when unknown.
  bool Play(const std::string& state, int layer = -1, float normalizedTime = 0);
  std::string CurrentStateName(int layer = 0) const { return CurrentState(layer); }
  // The same name without a copy (empty when none).
  const std::string& CurrentState(int layer = 0) const;
  // A parameter's value cell for a caller that reads it many times a frame: found once, it stays
  // put for the animator's life. Null while the animator has no value of that name.
  const float* ValueCell(const std::string& name) const {
    auto it = values_.find(name);
    return it == values_.end() ? nullptr : &it->second;
  }
  bool IsInState(const std::string& state, int layer = 0) const { return CurrentStateName(layer) == state; }
  float NormalizedTime(int layer = 0) const;
  int layerCount() const { return controller ? (int)controller->layers.size() : 0; }

  void Update() override;
  // One step of dt seconds (Update calls it with the frame delta).
  void Tick(float dt);

  // The recorder: StartRecording/StopRecording mark a span of this animator's own time (seconds
  // at its speed, from 0); StartPlayback then moves playbackTime through that span. Both times are
  // -1 until there is something: recorderStopTime before a recording ends, playbackTime outside a
  // playback.
  void StartRecording();
  void StopRecording();
  void StartPlayback();
  void StopPlayback();
  float recorderStartTime() const { return recordedOnce_ ? 0.f : -1.f; }
  float recorderStopTime() const { return recordedOnce_ && !recording_ ? recordedLength_ : -1.f; }
  float playbackTime() const { return playingBack_ ? playback_ : -1.f; }

 private:
  struct LayerRun {
    int state = -1;
    float time = 0;
    bool fresh = true;  // entered this frame: events at time 0 still due
    // When the state's transitions last all failed: the plan, the parameter values' version and
    // the enter count then. While all three are the same, only the transitions with an exit time
    // can hold (the others read nothing that changed).
    long quietPlan = -1;
    unsigned long long quietValues = 0;
    long quietEnter = -1;
  };
  // What a sample reads every frame comes first, in 40 bytes: the binds of a state lie side by
  // side, and a sample after a frame's drawing pays for every line of them it reads.
  struct Bound {
    GameObject* obj = nullptr;  // go's object as it was found
    // ObjectTeardowns() when go last answered alive: while the count is the same, obj still is.
    unsigned long long liveAt = ~0ull;
    // The object's RectTransform (null: none), as of its components' version `rectSeen`.
    Component* rect = nullptr;
    unsigned long long rectSeen = ~0ull;
    const GameObject* rectOf = nullptr;
    Component* sprite = nullptr;  // SpriteRenderer
    Ref<GameObject> go;
    bool resolved = false;
  };
  // The controller's graph by index, built on first use and again whenever its shape changes (the
  // controller replaced, or states, transitions, conditions or parameters added): transition
  // targets as state indices, conditions reading parameter slots, and per state the transitions to
  // test in order. Names are read when it is built: rename states or parameters before animators
  // run, or set the controller anew. Conditions may be added later (that is seen); a condition
  // edited or taken away, or an exit time given to a transition that had none, may not be.
  struct PlanCond {
    const float* value;
    AnimCondition::Mode mode;
    float threshold;
  };
  struct PlanTransition {
    const AnimTransition* t = nullptr;
    int to = -1;
    const AnimCondition* condData = nullptr;
    size_t condCount = 0;
    std::vector<PlanCond> conds;
    std::vector<float*> triggers;  // used up when taken
  };
  struct PlanState {
    std::vector<int> tests;  // transitions to test from this state: any-state ones, then its own
    std::vector<int> timedTests;  // those of `tests` with an exit time, in the same order
    std::shared_ptr<AnimClip> clip;  // the clip the binds were made for
    // Its track lists as they were then (where they start and end: a list that grows, shrinks or
    // moves is seen).
    const AnimTrack *tracksFrom = nullptr, *tracksTo = nullptr;
    const AnimSpriteTrack *spritesFrom = nullptr, *spritesTo = nullptr;
    std::vector<Bound*> binds, spriteBinds;
    std::vector<unsigned> near;  // per track: the key pair its last sample fell in
  };
  struct PlanLayer {
    // The layer's lists as they were when the plan was made (where they start and end).
    const AnimTransition *transFrom = nullptr, *transTo = nullptr;
    const AnimState *statesFrom = nullptr, *statesTo = nullptr;
    std::vector<PlanTransition> transitions;
    std::vector<PlanState> states;
  };
  template <class T>
  static const T* From(const std::vector<T>& v) {
    return v.data();
  }
  template <class T>
  static const T* To(const std::vector<T>& v) {
    return v.data() + v.size();
  }
  void EnsureInit() {
    if (initFor_ != controller) Init();
  }
  void Init();  // a controller not seen yet: state and binds made anew
  void Enter(int layer, int state, float time);
  // Both say whether code outside the animator may have run (an object switched on or off, a UI
  // rectangle moved, an event sent), which may have changed the controller.
  bool Sample(int layer);
  bool FireEvents(const AnimClip& clip, float from, float to, bool includeFrom);
  // What a sample holds once code outside is about to run: the plan and the clip of its state.
  struct Held {
    PlanState* state;
    std::shared_ptr<std::vector<PlanLayer>> plan;
    std::shared_ptr<AnimClip> clip;
  };
  // The state's binds made for its clip as it is now.
  [[gnu::noinline]] void Bind(PlanState& ps, const std::shared_ptr<AnimClip>& clip);
  // One sampled value into its object, for the properties Sample does not write itself; true when
  // code outside may have run. Before any such call the plan and the clip are held in `held`.
  [[gnu::noinline]] bool WriteKeyed(Bound& b, GameObject* g, const AnimTrack& tr, float v, Held& held);
  void CallingOut(Held& held);
  Bound& Resolve(const std::string& path);
  Bound& Resolved(Bound& b, const std::string& path);
  // The bound object if it is still there, else looks it up again (null: none).
  GameObject* Live(Bound& b, const std::string& path) {
    const unsigned long long now = ObjectTeardowns();
    if (b.liveAt == now) return b.obj;
    GameObject* g = b.go.get();
    if (!g) g = Resolved(b, path).go.get();
    if (g) b.liveAt = now;
    return g;
  }
  // Every parameter write goes here: a value that changes moves valuesVersion_.
  void Write(const std::string& name, float v);
  bool PlanStale() const {
    if (!plan_ || planFor_ != controller.get() || planParams_ != controller->parameters.size() ||
        planValues_ != values_.size() || planLayers_ != controller->layers.size())
      return true;
    const PlanLayer* P = plan_->data();
    for (const AnimLayer& L : controller->layers) {
      if (P->transFrom != From(L.transitions) || P->transTo != To(L.transitions) ||
          P->statesFrom != From(L.states) || P->statesTo != To(L.states))
        return true;
      ++P;
    }
    return false;
  }
  void EnsurePlan() {
    if (PlanStale()) MakePlan();
  }
  void MakePlan();
  [[gnu::always_inline]] bool Holds(const PlanTransition& p, const LayerRun& run, const AnimLayer& layer);
  void Consume(const PlanTransition& p);
  using Plan = std::vector<PlanLayer>;
  // What a tick keeps alive once code outside may run (an event handler may destroy this animator
  // or give it another controller): taken at the first call out, not every frame.
  struct Pins {
    std::shared_ptr<Component> self;
    std::shared_ptr<AnimatorController> ctrl;
  };
  Pins* pins_ = nullptr;  // the running tick's
  void Pin() {
    if (pins_ && !pins_->self) {
      pins_->self = shared();
      pins_->ctrl = controller;
    }
  }
  std::shared_ptr<Plan> plan_;  // held by its users: a callback may make a new one meanwhile
  long inits_ = 0;              // counts EnsureInit's resets (bound_ cleared)
  long planSerial_ = 0;         // counts the plans made
  unsigned long long valuesVersion_ = 0;  // moves whenever a parameter value changes
  const AnimatorController* planFor_ = nullptr;
  size_t planParams_ = 0, planValues_ = 0, planLayers_ = 0;
  std::vector<LayerRun> layers_;
  // Parameter values by name. Never erased: the plan keeps pointers to them (unordered_map nodes
  // stay put).
  std::unordered_map<std::string, float> values_;
  // The objects the tracks key, by path: kept side by side (a deque's elements stay put), as a
  // sample reads them one after the other.
  std::deque<Bound> bounds_;
  std::unordered_map<std::string, Bound*> bound_;
  Bound& BoundAt(const std::string& path);
  std::shared_ptr<AnimatorController> initFor_;
  long enterCount_ = 0;
  bool recording_ = false, recordedOnce_ = false, playingBack_ = false;
  float recordedLength_ = 0, playback_ = 0;
};

}  // namespace eng
