// The queued message box on a hand-stepped engine: order of pages, buttons and captions, the
// auto-close timer (game time, paused at scale 0, owned by its page), lists and the talent choice.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/App.h"
#include "engine/core/Assets.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiBuild.h"
#include "foundation/GameConfig.h"
#include "foundation/messagebox/MessageBox.h"
#include "foundation/messagebox/MessageBoxServices.h"
#include "foundation/ui/UIManager.h"
#include "foundation/widgets/AlterSwitchers.h"

using namespace GameScripts;
using namespace GameScripts::UI;
using CloseType = ContentInfo::CloseType;

namespace {

// A stand-in card: records what the box set it up with.
struct StubCard : eng::Component {
  std::string talentId;
  std::function<void()> onClick;
  std::shared_ptr<GameData::EquipItem> equip;
  // Returns true for a message it handled. The any_cast throws if the box sends a different type
  // under that name, which fails the test.
  bool OnMessage(const std::string& name, const std::any& arg) override {
    if (name == kSetupTalentCard) {
      auto s = std::any_cast<TalentCardSetup>(arg);
      talentId = s.talentId;
      onClick = s.onClick;
      return true;
    }
    if (name == kSetupEquipCard) {
      equip = std::any_cast<EquipCardSetup>(arg).item;
      return true;
    }
    return false;
  }
};
// The template registry outlasts a test, so the static flag registers the card once per process
// rather than in every SetUp.
void RegisterStubCard() {
  static bool done = false;
  if (done) return;
  done = true;
  eng::Templates::Register("testStubCard", [](eng::GameObject* parent) {
    auto* go = eng::ui::CreateUiObject("testStubCard", parent, {200, 240});
    go->AddComponent<StubCard>();
    return go;
  });
}

// Builds a canvas, a UI manager and its message box for each test, then drives them by pressing
// buttons and stepping time. Config and service hooks are global, so they are saved in SetUp and
// put back in TearDown.
class MessageBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterStubCard();
    // One step is 0.02 s of game time at scale 1; Seconds relies on this number.
    eng::App::InitForTests(false, 0.02f);
    eng::World::Clear();
    eng::Input::Reset();
    eng::ui::EventSystem::Reset();
    eng::Assets::SetDataDir(GAME_TEST_DATA_DIR);
    eng::Time::setTimeScale(1);
    auto* canvas = eng::ui::CreateCanvas("Canvas");
    auto* uiRoot = eng::ui::CreateUiObject("uiRoot", canvas->gameObject());
    eng::ui::RT(uiRoot)->Fill();
    ui = eng::GameObject::Create("ui")->AddComponent<Managers::UIManager>();
    // The manager needs its root before MessageBox::Of is called, as the box is built under that
    // manager.
    ui->uiRoot = uiRoot->ref();
    box = MessageBox::Of(*ui);
    box->talentItemTemplate = "testStubCard";
    savedEquipTemplate = Config::GameConfig::Instance().equipItemTemplate;
    // Sends equipment cards to the recording card as well, so lists can be counted without the
    // real prefab.
    Config::GameConfig::Instance().equipItemTemplate = "testStubCard";
    savedServices = {MessageBoxServices::keepPlayerTalent, MessageBoxServices::appendBoardSettlement};
  }
  void TearDown() override {
    Config::GameConfig::Instance().equipItemTemplate = savedEquipTemplate;
    // Tests install lambdas that capture their locals by reference; left in place, these would
    // point at dead variables in the next test.
    MessageBoxServices::keepPlayerTalent = savedServices.first;
    MessageBoxServices::appendBoardSettlement = savedServices.second;
    eng::Time::setTimeScale(1);
    eng::World::Clear();
  }
  // Turns seconds into steps of 0.02 s: 1.2 s is 60 steps. Rounding keeps a quotient that lands
  // just below a whole number from losing a step.
  void Seconds(float s) { eng::App::Step((int)std::lround(s / 0.02f)); }
  std::string Title() const { return box->title->text; }
  bool Up() const { return box->gameObject()->activeSelf(); }
  // Makes a page that writes what happened to it into the log. The title and the log pointer are
  // captured by value, so the page may outlive this call, but the log itself must outlive the
  // page.
  ContentInfo Page(const std::string& title, std::vector<std::string>* log = nullptr) {
    ContentInfo p;
    p.title = title;
    p.yesBtn = [log, title] {
      if (log) log->push_back(title + ":yes");
    };
    // Appends the close reason as a number: in these tests 0 is the confirm button, 1 the cancel
    // button and 2 the timer.
    p.onClosed = [log, title](CloseType how) {
      if (log) log->push_back(title + ":closed" + std::to_string((int)how));
    };
    return p;
  }
  // Collects the live cards directly under root, in child order. Cards marked for destruction are
  // skipped, since they remain children until the flush and would be counted together with the new
  // ones.
  std::vector<StubCard*> Cards(eng::GameObject* root) {
    std::vector<StubCard*> out;
    for (auto& c : root->children())
      if (!c->IsPendingDestroy())
        if (auto* s = c->GetComponent<StubCard>()) out.push_back(s);
    return out;
  }

  Managers::UIManager* ui = nullptr;
  MessageBox* box = nullptr;
  std::string savedEquipTemplate;
  std::pair<std::function<bool(const std::string&)>, std::function<bool(const std::string&)>> savedServices;
};

TEST_F(MessageBoxTest, PagesComeUpOneAtATimeFirstInFirstOut) {
  int cleared = 0;
  box->onCleared.AddListener([&] { ++cleared; });
  EXPECT_FALSE(Up());
  EXPECT_FALSE(ui->HasFrontLayer());
  for (auto t : {"一", "二", "三"}) box->Show(Page(t));
  EXPECT_TRUE(Up());
  EXPECT_TRUE(ui->HasFrontLayer());  // the box is in front while a page is up
  EXPECT_EQ(Title(), "一");
  // The page on screen has already left the queue: three shown, one up, two waiting.
  EXPECT_EQ(box->contents.size(), 2u);
  box->yesBtn->Press();
  EXPECT_EQ(Title(), "二");
  box->yesBtn->Press();
  EXPECT_EQ(Title(), "三");
  // Changing from one page to the next does not raise onCleared; it fires once, when the last page
  // closes and the box hides.
  EXPECT_EQ(cleared, 0);
  box->yesBtn->Press();
  EXPECT_FALSE(Up());
  EXPECT_FALSE(box->isShowing);
  EXPECT_EQ(cleared, 1);
  EXPECT_FALSE(ui->HasFrontLayer());
}

TEST_F(MessageBoxTest, PageShownByAnActionQueuesBehindTheWaitingOnes) {
  std::vector<std::string> log;
  auto first = Page("一", &log);
  // Replaces the helper's action with one that opens another page from inside the confirm press,
  // while 二 is already waiting.
  first.yesBtn = [&] {
    log.push_back("一:yes");
    box->Show(Page("插队", &log));
  };
  box->Show(first);
  box->Show(Page("二", &log));
  box->yesBtn->Press();
  // The page shown during the press goes to the end of the queue and does not jump ahead of 二.
  EXPECT_EQ(Title(), "二");
  box->yesBtn->Press();
  EXPECT_EQ(Title(), "插队");
  // The confirm action runs before the close callback.
  EXPECT_EQ(log, (std::vector<std::string>{"一:yes", "一:closed0", "二:yes", "二:closed0"}));
}

TEST_F(MessageBoxTest, CancelRunsItsActionAndReportsNo) {
  std::vector<std::string> log;
  auto p = Page("问", &log);
  p.noBtn = [&] { log.push_back("问:no"); };
  box->Show(p);
  box->noBtn->Press();
  EXPECT_EQ(log, (std::vector<std::string>{"问:no", "问:closed1"}));
  EXPECT_FALSE(Up());
}

TEST_F(MessageBoxTest, CaptionsIconsAndAreasFollowThePage) {
  // Each row gives the page's captions, which buttons have actions, the icon and the text,
  // followed by what the box should show. An index of -1 means no icon, so the index is not
  // checked.
  struct Case {
    std::string yesText, noText;
    bool yes, no;
    ContentInfo::IconStyle icon;
    std::string content;
    std::string wantYes, wantNo;
    bool wantRow, wantIcon;
    int wantIconIndex;
  };
  const Case cases[] = {
      {"", "", true, true, ContentInfo::IconStyle::Human, "正文", "确定", "取消", true, true, 1},
      {"出征", "再想想", true, true, ContentInfo::IconStyle::Gold, "", "出征", "再想想", true, true, 0},
      {"", "", false, false, ContentInfo::IconStyle::None, "", "", "", false, false, -1},
      {"", "", false, true, ContentInfo::IconStyle::None, "x", "", "取消", true, false, -1},
  };
  for (auto& c : cases) {
    ContentInfo p;
    p.title = "标题";
    p.content = c.content;
    p.iconStyle = c.icon;
    p.yesBtnContent = c.yesText;
    p.noBtnContent = c.noText;
    // A button appears when its action is set, even an empty one; a caption alone does not bring
    // it up.
    if (c.yes) p.yesBtn = [] {};
    if (c.no) p.noBtn = [] {};
    box->Show(p);
    SCOPED_TRACE(c.wantYes + "/" + c.wantNo);
    EXPECT_EQ(box->yesBtn->gameObject()->activeSelf(), c.yes);
    EXPECT_EQ(box->noBtn->gameObject()->activeSelf(), c.no);
    if (c.yes) {
      EXPECT_EQ(box->textYes->text, c.wantYes);
    }
    if (c.no) {
      EXPECT_EQ(box->textNo->text, c.wantNo);
    }
    // The buttons' shared parent shows if at least one button does, so a page without actions
    // leaves no blank row.
    EXPECT_EQ(box->yesBtn->gameObject()->parent()->activeSelf(), c.wantRow);
    EXPECT_EQ(box->alterIcon->gameObject()->activeSelf(), c.wantIcon);
    if (c.wantIcon) {
      EXPECT_EQ(box->alterIcon->Index(), c.wantIconIndex);
    }
    EXPECT_EQ(box->content->gameObject()->parent()->activeSelf(), !c.content.empty());
    // Takes the page down without pressing a button, which the row with no actions could not do;
    // otherwise the next row would queue behind it.
    box->Clear();
    EXPECT_FALSE(Up());
  }
}

TEST_F(MessageBoxTest, AutoCloseRunsOnGameTimeAndWaitsWhilePaused) {
  std::vector<std::string> log;
  auto p = Page("自动", &log);
  // No confirm action, so the timer is what closes this page.
  p.yesBtn = nullptr;
  p.autoCloseTime = 1.2f;
  box->Show(p);
  // 1.0 s of the 1.2 s have run. The pause must add nothing, and the 0.3 s afterwards take the
  // total to 1.3 s.
  Seconds(1.0f);
  EXPECT_TRUE(Up());
  eng::Time::setTimeScale(0);
  Seconds(5.0f);
  EXPECT_TRUE(Up());  // paused: no game time passes
  eng::Time::setTimeScale(1);
  Seconds(0.3f);
  EXPECT_FALSE(Up());
  EXPECT_EQ(log, (std::vector<std::string>{"自动:closed2"}));
}

TEST_F(MessageBoxTest, TimerOfAPageClosedByAButtonNeverClosesTheNextPage) {
  std::vector<std::string> log;
  auto first = Page("一", &log);
  first.autoCloseTime = 2;
  box->Show(first);
  box->Show(Page("二", &log));
  Seconds(0.5f);
  box->yesBtn->Press();
  EXPECT_EQ(Title(), "二");
  // 3.5 s after 一 was shown its 2 s timer is long past, so a timer not stopped with its page would
  // have closed 二 by now.
  Seconds(3.0f);
  EXPECT_TRUE(Up());
  EXPECT_EQ(Title(), "二");
  EXPECT_EQ(log, (std::vector<std::string>{"一:yes", "一:closed0"}));
  // The same when the next page has a timer of its own: it keeps its full time.
  auto third = Page("三", &log);
  third.autoCloseTime = 1;
  auto fourth = Page("四", &log);
  fourth.autoCloseTime = 1;
  box->Show(third);
  box->Show(fourth);
  box->yesBtn->Press();  // closes 二; 三 comes up with its own second
  Seconds(0.6f);
  box->yesBtn->Press();  // closes 三 early; 四 must get a whole second
  // 1.2 s have passed since 三 came up but only 0.6 s since 四 did. A timer left over from 三 would
  // have closed 四 already.
  Seconds(0.6f);
  EXPECT_EQ(Title(), "四");
  // Now 四 has had 1.2 s, more than its own second.
  Seconds(0.6f);
  EXPECT_FALSE(Up());
}

TEST_F(MessageBoxTest, EquipmentAndTalentListsFollowThePage) {
  ContentInfo p = Page("战利品");
  // Three null pointers: the test counts cards, and each entry gets one even without an item.
  p.equipItems = std::vector<std::shared_ptr<GameData::EquipItem>>(3);
  p.talentItems = std::vector<std::string>{"t1", "t2"};
  box->Show(p);
  EXPECT_TRUE(box->equipRoot->activeSelf());
  EXPECT_EQ(Cards(box->equipRoot.get()).size(), 3u);
  auto talents = Cards(box->talentRoot.get());
  ASSERT_EQ(talents.size(), 2u);
  EXPECT_EQ(talents[1]->talentId, "t2");
  EXPECT_FALSE(talents[0]->onClick);  // not a choice: no handler
  // The next page rebuilds the lists from scratch, or hides them when unset.
  ContentInfo q = Page("再来");
  q.equipItems = std::vector<std::shared_ptr<GameData::EquipItem>>(1);
  box->Show(q);
  // The second page was waiting, so its lists are built when this press closes the first one.
  box->yesBtn->Press();
  EXPECT_EQ(Cards(box->equipRoot.get()).size(), 1u);
  EXPECT_FALSE(box->talentRoot->activeSelf());
}

TEST_F(MessageBoxTest, TalentChoiceCountsTheFirstClickAndClosesHalfASecondLater) {
  std::vector<std::string> kept, listed, log;
  // Both services record the id and report success, so the test can see how often each was called.
  MessageBoxServices::keepPlayerTalent = [&](const std::string& id) {
    kept.push_back(id);
    return true;
  };
  MessageBoxServices::appendBoardSettlement = [&](const std::string& id) {
    listed.push_back(id);
    return true;
  };
  ContentInfo p = Page("选择天赋", &log);
  p.talentItems = std::vector<std::string>{"t1", "t2", "t3"};
  p.talentSelect = true;
  box->Show(p);
  auto cards = Cards(box->talentRoot.get());
  ASSERT_EQ(cards.size(), 3u);
  // Calls the handler the box handed to the card, just as a click on the card would.
  cards[1]->onClick();
  Seconds(0.2f);
  cards[0]->onClick();  // a second click during the wait lists nothing more
  EXPECT_EQ(kept, std::vector<std::string>{"t2"});
  EXPECT_EQ(listed, std::vector<std::string>{"t2"});
  // Now 0.4 s after the first click the box is still up; the next 0.2 s make 0.6 s and pass the
  // half second. The click on the other card did not restart the wait.
  Seconds(0.2f);
  EXPECT_TRUE(Up());
  Seconds(0.2f);
  EXPECT_FALSE(Up());
  EXPECT_EQ(log, std::vector<std::string>{"选择天赋:closed0"});  // yesBtn is not run on this path
}

TEST_F(MessageBoxTest, TalentChoiceWithoutPlayerOrBoardStillCloses) {
  MessageBoxServices::keepPlayerTalent = [](const std::string&) { return true; };
  // An empty service must be skipped, because calling an empty std::function throws.
  MessageBoxServices::appendBoardSettlement = nullptr;  // no board running
  ContentInfo p = Page("选择天赋");
  p.talentItems = std::vector<std::string>{"t1"};
  p.talentSelect = true;
  box->Show(p);
  Cards(box->talentRoot.get())[0]->onClick();
  Seconds(0.6f);
  EXPECT_FALSE(Up());
  // The box closes even when the service reports that it could not keep the talent, so a player is
  // not left stuck on the choice.
  MessageBoxServices::keepPlayerTalent = [](const std::string&) { return false; };  // no player data
  box->Show(p);
  Cards(box->talentRoot.get())[0]->onClick();
  Seconds(0.6f);
  EXPECT_FALSE(Up());
}

TEST_F(MessageBoxTest, GoldNoticeAndScreenManagerMessages) {
  // ShowGoldAdd fills in title, text and mask itself and offers a confirm button with the default
  // caption.
  box->ShowGoldAdd(50);
  EXPECT_EQ(Title(), "恭喜");
  EXPECT_EQ(box->content->text, "获得金币 50 ");
  EXPECT_TRUE(box->mask->gameObject()->activeSelf());
  EXPECT_EQ(box->textYes->text, "确定");
  EXPECT_FALSE(box->noBtn->gameObject()->activeSelf());
  bool yes = false;
  Managers::MessagePage m;
  m.title = "提示";
  m.content = "经由屏幕管理器";
  m.onYes = [&] { yes = true; };
  // The manager's message goes through the same queue, so it waits until the gold page is
  // confirmed.
  ui->ShowMessage(m);
  box->yesBtn->Press();
  EXPECT_EQ(Title(), "提示");
  box->yesBtn->Press();
  EXPECT_TRUE(yes);
  EXPECT_FALSE(Up());
}

// The ending page fades its long text in, holds it, fades it out and then brings in the closing
// words. Steps are chosen to look just after each change.
TEST_F(MessageBoxTest, GameEndFadesItsTextAndKeepsOneInvasionRound) {
  int kept = 0;
  auto saved = MessageBoxServices::keepIntrudeRound;
  // TearDown does not restore this service, so the test puts it back itself. It does so right
  // after ShowGameEnd, which means the round has to be kept during that call and not later in the
  // fade.
  MessageBoxServices::keepIntrudeRound = [&] { ++kept; };
  box->ShowGameEnd();
  MessageBoxServices::keepIntrudeRound = saved;
  EXPECT_EQ(kept, 1);
  EXPECT_TRUE(Up());
  EXPECT_NE(Title().find("21世纪"), std::string::npos);
  // The text starts out nearly transparent and is nearly opaque 1.1 s later.
  EXPECT_LT(box->title->color.a, 0.05f);
  Seconds(1.1f);
  EXPECT_GT(box->title->color.a, 0.95f);
  EXPECT_FALSE(box->noBtn->gameObject()->parent()->activeSelf());
  // The paragraph stands inside the page: the title's box holds all its lines, and no coin shows.
  auto* titleRt = eng::ui::RT(box->title->gameObject());
  // The half unit allows for rounding in the measured height; the width passed in decides where
  // the lines wrap.
  EXPECT_GE(titleRt->sizeDelta().y + 0.5f, box->title->PreferredHeight(titleRt->sizeDelta().x));
  EXPECT_GT(titleRt->sizeDelta().y, 120.f);
  EXPECT_FALSE(box->alterIcon->gameObject()->activeSelf());
  // With the 1.1 s above this makes 4.1 s since the page came up, just past the 4 s at which the
  // text changes.
  Seconds(3.0f);  // 3 s wait, 1 s fade out: the closing words come in
  EXPECT_EQ(Title(), "游戏结束");
  // The title's box shrinks again for the short closing words, so its height follows the text
  // rather than keeping the paragraph's size.
  EXPECT_LT(titleRt->sizeDelta().y, 120.f);
}

}  // namespace
