/*
 * Runs the import as one coroutine that Start launches and does not wait for. NewGame switches the
 * current save before the copy, and the data is loaded only after the copied files are in place.
 */
#include "foundation/save/LaunchSave.h"

#include <filesystem>

#include "engine/async/Task.h"
#include "engine/core/Log.h"
#include "foundation/GlobalScript.h"
#include "foundation/save/SaveMgr.h"
#include "foundation/scene/SceneMgr.h"

namespace GameScripts {
namespace fs = std::filesystem;

namespace {
// dir is taken by value so the coroutine frame keeps its own copy after Start's caller has gone
// on.
eng::Task<void> Run(std::string dir) {
  // Ends on success or on a finished start-up, so a failed one cannot wait forever; the check
  // below tells them apart.
  co_await eng::WaitUntil([] {
    auto* g = GlobalScript::Instance();
    return g && (g->Initialed() || g->startup.IsDone());
  });
  auto* g = GlobalScript::Instance();
  if (!g || !g->Initialed()) {
    eng::Log::Error("load-save: start-up failed, nothing is loaded");
    co_return;
  }
  std::error_code ec;
  const fs::path from = fs::u8path(dir);
  if (!fs::is_directory(from, ec)) {
    eng::Log::Error("load-save: not a save folder: " + dir);
    co_return;
  }
  const std::string name = SaveMgr::NewGame();
  const fs::path to = fs::u8path(SaveMgr::GetSavePath(name));
  fs::create_directories(to.parent_path(), ec);
  fs::copy(from, to, fs::copy_options::recursive, ec);
  if (ec) {
    eng::Log::Error("load-save: copy failed: " + ec.message());
    co_return;
  }
  SaveMgr::TouchSave(name);
  eng::Log::Info("load-save: loaded " + dir + " as save " + name);
  co_await g->LoadDatas();
  co_await Managers::SceneMgr::ToInitScene();
}
}  // namespace

void LaunchSave::Start(const std::string& dir) { Run(dir).Forget("load-save"); }

}  // namespace GameScripts
