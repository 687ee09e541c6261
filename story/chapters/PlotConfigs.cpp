/*
 * Loads the chapter texts from JSON and leads the player through them as a chain of callbacks.
 * Each configuration is read on the first call of its Instance() and then stays in a
 * function-local static, so the continuations can hold a bare `this`. Pages, messages and the
 * scene change go through ChapterServices, which prefers an installed hook and otherwise uses the
 * running game's own screens. Outcomes are written through Storage(), and that step is skipped
 * while no player root exists.
 */
#include "story/chapters/PlotConfigs.h"

#include <nlohmann/json.hpp>

#include "data/managers/GameData.h"
#include "data/records/NormalItem.h"
#include "data/rules/PlayerRoot.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "foundation/GameConfig.h"
#include "foundation/messagebox/ContentInfo.h"
#include "foundation/messagebox/MessageBox.h"
#include "foundation/scene/SceneBase.h"
#include "foundation/scene/SceneMgr.h"
#include "foundation/ui/UIManager.h"
#include "scenes/level/NormalGameScene.h"

namespace GameScripts::Game::Plot {

namespace {
// Borrowed from the player root, and null while there is no root, so callers test it before each
// use.
GameData::StorageDataManager* Storage() {
  auto* root = GameData::PlayerRoot::Get();
  return root ? root->storageDataManager.get() : nullptr;
}

// The members of a chapter file; a missing or broken file leaves the texts empty (logged).
nlohmann::json ReadChapterFile(const std::string& file) {
  auto text = eng::Assets::ReadText(file);
  if (!text) {
    eng::Log::Warn("chapter: no file " + file);
    return nlohmann::json::object();
  }
  // With exceptions turned off, a syntax error comes back as a discarded value. A valid file whose
  // top level is an array or a plain value is turned away too, because Read() looks members up by
  // key.
  auto j = nlohmann::json::parse(*text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    eng::Log::Warn("chapter: cannot read " + file);
    return nlohmann::json::object();
  }
  return j;
}

// Leaves `out` alone when the key is missing or not a string, so firstWarlord and secondWarlord
// keep the captions set in the class.
void Read(const nlohmann::json& j, const char* key, std::string& out) {
  if (auto it = j.find(key); it != j.end() && it->is_string()) out = it->get<std::string>();
}
}  // namespace

// ---- services

void ChapterServices::OpenPage(const std::string& text, std::function<void()> next) {
  if (openPage) return openPage(text, std::move(next));
  auto* scene = Managers::SceneMgr::CurrentScene();
  auto* ui = scene ? scene->uiManager.get() : nullptr;
  if (!ui) {
    eng::Log::Warn("chapter: no screen manager for the story page");
    // Going on without a page keeps the chain alive: the steps that follow, including those that
    // save progress, still run.
    if (next) next();
    return;
  }
  ui->LoadUI<UI::UIBase>("PlotShowUI", UI::UIArgs{text, std::move(next)});
}

void ChapterServices::ShowMessage(const UI::ContentInfo& page) {
  if (showMessage) return showMessage(page);
  if (auto* box = UI::MessageBox::Current()) box->Show(page);
}

void ChapterServices::ToMainScene() {
  if (toMainScene) return toMainScene();
  Managers::SceneMgr::ToMainScene().Forget("chapter: to the camp");
}

// ---- the opening chapter's end

SanguoPlotConfig SanguoPlotConfig::Load(const std::string& file) {
  SanguoPlotConfig c;
  auto j = ReadChapterFile(file);
  Read(j, "content1", c.content1);
  Read(j, "paskPlot", c.paskPlot);
  Read(j, "quadePlot", c.quadePlot);
  Read(j, "crossPlot", c.crossPlot);
  Read(j, "firstWarlord", c.firstWarlord);
  Read(j, "secondWarlord", c.secondWarlord);
  return c;
}

SanguoPlotConfig& SanguoPlotConfig::Instance() {
  static SanguoPlotConfig c = Load(Config::GameConfig::Instance().sanguoPlotConfig);
  return c;
}

void SanguoPlotConfig::Show() {
  // The page holds a bare `this` until it is finished, so a configuration made with Load() has to
  // outlive its last page.
  ChapterServices::OpenPage(content1, [this] { FinishedContent1(); });
}

void SanguoPlotConfig::FinishedContent1() {
  UI::ContentInfo page;
  page.title = "抉择";
  page.content = "你选择谁来成为汉室皇帝？";
  page.yesBtnContent = firstWarlord;
  page.noBtnContent = secondWarlord;
  page.showMask = false;
  page.autoCloseTime = 0;
  page.style = UI::ContentInfo::Style::Normal;
  // Each answer records its history before its page opens, so the choice does not depend on the
  // page being read to the end. Both branches meet again in FinishedPlot().
  page.yesBtn = [this] {
    if (auto* s = Storage()) s->ActiveHistory("9999");
    eng::Log::Info("chapter: the choice unlocks history 9999");
    ChapterServices::OpenPage(paskPlot, [this] { FinishedPlot(); });
  };
  page.noBtn = [this] {
    if (auto* s = Storage()) s->ActiveHistory("10000");
    eng::Log::Info("chapter: the choice unlocks history 10000");
    ChapterServices::OpenPage(quadePlot, [this] { FinishedPlot(); });
  };
  ChapterServices::ShowMessage(page);
}

void SanguoPlotConfig::FinishedPlot() {
  ChapterServices::OpenPage(crossPlot, [this] { ToMainScene(); });
}

void SanguoPlotConfig::ToMainScene() { ChapterServices::ToMainScene(); }

// ---- the special chapter's opening

TarvinPlotConfig TarvinPlotConfig::Load(const std::string& file) {
  TarvinPlotConfig c;
  Read(ReadChapterFile(file), "content", c.content);
  return c;
}

TarvinPlotConfig& TarvinPlotConfig::Instance() {
  static TarvinPlotConfig c = Load(Config::GameConfig::Instance().tarvinPlotConfig);
  return c;
}

void TarvinPlotConfig::Show() {
  ChapterServices::OpenPage(content, [this] { FinishedContent(); });
}

// Runs as the page's continuation, so the progress stays as it was until the page is finished.
void TarvinPlotConfig::FinishedContent() {
  auto* s = Storage();
  if (auto* plot = s ? s->Plot() : nullptr) plot->value((int)GameData::NormalItem::PlotSign::TarvinFinished);
}

void RegisterChapters() {
  // Instance() is called inside the lambda, which puts off reading the data file until the chapter
  // is shown.
  LevelSeams::showChapter = [] { SanguoPlotConfig::Instance().Show(); };
}

}  // namespace GameScripts::Game::Plot
