// ArchiveUI: the archive window. Lists the save folders newest first and loads one (Load) or saves
// the current game into one (Save), by the ArchiveArgs it is opened with.
//
// Listing: only the folders the save store accepts (digits, no links; the others are skipped with
// a log line), ordered by a stable sort of their last-write times and shown from the newest down,
// numbered N to 1, each with its time as "MM/dd/yyyy HH:mm:ss" and the current-save sign.
//
// Load: no question. The archive is read first, while the game still points at the current save:
// every record file is checked, then the whole game state is loaded from it. Only when that has
// succeeded does the folder become the current save, get its time set to now (it heads the next
// listing) and the story dispatcher scene start. A folder that cannot be read leaves the previous
// save current and in memory, its own files untouched, and shows "提示".
//
// Save: the current save is refused silently; another folder asks "注意" / "即将覆盖原有存档，是否
// 确认？" and on 确定 is replaced by a copy of the current save; `btnAdd` copies it into a new folder.
// Either ends with "提示" / "保存成功", whose 确定 closes the window, or, when the copy failed
// (refused target, missing source, an I/O error), with "提示" and a failure text, nothing changed.
// Saving never changes the current save. Every page has the mask.
#pragma once
#include <chrono>
#include <string>

#include "engine/async/Task.h"
#include "foundation/ui/ArchiveArgs.h"
#include "foundation/ui/UIBase.h"

namespace eng::ui {
class Text;
class Button;
}  // namespace eng::ui

namespace GameScripts::UI {

class ArchiveUI : public UIWindow {
 public:
  std::string itemTemplate = "ArchiveItem";
  eng::Ref<eng::GameObject> root;
  eng::Ref<eng::ui::Button> btnAdd;
  eng::Ref<eng::ui::Text> title;
  // Shown over the list when there is no folder to load.
  eng::Ref<eng::ui::Text> emptyHint;

  ArchiveOpenType mode() const { return _mode; }

  void OnEnter(const UIArgs& args) override;

  // "MM/dd/yyyy HH:mm:ss" in local time.
  static std::string FormatTime(std::chrono::system_clock::time_point t);
  // The staged load described above; true once the archive is the current save and loaded (the
  // scene switch is the caller's).
  static eng::Task<bool> LoadArchive(std::string saveName);

 private:
  void Refresh();
  void OnLoadClicked(const std::string& name);
  void OnSaveClicked(const std::string& name);
  void OnAddClicked();
  void ShowSaveResult(bool ok);
  ArchiveOpenType _mode = ArchiveOpenType::Load;
  bool _loading = false;
};

// Registers the menu windows of the run: "ArchiveUI", "ChapterUI", "SandBoxUI", "GmUI" and the
// archive entry template.
void RegisterMenuWindows();

}  // namespace GameScripts::UI
