/*
 * Builds the window that teaches the counter relations, and its animation, in code. The animator
 * has two layers: a lesson clip on layer 0 fires named events, and the hooks they reach start one
 * duel clip after another on layer 1. An event travels from the animator's object through the
 * relay to the window's OnMessage, which picks the hook by name. Clip names, object names and
 * event names therefore have to agree with each other. The last event stops the animator and
 * brings up the close button.
 */
#include "story/GuideUI.h"

#include "engine/anim/Animator.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/ui/UiBuild.h"
#include "foundation/GameConfig.h"

namespace GameScripts::UI {
using namespace eng::ui;

// The old listeners go first, so a second OnInit does not make one press replay twice. The
// listener holds a Ref and not `this`, so a press that outlives the window does nothing.
void GuideUI::OnInit(const UIArgs& args) {
  UIWindow::OnInit(args);
  if (auto* b = btnAgain.get()) {
    b->onClick.RemoveAllListeners();
    eng::Ref<GuideUI> self(this);
    b->onClick.AddListener([self] {
      if (auto* me = self.get()) me->Play();
    });
  }
}

void GuideUI::OnEnter(const UIArgs& args) {
  UIWindow::OnEnter(args);
  // The lesson must be watched to its end before the window can be closed.
  if (auto* b = btnClose.get()) b->gameObject()->SetActive(false);
}

// Enables the animator first because it is built disabled and GuideAniCompleted disables it again.
// aniName has to be a state of layer 0, "LongBeatShort" or "ForceBeatCharm". The close button is
// not touched here, so once shown it stays during a replay.
void GuideUI::Play() {
  if (auto* a = animator.get()) {
    a->setEnabled(true);
    a->Play(aniName, 0);
  }
}

void GuideUI::Play(const std::string& clip) {
  aniName = clip;
  Play();
}

// Reached through the lesson's last event at 9.2 s, shortly before the clip itself ends at 9.5 s.
void GuideUI::GuideAniCompleted() {
  if (auto* a = animator.get()) a->setEnabled(false);
  if (auto* b = btnClose.get()) b->gameObject()->SetActive(true);
  eng::Log::Info("GuideUI: lesson " + aniName + " shown, the window may close");
}

// Plays on layer 1, so the lesson on layer 0 keeps running and can fire its next event. A null
// title leaves the text as it stands.
void GuideUI::Sub(const std::string& clip, const char* title) {
  if (title)
    if (auto* t = textTitle.get()) t->text = title;
  if (auto* a = animator.get()) a->Play(clip, 1);
}

void GuideUI::StartLongBeatShort() { Sub("GuideUI_LongBeatShort", "克制关系说明：\n双手兵器克单手兵器"); }
void GuideUI::StartShortBeatFar() { Sub("GuideUI_ShortBeatFar", "克制关系说明：\n单手兵器克远程"); }
void GuideUI::StartFarBeatLong() { Sub("GuideUI_FarBeatLong", "克制关系说明：\n远程克双手兵器"); }
void GuideUI::StartForceBeatIntelligence() { Sub("GuideUI_ForceBeatIntelligence", nullptr); }
void GuideUI::StartIntelligenceBeatCharm() { Sub("GuideUI_IntelligenceBeatCharm", nullptr); }
void GuideUI::StartCharmBeatForce() { Sub("GuideUI_CharmBeatForce", nullptr); }

// Returns true when the name was handled, false for an unknown one. "Play" with a std::string
// argument selects that lesson; with no argument it replays aniName.
bool GuideUI::OnMessage(const std::string& name, const std::any& arg) {
  if (name == "Play") {
    // The pointer form of any_cast gives null for an empty value or another type instead of
    // throwing. A const char* also counts as another type, so such an argument ends in the plain
    // replay.
    auto* clip = std::any_cast<std::string>(&arg);
    if (clip) Play(*clip);
    else Play();
  } else if (name == "StartLongBeatShort") StartLongBeatShort();
  else if (name == "StartShortBeatFar") StartShortBeatFar();
  else if (name == "StartFarBeatLong") StartFarBeatLong();
  else if (name == "StartForceBeatIntelligence") StartForceBeatIntelligence();
  else if (name == "StartIntelligenceBeatCharm") StartIntelligenceBeatCharm();
  else if (name == "StartCharmBeatForce") StartCharmBeatForce();
  else if (name == "GuideAniCompleted") GuideAniCompleted();
  else return false;
  return true;
}

namespace {
// The stage's animator sends the clips' events to its own object: this passes them to the window.
class GuideEventRelay : public eng::Component {
 public:
  // When the window is gone the reference reads null and the event is reported as not handled.
  eng::Ref<GuideUI> ui;
  bool OnMessage(const std::string& name, const std::any& arg) override {
    auto* u = ui.get();
    return u && u->OnMessage(name, arg);
  }
};

constexpr float kBeat = 3.0f;  // one relation: the charge, the blow, the fall

// `clip` serves three times: as the state name on the Duel layer, as the name of the stage object
// and as the start of the track paths. Renaming it in one place breaks the link.
struct Pair {
  const char* clip;
  const char* winner;
  const char* loser;
};
// The clip names must equal those the Start hooks pass to Sub.
const Pair kPairs[] = {
    {"GuideUI_LongBeatShort", "long", "short"},           {"GuideUI_ShortBeatFar", "short", "far"},
    {"GuideUI_FarBeatLong", "far", "long"},               {"GuideUI_ForceBeatIntelligence", "force", "intelligence"},
    {"GuideUI_IntelligenceBeatCharm", "intelligence", "charm"}, {"GuideUI_CharmBeatForce", "charm", "force"},
};

// Shown from `on` until `off` (stepped), hidden before and after.
void Span(eng::AnimClip& c, const std::string& path, float on, float off) {
  // Example: on 1.2 and off 1.7 give hidden from 0, shown from 1.2, hidden from 1.7. With on 0 the
  // first key is already 1, so nothing flickers at the start. An off of 9 lies beyond the 3 s
  // clip, so the object stays shown to the end.
  auto& t = c.Track(eng::AnimProperty::Active, {{0, on <= 0 ? 1.f : 0.f}, {on, 1}, {off, 0}}, path);
  t.stepped = true;
}

// A sub-clip: its pair's stage shown (the others hidden); the winner charges, strikes, the loser
// falls.
std::shared_ptr<eng::AnimClip> Duel(const Pair& p) {
  auto c = std::make_shared<eng::AnimClip>();
  c->name = p.clip;
  c->length = kBeat;
  c->loop = false;
  // Each duel clip writes the visibility of all the stages, so starting the next one also hides
  // the last. The test compares addresses: `p` must refer into kPairs, as a copy would match no
  // entry and hide them all.
  for (auto& other : kPairs) {
    auto& t = c->Track(eng::AnimProperty::Active, {{0, &other == &p ? 1.f : 0.f}}, std::string(other.clip));
    t.stepped = true;
  }
  std::string g = std::string(p.clip) + "/";
  // The winner jumps from its far to its near pose at 1.2 s, together with the burst. The loser
  // falls at 1.5 s, when the verdict appears, and the burst goes at 1.7 s.
  Span(*c, g + "attacker", 0, 1.2f);
  Span(*c, g + "attackerNear", 1.2f, 9);
  Span(*c, g + "defender", 0, 1.5f);
  Span(*c, g + "defenderDown", 1.5f, 9);
  Span(*c, g + "burst", 1.2f, 1.7f);
  Span(*c, g + "beats", 1.5f, 9);
  return c;
}

// A lesson: its three relations in turn, then the end.
std::shared_ptr<eng::AnimClip> Lesson(const std::string& name, const char* a, const char* b, const char* c3) {
  auto c = std::make_shared<eng::AnimClip>();
  c->name = name;
  c->length = kBeat * 3 + 0.5f;
  c->loop = false;
  // The events fall at 0, 3, 6 and 9.2 s, so each duel gets its full 3 s. The length of 9.5 s has
  // to stay above the last event's time, or the window would never get its close button.
  c->AddEvent(0.0f, a).AddEvent(kBeat, b).AddEvent(kBeat * 2, c3).AddEvent(kBeat * 3 + 0.2f, "GuideAniCompleted");
  return c;
}

// Built on first use and then shared by each window opened later, so its clips must not be changed
// for a single window.
std::shared_ptr<eng::AnimatorController> Controller() {
  static std::shared_ptr<eng::AnimatorController> shared;
  if (shared) return shared;
  shared = std::make_shared<eng::AnimatorController>();
  auto idle = std::make_shared<eng::AnimClip>();
  idle->name = "Idle";
  idle->length = 1;
  // The order of the AddLayer calls fixes the indices: Play uses 0 for lessons and Sub uses 1 for
  // duels.
  auto& lessons = shared->AddLayer("Lesson");
  lessons.AddState("Idle", idle);
  lessons.AddState("LongBeatShort", Lesson("LongBeatShort", "StartLongBeatShort", "StartShortBeatFar", "StartFarBeatLong"));
  lessons.AddState("ForceBeatCharm", Lesson("ForceBeatCharm", "StartForceBeatIntelligence",
                                            "StartIntelligenceBeatCharm", "StartCharmBeatForce"));
  auto& duels = shared->AddLayer("Duel");
  duels.AddState("Idle", idle);
  for (auto& p : kPairs) duels.AddState(p.clip, Duel(p));
  return shared;
}

// The last return stands for "charm", but an unknown icon name would get the same caption.
const char* Caption(const std::string& icon) {
  if (icon == "long") return "双手兵器";
  if (icon == "short") return "单手兵器";
  if (icon == "far") return "远程";
  if (icon == "force") return "武";
  if (icon == "intelligence") return "智";
  return "魅";
}

// One pair's stage: the two tokens in their two poses, the blow and the verdict.
void BuildDuel(eng::GameObject* stage, const Pair& p) {
  auto* g = CreateUiObject(p.clip, stage, {1100, 420});
  RT(g)->Fill();
  // Each pose is an object of its own, since the clips switch objects on and off and move nothing.
  // The names must match the paths that Duel writes.
  auto token = [&](const char* name, const char* icon, float x, bool down) {
    auto* slot = CreateUiObject(name, g, {220, 260});
    Place(slot, Anchor::Center, {x, 10});
    CreatePanel("ring", slot, {200, 200}, "frame");
    auto* img = CreateImage("icon", slot, eng::Assets::LoadSprite(std::string("ui/guide/") + icon + ".svg", 100),
                            {170, 170});
    img->preserveAspect = true;
    if (down) img->color = eng::Color{0.55f, 0.5f, 0.45f, 0.8f};
    auto* cap = CreateText("caption", slot, Caption(icon), 30, down ? Skin::TextDim : Skin::TextLight,
                           eng::TextAlign::MiddleCenter, {240, 46});
    Place(cap, Anchor::Bottom, {0, -30});
    slot->SetActive(false);
  };
  // The near pose at x 60 and the loser at 300 leave the burst at 190 between them. Both loser
  // poses share one place, so the fall looks like a change of pose.
  token("attacker", p.winner, -300, false);
  token("attackerNear", p.winner, 60, false);
  token("defender", p.loser, 300, false);
  token("defenderDown", p.loser, 300, true);
  auto* burst = CreateImage("burst", g, eng::Assets::LoadSprite("ui/guide/burst.svg", 100), {220, 220});
  Place(burst, Anchor::Center, {190, 10});
  burst->raycastTarget = false;
  burst->gameObject()->SetActive(false);
  auto* beats = CreateText("beats", g, "克！", 64, Skin::Gold, eng::TextAlign::MiddleCenter, {200, 90});
  beats->bold = true;
  beats->shadow = true;
  Place(beats, Anchor::Top, {-120, -30});
  beats->gameObject()->SetActive(false);
  // The stage starts hidden; the first tracks of its duel clip turn it on.
  g->SetActive(false);
}
}  // namespace

void RegisterGuideUI() {
  Config::GameConfig::Instance().RegisterUI("GuideUI", [](eng::GameObject* parent) -> eng::GameObject* {
    auto w = CreateWindow("GuideUI", parent, "克制关系", {1300, 820});
    auto* ui = w.root->AddComponent<GuideUI>();
    ui->btnClose = eng::Ref<Button>(w.btnClose);
    auto* title = CreateText("textTitle", w.body, GuideUI::kAttributeTitle, 40, Skin::Vermilion,
                             eng::TextAlign::MiddleCenter, {1100, 130});
    title->bold = true;
    title->lineSpacing = 1.2f;
    Place(title, Anchor::Top, {0, -20});
    ui->textTitle = eng::Ref<Text>(title);
    auto* stage = CreatePanel("stage", w.body, {1100, 420}, "panel_dark");
    Place(stage, Anchor::Center, {0, -40});
    // The stages must be children of the object that gets the animator, because the track paths
    // begin at their names.
    for (auto& p : kPairs) BuildDuel(stage->gameObject(), p);
    auto* again = CreateButton("btnAgain", w.body, "再看一遍", {280, 84}, ButtonStyle::Secondary);
    Place(again, Anchor::Bottom, {0, 30});
    ui->btnAgain = eng::Ref<Button>(again);
    auto* animator = stage->gameObject()->AddComponent<eng::Animator>();
    stage->gameObject()->AddComponent<GuideEventRelay>()->ui = eng::Ref<GuideUI>(ui);
    animator->controller = Controller();
    // Stays off until Play, so opening the window alone starts no lesson.
    animator->setEnabled(false);
    ui->animator = eng::Ref<eng::Animator>(animator);
    return w.root;
  });
}

}  // namespace GameScripts::UI
