/*
 * Lists the save folders in a window that loads or overwrites them, depending on the mode taken
 * from the open arguments. OnEnter sets the mode and Refresh rebuilds the rows, whose clicks go to
 * OnLoadClicked or OnSaveClicked. Loading checks the record files, switches the current save,
 * reloads the game state and moves to the init scene; if the reload fails, the earlier save and
 * state are put back. Saving copies the current save over the chosen one after a confirmation, or
 * asks for a new one, and then shows the result.
 */
#include "run_screens/ArchiveUI.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiBuild.h"
#include "foundation/GameConfig.h"
#include "foundation/GlobalScript.h"
#include "foundation/messagebox/MessageBox.h"
#include "foundation/save/AtomicFile.h"
#include "foundation/save/Json.h"
#include "foundation/save/SaveMgr.h"
#include "foundation/scene/SceneBase.h"
#include "foundation/scene/SceneMgr.h"
#include "foundation/ui/UIManager.h"
#include "run_screens/ArchiveItem.h"

namespace GameScripts::UI {
using namespace eng::ui;
using Components::ArchiveItem;
using Managers::SceneMgr;
namespace fs = std::filesystem;

namespace {
Managers::UIManager* CurrentUi() {
  auto* scene = SceneMgr::CurrentScene();
  return scene ? scene->uiManager.get() : nullptr;
}

// Prefers the message box. The fallback passes on only title and text, so the page's button
// callbacks do not reach it; with neither a box nor a current scene's UI manager, nothing is
// shown.
void ShowPage(ContentInfo page) {
  page.showMask = true;
  if (auto* box = MessageBox::Current()) {
    box->Show(page);
    return;
  }
  if (auto* ui = CurrentUi()) ui->ShowMessage(page.title, page.content);
}

// Every record file of the folder parses as JSON; the first one that does not is named.
bool CheckRecordFiles(const std::string& dir, std::string& bad) {
  std::error_code ec;
  fs::recursive_directory_iterator it(dir, fs::directory_options::none, ec), end;
  if (ec) {
    bad = dir;
    return false;
  }
  for (; it != end; it.increment(ec)) {
    if (ec) {
      bad = dir;
      return false;
    }
    auto st = it->symlink_status(ec);
    // symlink_status does not follow links, so a link to a file is seen as a link and skipped.
    // Directories are skipped as entries too, while the iterator still walks into them.
    if (fs::is_symlink(st) || !fs::is_regular_file(st)) continue;
    if (it->path().extension() != ".data") continue;
    auto text = AtomicFile::Read(it->path().string());
    if (!text) continue;
    try {
      Json::Document::Parse(*text);
    } catch (const std::exception&) {
      bad = it->path().string();
      return false;
    }
  }
  return true;
}
}  // namespace

// Uses local time; a four-digit year gives 19 characters, which fits the buffer with its
// terminator.
std::string ArchiveUI::FormatTime(std::chrono::system_clock::time_point t) {
  std::time_t tt = std::chrono::system_clock::to_time_t(t);
  std::tm tm{};
  localtime_r(&tt, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%m/%d/%Y %H:%M:%S", &tm);
  return buf;
}

eng::Task<bool> ArchiveUI::LoadArchive(std::string saveName) {
  const auto started = std::chrono::steady_clock::now();
  auto* g = GlobalScript::Instance();
  std::string dir = SaveMgr::GetSavePath(saveName);
  std::error_code ec;
  // Serves the checks made before anything is switched, so it has no state to restore and can tell
  // the player that the current save is unchanged.
  auto failed = [&](const std::string& why) {
    eng::Log::Error("读取档案失败: " + saveName + " (" + why + ")");
    ContentInfo page;
    page.title = "提示";
    page.content = "档案读取失败，文件可能已损坏。当前存档未改变。";
    page.yesBtn = [] {};
    ShowPage(page);
    return false;
  };
  if (!g) co_return failed("no root object");
  // A link is refused even when it points to a real directory, because the first check looks at
  // the link itself.
  if (dir.empty() || fs::is_symlink(fs::symlink_status(dir, ec)) || !fs::is_directory(dir, ec))
    co_return failed("not a save folder");
  std::string bad;
  if (!CheckRecordFiles(dir, bad)) co_return failed("unreadable record " + bad);

  // The whole state is read from the archive; until that has worked the previous save stays the
  // one in memory and the one written to.
  std::string previous = SaveMgr::CurrentSaveName();
  // These members are put back if LoadDatas fails. Any further state that it comes to replace has
  // to be kept and restored here as well.
  auto prevPlayer = g->playerGameData;
  auto prevTiles = g->tileDataManager;
  auto prevDatas = g->datas;
  // LoadDatas is given no folder name, so the current save has to be switched before it starts.
  SaveMgr::ChangeCurrentSave(saveName);
  bool ok = true;
  std::string error;
  try {
    co_await g->LoadDatas();
  } catch (const eng::TaskCanceled&) {
    ok = false;
    error = "canceled";
  } catch (const std::exception& e) {
    ok = false;
    error = e.what();
  }
  if (!ok) {
    SaveMgr::ChangeCurrentSave(previous);
    // The global object is fetched again because it may have gone away during the await.
    if (auto* gg = GlobalScript::Instance()) {
      gg->playerGameData = prevPlayer;
      gg->tileDataManager = prevTiles;
      gg->datas = prevDatas;
    }
    eng::Log::Error("读取档案失败: " + saveName + " (" + error + ")，仍使用存档 " + previous);
    co_return false;  // LoadDatas has told the player
  }
  SaveMgr::TouchSave(saveName);
  // Repeatable runs (--seed): a loaded archive plays on from the run's seed, so loading it in a
  // relaunched game or in the same one rolls the same from here on.
  if (eng::App::options().hasSeed) eng::Random::Seed(eng::App::options().seed);
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
  eng::Log::Info("archive loaded: " + saveName + " (" + std::to_string(ms.count()) + " ms)");
  co_return true;
}

void ArchiveUI::OnEnter(const UIArgs& args) {
  UIWindow::OnEnter(args);
  // Load is the default. The first argument may be an ArchiveArgs or a plain int, where 0 means
  // Save and any other number Load; another type leaves the default.
  _mode = ArchiveOpenType::Load;
  if (!args.empty()) {
    if (auto* a = std::any_cast<ArchiveArgs>(&args[0])) _mode = a->type;
    else if (auto* i = std::any_cast<int>(&args[0])) _mode = *i == 0 ? ArchiveOpenType::Save : ArchiveOpenType::Load;
  }
  _loading = false;
  Refresh();
}

void ArchiveUI::Refresh() {
  // Hidden before the loop below, which destroys only active children: the add button lives under
  // the same root and survives the rebuild because it is inactive.
  if (auto* b = btnAdd.get()) b->gameObject()->SetActive(false);
  if (auto* r = root.get()) {
    auto children = r->children();
    for (auto& c : children)
      if (c->activeSelf()) eng::GameObject::DestroyImmediate(c.get());
  }
  std::error_code ec;
  fs::create_directories(SaveMgr::SavePath(), ec);
  auto saves = SaveMgr::ListSaves();
  // Sorted oldest first but walked from the end, so the newest save is on top while the numbers
  // follow age: three saves read 3, 2, 1 downwards.
  std::stable_sort(saves.begin(), saves.end(),
                   [](const SaveMgr::SaveFolder& a, const SaveMgr::SaveFolder& b) { return a.lastWrite < b.lastWrite; });
  if (auto* t = title.get()) t->text = _mode == ArchiveOpenType::Load ? "读\n取\n档\n案" : "保\n存\n档\n案";
  eng::Ref<ArchiveUI> self(this);
  int n = (int)saves.size();
  for (int i = n - 1; i >= 0; --i) {
    auto* r = root.get();
    if (!r) break;
    auto* go = eng::Templates::Has(itemTemplate) ? eng::Templates::Instantiate(itemTemplate, r) : nullptr;
    auto* item = go ? go->GetComponent<ArchiveItem>() : ArchiveItem::Create(r);
    if (!item) continue;
    item->gameObject()->name = "archive_" + saves[i].name;
    std::string name = saves[i].name;
    std::function<void()> click = [self, name] {
      auto* w = self.get();
      if (!w) return;
      if (w->_mode == ArchiveOpenType::Load) w->OnLoadClicked(name);
      else w->OnSaveClicked(name);
    };
    // The task is not awaited, so the list appears without waiting for the files and each row
    // fills on its own; binding ties the task to its row object.
    item->Setup(std::to_string(i + 1), name, FormatTime(saves[i].lastWrite), click)
        .BindTo(item->gameObject())
        .Forget("archive row " + name);
  }
  if (auto* h = emptyHint.get()) h->gameObject()->SetActive(n == 0 && _mode == ArchiveOpenType::Load);
  if (_mode == ArchiveOpenType::Save)
    if (auto* b = btnAdd.get()) {
      b->gameObject()->SetActive(true);
      // The rows were added after the button, so it is moved back to the end of the list.
      b->transform().SetAsLastSibling();
      b->onClick.RemoveAllListeners();
      b->onClick.AddListener([self] {
        if (auto* w = self.get()) w->OnAddClicked();
      });
    }
}

void ArchiveUI::OnLoadClicked(const std::string& name) {
  if (_loading) return;  // one load at a time; the window stays until the switch replaces it
  _loading = true;
  eng::Ref<ArchiveUI> self(this);
  // The lambda captures nothing and takes self and name as parameters, because parameters are
  // copied into the coroutine frame. Captures would belong to the temporary lambda object, which
  // is gone after this statement while the load may still be running.
  [](eng::Ref<ArchiveUI> self, std::string name) -> eng::Task<void> {
    bool ok = co_await LoadArchive(name);
    if (!ok) {
      if (auto* w = self.get()) w->_loading = false;
      co_return;
    }
    co_await SceneMgr::ToInitScene();
  }(self, name).Forget("load archive " + name);
}

void ArchiveUI::OnSaveClicked(const std::string& name) {
  // The current save is the source of the copy, so choosing it as the target would copy the folder
  // onto itself.
  if (name == SaveMgr::CurrentSaveName()) return;
  eng::Ref<ArchiveUI> self(this);
  ContentInfo page;
  page.title = "注意";
  page.content = "即将覆盖原有存档，是否确认？";
  // The current save's name is read when the player confirms, not when the page opens. The copy
  // needs no window, but the result page is shown only if this one still exists.
  page.yesBtn = [self, name] {
    bool ok = SaveMgr::CopySavesToPath(SaveMgr::CurrentSaveName(), name);
    if (auto* w = self.get()) w->ShowSaveResult(ok);
  };
  page.noBtn = [] {};
  ShowPage(page);
}

void ArchiveUI::OnAddClicked() {
  std::string made;
  bool ok = SaveMgr::TryNewGameAndSave(&made);
  if (ok) eng::Log::Info("archive added: " + made);
  ShowSaveResult(ok);
}

void ArchiveUI::ShowSaveResult(bool ok) {
  ContentInfo page;
  page.title = "提示";
  if (ok) {
    page.content = "保存成功";
    eng::Ref<ArchiveUI> self(this);
    // Only a success closes the window; after a failure it stays open so that the player can
    // choose again.
    page.yesBtn = [self] {
      if (auto* w = self.get())
        if (auto* ui = CurrentUi()) ui->UnloadUI(w, true);
    };
  } else {
    page.content = "保存失败，档案未被改动。";
    page.yesBtn = [] {};
  }
  ShowPage(page);
}

eng::GameObject* BuildArchiveUI(eng::GameObject* parent) {
  auto w = CreateWindow("ArchiveUI", parent, "档案", {1560, 940});
  auto* ui = w.root->AddComponent<ArchiveUI>();
  ui->btnClose = eng::Ref<Button>(w.btnClose);
  if (w.titleBar) w.titleBar->gameObject()->SetActive(false);
  // The vertical title banner on the left.
  auto* banner = CreatePanel("banner", w.body, {120, 560}, "panel_dark");
  Place(banner, Anchor::Left, {0, 0});
  auto* t = CreateText("title", banner->gameObject(), "读\n取\n档\n案", 56, Skin::Gold, eng::TextAlign::MiddleCenter,
                       {120, 540});
  t->bold = true;
  ui->title = eng::Ref<Text>(t);
  auto* scroll = CreateScrollView("list", w.body, {1300, 820}, true);
  Place(scroll, Anchor::Right, {0, -6});
  auto* content = scroll->content.get() ? scroll->content->gameObject() : scroll->gameObject();
  ui->root = content->ref();
  // Parented to the scroll view and not to its content, so that the hint is not among the children
  // Refresh clears.
  auto* hint = CreateText("emptyHint", scroll->gameObject(), "还没有存档，先开始一局新游戏吧。",
                          Skin::BodySize, Skin::TextLight, eng::TextAlign::MiddleCenter, {1100, 120});
  hint->raycastTarget = false;
  Place(hint, Anchor::Center, {0, 0});
  hint->gameObject()->SetActive(false);
  ui->emptyHint = eng::Ref<Text>(hint);
  auto* add = CreateButton("btnAdd", content, "＋ 新建档案", {1240, 100});
  AddLayoutElement(add->gameObject(), 1240, 100);
  add->gameObject()->SetActive(false);
  ui->btnAdd = eng::Ref<Button>(add);
  return w.root;
}

}  // namespace GameScripts::UI
