/*
 * Implements the state-machine actions of the opening: progress values, scene changes, messages,
 * narration, choices and delays. An action reads its parameters by name when its state is entered,
 * then either acts at once or waits in its frame step or for a press. Those that report back call
 * Finish and then send an event, which lets the machine move on. Progress and the chosen title go
 * into the player's storage, which may not exist yet.
 */
#include "story/OpeningActions.h"

#include <string>
#include <vector>

#include "data/managers/GameData.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/fsm/Fsm.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "foundation/GlobalScript.h"
#include "foundation/messagebox/MessageBox.h"
#include "foundation/scene/SceneMgr.h"
#include "story/PlotUI.h"

namespace GameScripts::StateMachine::Actions {
namespace {
using Managers::SceneMgr;

// Null while the global script or its player data is absent, so callers have to test the result.
GameData::StorageDataManager* Storage() {
  auto* g = GlobalScript::Instance();
  if (!g || !g->playerGameData) return nullptr;
  return g->playerGameData->storageDataManager.get();
}

std::vector<std::string> Texts(const eng::FsmAction& a, const std::string& name) {
  std::vector<std::string> out;
  for (auto& v : a.List(name)) out.push_back(v.AsString());
  return out;
}

class UpdatePlotSign : public eng::FsmAction {
 public:
  void OnEnter() override {
    SetPlotSign(Int("plot"));
    Finish();
    SendEvent("FINISHED");
  }
};

class ChangeScene : public eng::FsmAction {
 public:
  void OnEnter() override {
    // Finishes before the switch begins and sends no event. The task of ToMainScene is let go, so
    // nothing here waits for the new scene.
    Finish();
    std::string target = String("targetSceneName");
    if (target == "MainScene") SceneMgr::ToMainScene().Forget("ChangeScene");
    else if (target == "GuideGameScene") SceneMgr::ToGuideGameScene();
    else eng::Log::Warn("ChangeScene: no way to scene '" + target + "'");
  }
};

class SetupJumpBtn : public eng::FsmAction {
 public:
  void OnEnter() override {
    Finish();
    if (auto* ui = UI::PlotUI::Current()) ui->SetupJumpBtn();
  }
};

// Message-box pages "说明", one a second; FINISHED after the last.
class ShowMessages : public eng::FsmAction {
 public:
  std::vector<std::string> texts;
  size_t next = 0;
  float nextAt = 0;
  void OnEnter() override {
    texts = Texts(*this, "contents");
    next = 0;
    // Setting the time to now and stepping at once shows the first page on entry. Two texts
    // entered at 10 s appear at 10 and 11 s, and FINISHED follows at 12 s; an empty list sends it
    // immediately.
    nextAt = eng::Time::time();
    OnUpdate();
  }
  void OnUpdate() override {
    if (eng::Time::time() + 1e-6f < nextAt) return;
    if (next >= texts.size()) {
      Finish();
      SendEvent("FINISHED");
      return;
    }
    UI::ContentInfo page;
    page.title = "说明";
    page.content = texts[next++];
    page.autoCloseTime = 1;
    // Without a message box the page is lost, but its second still passes and the sequence goes
    // on.
    if (auto* box = UI::MessageBox::Current()) box->Show(page);
    nextAt = eng::Time::time() + 1;
  }
};

// The narration: each text in turn on the narration line of `screenPlot`, held 1.2 s plus 0.12 s a
// character (real time). Leaving the state breaks the playing off.
class ScreenPlotText : public eng::FsmAction {
 public:
  std::vector<std::string> texts;
  size_t index = 0;
  float until = 0;
  // Looked up afresh on each call, so no pointer to the line is kept across frames.
  eng::ui::Text* Line() const {
    auto* go = Object("screenPlot");
    return go ? go->GetComponentInChildren<eng::ui::Text>(true) : nullptr;
  }
  // Needs index to be below texts.size(); both callers check that first.
  void ShowNext() {
    auto* t = Line();
    auto* go = Object("screenPlot");
    if (go) go->SetActive(true);
    const std::string& s = texts[index];
    if (t) t->text = s;
    size_t chars = 0;
    // Counts characters and not bytes by leaving out UTF-8 continuation bytes. "克制" has 6 bytes
    // but 2 characters, so it is held 1.2 + 0.24 = 1.44 s.
    for (unsigned char c : s) chars += (c & 0xC0) != 0x80;
    until = eng::Time::unscaledTime() + 1.2f + 0.12f * chars;
  }
  void OnEnter() override {
    texts = Texts(*this, "contents");
    index = 0;
    // An empty list has to end here, since ShowNext would read texts[0].
    if (texts.empty()) {
      Finish();
      SendEvent("FINISHED");
      return;
    }
    ShowNext();
  }
  void OnUpdate() override {
    if (eng::Time::unscaledTime() < until) return;
    if (++index < texts.size()) {
      ShowNext();
      return;
    }
    Finish();
    SendEvent("FINISHED");
  }
  // Clears the words on a skip as well as at the normal end; the screen object itself stays
  // active.
  void OnExit() override {
    if (auto* t = Line()) t->text.clear();
  }
};

// One text button per option under `selectorObj`; a press removes them and sends "Option<n>".
class Select : public eng::FsmAction {
 public:
  std::vector<eng::Ref<eng::GameObject>> buttons;
  void Clear() {
    for (auto& b : buttons)
      if (auto* go = b.get()) eng::GameObject::Destroy(go);
    buttons.clear();
  }
  void OnEnter() override {
    auto* root = Object("selectorObj");
    if (!root) {
      eng::Log::Warn("Select: no selector in state " + stateName());
      return;
    }
    root->SetActive(true);
    auto options = Texts(*this, "options");
    for (size_t i = 0; i < options.size(); ++i) {
      auto* b = eng::ui::CreateButton("option" + std::to_string(i + 1), root, options[i], {640, 76},
                                      eng::ui::ButtonStyle::Secondary);
      // Numbers start at 1 in list order, so the second option sends "Option2". The number is
      // copied into the listener because `i` is gone by the time of the press.
      int n = (int)i + 1;
      b->onClick.AddListener([this, n] {
        Clear();
        Finish();
        SendEvent("Option" + std::to_string(n));
      });
      buttons.push_back(b->gameObject()->ref());
    }
  }
  // The listeners hold `this`, so the buttons must not outlast the state.
  void OnExit() override { Clear(); }
};

// Game time: stops while the time scale is 0.
class DelayTime : public eng::FsmAction {
 public:
  float elapsed = 0;
  void OnEnter() override {
    elapsed = 0;
    // Checking on entry lets a delay of 0 or less finish without waiting for a frame.
    Check();
  }
  void OnUpdate() override {
    elapsed += eng::Time::deltaTime();
    Check();
  }
  void Check() {
    if (elapsed + 1e-6f < Float("delayTime")) return;
    Finish();
    SendEvent("FINISHED");
  }
};

// Stores the chosen title on the leading character. The listener lives only while the state does.
class TitleChoose : public eng::FsmAction {
 public:
  int listener = -1;
  eng::Ref<UI::BeginChoose::TitleChooser> chooser;
  void OnEnter() override {
    auto* c = ObjectAs<UI::BeginChoose::TitleChooser>("titleChooser");
    if (!c) return;
    chooser = eng::Ref<UI::BeginChoose::TitleChooser>(c);
    listener = c->onSelected.AddListener([this](const std::string& title) {
      // Detaching first means a second press cannot store or send again. Without storage the title
      // is not saved, but the chooser still closes and the story continues.
      Detach();
      if (auto* s = Storage()) {
        s->playerData().title = title;
        s->UpdatePlayer();
      }
      if (auto* c2 = chooser.get()) c2->gameObject()->SetActive(false);
      Finish();
      SendEvent("FINISHED");
    });
  }
  // Runs twice after a choice, from the listener and from OnExit; the -1 makes the second call do
  // nothing.
  void Detach() {
    if (auto* c = chooser.get(); c && listener >= 0) c->onSelected.RemoveListener(listener);
    listener = -1;
  }
  void OnExit() override { Detach(); }
};

// The factory makes a new object on each call, so fields such as texts and elapsed are not shared
// between states.
template <class T>
void Reg(const char* name) {
  eng::FsmActions::Register(name, [] { return std::make_unique<T>(); });
}

}  // namespace

// Does nothing without storage. Each of the two values is skipped on its own when its item is
// missing.
void SetPlotSign(int plot) {
  auto* s = Storage();
  if (!s) return;
  if (auto* p = s->Plot()) p->value(plot);
  eng::Log::Info("plot sign " + std::to_string(plot));
  if (plot == (int)GameData::NormalItem::PlotSign::FinishedScene4)
    if (auto* c = s->Campsite()) c->value(4);
}

void RegisterOpeningActions() {
  Reg<UpdatePlotSign>("UpdatePlotSign");
  Reg<ChangeScene>("ChangeScene");
  Reg<SetupJumpBtn>("SetupJumpBtn");
  Reg<ShowMessages>("ShowMessages");
  Reg<ScreenPlotText>("ScreenPlotText");
  Reg<Select>("Select");
  Reg<DelayTime>("DelayTime");
  Reg<TitleChoose>("TitleChoose");
}

}  // namespace GameScripts::StateMachine::Actions
