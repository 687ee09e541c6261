/*
 * Builds a full-screen story page and runs it. The builder registered with GameConfig creates the
 * nodes and stores references to the text, the scroll view and the button. OnEnter then fills them
 * from its arguments on each entry, and a press leads to Next, which closes the page and hands
 * control on. What an entry leaves for the later press is onNext.
 */
#include "story/PlotShowUI.h"

#include <any>

#include "data/managers/GameData.h"
#include "engine/core/Log.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiBuild.h"
#include "foundation/GameConfig.h"
#include "foundation/GlobalScript.h"

namespace GameScripts::UI {
using namespace eng::ui;

namespace {
// Empty while a link on the way to the save data is missing; PageText takes that as having no
// title.
std::string PlayerTitle() {
  auto* g = GlobalScript::Instance();
  if (!g || !g->playerGameData || !g->playerGameData->storageDataManager) return {};
  return g->playerGameData->storageDataManager->playerData().title;
}
}  // namespace

std::string PlotShowUI::PageText(const std::string& text, const std::string& title) {
  static const std::string kHero = "主角";
  if (title.empty()) return text;  // no leading character yet: the page reads as written
  std::string out;
  out.reserve(text.size());
  size_t pos = 0;
  // The search runs over the source text and not over `out`, so a title that itself contains the
  // word is not replaced again.
  while (true) {
    size_t at = text.find(kHero, pos);
    if (at == std::string::npos) break;
    out.append(text, pos, at - pos);
    out += title;
    pos = at + kHero.size();
  }
  out.append(text, pos, std::string::npos);
  return out;
}

void PlotShowUI::OnEnter(const UIArgs& args) {
  UIScreen::OnEnter(args);
  std::string text;
  // The pointer form of any_cast gives null for another type instead of throwing: a text passed as
  // const char* leaves the page empty.
  if (!args.empty())
    if (auto* s = std::any_cast<std::string>(&args[0])) text = *s;
  onNext = {};
  if (args.size() > 1)
    if (auto* f = std::any_cast<std::function<void()>>(&args[1])) onNext = *f;
  if (auto* d = desc.get()) d->text = PageText(text, PlayerTitle());
  if (auto* sv = descScrollView.get()) sv->setNormalizedPosition({0, 1});
  if (auto* b = btnNext.get()) {
    b->onClick.RemoveAllListeners();
    eng::Ref<PlotShowUI> self(this);
    b->onClick.AddListener([self] {
      if (auto* ui = self.get()) ui->Next();
    });
  }
}

void PlotShowUI::Next() {
  // Taken before unloading: a continuation may open this page again with a new one.
  auto next = std::move(onNext);
  // A moved-from std::function has unspecified content, so it is emptied explicitly; a second call
  // of Next then runs nothing. After UnloadSelf only the local copy is used.
  onNext = {};
  UnloadSelf();
  if (next) next();
}

void RegisterPlotShowUI() {
  Config::GameConfig::Instance().RegisterUI("PlotShowUI", [](eng::GameObject* parent) -> eng::GameObject* {
    auto* root = CreateUiObject("PlotShowUI", parent);
    RT(root)->Fill();
    auto* ui = root->AddComponent<PlotShowUI>();
    auto* shade = CreateMask("bg", root, 0.92f);
    shade->color = eng::Color::Rgb(24, 18, 14, 235);
    auto* scroll = CreatePanel("page", root, {1320, 820}, "panel");
    Place(scroll, Anchor::Center, {0, 40});
    auto* ribbon = CreatePanel("ribbon", scroll->gameObject(), {300, 70}, "title_bar");
    Place(ribbon, Anchor::Top, {0, 30});
    auto* ribbonText = CreateText("textRibbon", ribbon->gameObject(), "史 话", Skin::TitleSize, Skin::TextLight,
                                  eng::TextAlign::MiddleCenter, {300, 70});
    ribbonText->bold = true;
    auto* sv = CreateScrollView("descScrollView", scroll->gameObject(), {1200, 660});
    Place(sv, Anchor::Center, {0, -20});
    // Alpha 0 lets the panel behind show through.
    if (auto* img = sv->gameObject()->GetComponent<Image>()) img->color = eng::Color::Rgb(251, 243, 223, 0);
    // The text has to hang under the scroll view's content to move with it; the view's own node is
    // the fallback.
    auto* content = sv->content.get() ? sv->content->gameObject() : sv->gameObject();
    auto* d = CreateText("desc", content, "", 36, Skin::Ink, eng::TextAlign::UpperLeft, {1120, 100});
    d->lineSpacing = 1.35f;
    ui->desc = eng::Ref<Text>(d);
    ui->descScrollView = eng::Ref<ScrollRect>(sv);
    auto* next = CreateButton("btnNext", root, "下一页", {300, 96});
    Place(next, Anchor::BottomRight, {-120, 40});
    ui->btnNext = eng::Ref<Button>(next);
    return root;
  });
}

}  // namespace GameScripts::UI
