// The generic actions every graph may use:
//   Wait        time (float s), realTime (bool), finishEvent (event, default FINISHED)
//               sends finishEvent once `time` seconds of game (or real) time have passed since entry.
//   SendEvent   event (event), target (object, optional: every machine on it, else this machine),
//               fsmName (string, optional: only the target's machine of that name)
//   SetActive   object (object, default self), active (bool)
//   CallMethod  method (string): a method registered with FsmMethods
//   Log         text (string), level ("info", "warning", "error")
// Each finishes when its work is done.
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/fsm/Fsm.h"

namespace eng {
namespace {

class WaitAction : public FsmAction {
 public:
  float start_ = 0;
  bool real_ = false;
  // The "time" parameter, found once: it is read every frame (a bound variable may change meanwhile).
  const FsmParam* time_ = nullptr;
  bool timeLooked_ = false;
  float Now() const { return real_ ? Time::unscaledTime() : Time::time(); }
  void OnEnter() override {
    real_ = Bool("realTime");
    start_ = Now();
    Check();
  }
  void OnUpdate() override { Check(); }
  void Check() {
    if (!timeLooked_) {
      timeLooked_ = true;
      time_ = FindParam("time");
    }
    if (Now() - start_ + 1e-6f < (time_ ? Float(*time_) : 0.f)) return;
    Finish();
    std::string ev = EventName("finishEvent");
    SendEvent(ev.empty() ? "FINISHED" : ev);
  }
};

class SendEventAction : public FsmAction {
 public:
  void OnEnter() override {
    std::string ev = EventName("event");
    Finish();
    if (ev.empty()) return;
    if (!HasParam("target")) {
      SendEvent(ev);
      return;
    }
    GameObject* t = Object("target");
    if (!t) {
      Log::Warn("SendEvent: no target object for event " + ev);
      return;
    }
    std::string only = String("fsmName");
    for (auto* f : t->GetComponents<Fsm>())
      if (only.empty() || f->fsmName == only) f->SendEvent(ev);
  }
};

class SetActiveAction : public FsmAction {
 public:
  void OnEnter() override {
    GameObject* g = HasParam("object") ? Object("object") : owner();
    if (g) g->SetActive(Bool("active", true));
    else Log::Warn("SetActive: no object in state " + stateName());
    Finish();
  }
};

class CallMethodAction : public FsmAction {
 public:
  void OnEnter() override {
    std::string m = String("method");
    Finish();
    if (!FsmMethods::Call(m, *this)) Log::Warn("CallMethod: no method named '" + m + "'");
  }
};

class LogAction : public FsmAction {
 public:
  void OnEnter() override {
    std::string lvl = String("level", "info");
    std::string text = String("text");
    if (lvl == "error") Log::Error(text);
    else if (lvl == "warning") Log::Warn(text);
    else Log::Info(text);
    Finish();
  }
};

template <class T>
void Add(const char* type) {
  FsmActions::Register(type, [] { return std::make_unique<T>(); });
}
}  // namespace

void RegisterBasicFsmActions() {
  Add<WaitAction>("Wait");
  Add<SendEventAction>("SendEvent");
  Add<SetActiveAction>("SetActive");
  Add<CallMethodAction>("CallMethod");
  Add<LogAction>("Log");
}
}  // namespace eng
