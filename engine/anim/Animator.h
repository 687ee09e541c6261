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
#include <functional>
#include <map>
#include <unordered_map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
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
  float Sample(float t) const;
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
  std::string CurrentStateName(int layer = 0) const;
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
  };
  struct Bound {
    Ref<GameObject> go;
    Component* sprite = nullptr;  // SpriteRenderer
    bool resolved = false;
  };
  void EnsureInit();
  void Enter(int layer, int state, float time);
  void Sample(int layer);
  void FireEvents(const AnimClip& clip, float from, float to, bool includeFrom);
  bool Holds(const AnimTransition& t, const LayerRun& run, const AnimLayer& layer) const;
  void Consume(const AnimTransition& t);
  Bound& Resolve(const std::string& path);
  std::vector<LayerRun> layers_;
  // Looked up by name every frame for every condition and track: hashed, not ordered.
  std::unordered_map<std::string, float> values_;
  std::unordered_map<std::string, Bound> bound_;
  std::shared_ptr<AnimatorController> initFor_;
  long enterCount_ = 0;
  bool recording_ = false, recordedOnce_ = false, playingBack_ = false;
  float recordedLength_ = 0, playback_ = 0;
};

}  // namespace eng
