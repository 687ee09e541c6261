/*
 * Passes message pages and sounds to installed sinks, and falls back to the log and the root
 * object's sound manager when none is set.
 */
#include "data/rules/DataNotices.h"

#include "engine/core/Log.h"
#include "foundation/GlobalScript.h"
#include "foundation/sound/SoundManager.h"

namespace GameScripts::GameData {

namespace {
// Built on first use, so a sink can be set during another file's static initialisation.
DataNotices::PageSink& Pages() {
  static DataNotices::PageSink s;
  return s;
}
DataNotices::AudioSink& Audio() {
  static DataNotices::AudioSink s;
  return s;
}
}  // namespace

void NoticePage::Close(CloseType how) const {
  if (how == CloseType::Yes && yesBtn) yesBtn();
  if (onClosed) onClosed(how);
}

void DataNotices::SetPageSink(PageSink sink) { Pages() = std::move(sink); }
void DataNotices::SetAudioSink(AudioSink sink) { Audio() = std::move(sink); }

void DataNotices::Show(const NoticePage& page) {
  if (Pages()) {
    Pages()(page);
    return;
  }
  eng::Log::Info("消息: " + page.title + " " + page.content);
  RewardLedger::Shown(page.rewards, page.title);
  // Without a confirm button, a page with autoCloseTime 3 closes as Time; with a button, or with
  // 0, it closes as Yes.
  page.Close(page.yesBtn || page.autoCloseTime <= 0 ? NoticePage::CloseType::Yes : NoticePage::CloseType::Time);
}

void DataNotices::PlayAudio(const std::string& name, float volume) {
  if (Audio()) {
    Audio()(name, volume);
    return;
  }
  auto* g = GameScripts::GlobalScript::Instance();
  if (auto* sound = g ? g->soundManager.get() : nullptr) sound->PlayAudio(name, false, volume);
}

}  // namespace GameScripts::GameData
