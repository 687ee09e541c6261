/*
 * Offers a path prompt and a yes/no dialog inside the game, plus small components for trying
 * things out in a scene. The prompt and the dialog work alike: they show a window, suspend, and
 * resume once a button handler has written the answer into state shared with the waiting task. The
 * components act on their own from the engine's callbacks.
 */
#include "foundation/dev/DevTools.h"

#include <filesystem>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiBuild.h"
#include "foundation/messagebox/MessageBox.h"
#include "foundation/scene/SceneBase.h"
#include "foundation/scene/SceneMgr.h"
#include "foundation/ui/UIManager.h"

namespace GameScripts::FileOperator {
using namespace eng::ui;

namespace {
// The in-game path prompt. `mustExist`: only an existing path is accepted.
eng::Task<std::optional<std::string>> Prompt(std::string title, std::string startPath, bool mustExist) {
  auto* scene = Managers::SceneMgr::CurrentScene();
  auto* ui = scene ? scene->uiManager.get() : nullptr;
  auto* root = ui ? ui->uiRoot.get() : nullptr;
  // Without a scene, screen manager or root there is nowhere to put the window; the caller gets
  // the same empty result as for a cancelled prompt.
  if (!root) {
    eng::Log::Warn("path prompt: no screen root in this scene");
    co_return std::nullopt;
  }
  auto win = CreateWindow("PathPrompt", root, title, {1000, 420});
  auto* field = CreateInputField("inputPath", win.body, "输入路径", {860, 72});
  field->setText(startPath);
  Place(field, Anchor::Top, {0, -40});
  auto* hint = CreateText("hint", win.body, "", Skin::SmallSize, Skin::Vermilion, eng::TextAlign::MiddleCenter, {860, 40});
  Place(hint, Anchor::Top, {0, -130});
  auto* ok = CreateButton("btnSure", win.body, Skin::kOk);
  Place(ok, Anchor::Bottom, {-150, 40});
  auto* cancel = CreateButton("btnCancel", win.body, Skin::kCancel, {240, 80}, ButtonStyle::Secondary);
  Place(cancel, Anchor::Bottom, {150, 40});
  // The outer optional tells whether there is an answer, the inner one whether it is a path: an
  // empty inner value means cancelled. It is shared because the button handlers and the waiting
  // task both hold it.
  auto done = std::make_shared<std::optional<std::optional<std::string>>>();
  eng::Ref<InputField> fieldRef(field);
  eng::Ref<Text> hintRef(hint);
  ok->onClick.AddListener([done, fieldRef, hintRef, mustExist] {
    std::string p = fieldRef ? fieldRef->text() : std::string();
    std::error_code ec;
    // An empty path is refused even when the path need not exist. The error code overload returns
    // false on a file system error instead of throwing out of the click handler, so such a path is
    // refused too and the prompt stays open.
    if (p.empty() || (mustExist && !std::filesystem::exists(p, ec))) {
      if (hintRef) hintRef->text = "路径不存在：" + p;
      return;
    }
    *done = std::optional<std::string>(p);
  });
  cancel->onClick.AddListener([done] { *done = std::optional<std::string>(); });
  win.btnClose->onClick.AddListener([done] { *done = std::optional<std::string>(); });
  eng::Ref<eng::GameObject> winRef = win.root->ref();
  // The window can also vanish without a click, for example with its parent. Without the second
  // test the task would then wait with no button left to answer it.
  auto answered = [done, winRef] { return done->has_value() || !winRef; };
  co_await eng::WaitUntil(answered);
  if (auto* w = winRef.get()) eng::GameObject::Destroy(w);
  // A window that vanished unanswered counts as cancelled.
  std::optional<std::string> result = done->has_value() ? **done : std::nullopt;
  if (result) eng::Log::Info(*result);
  co_return result;
}
}  // namespace

eng::Task<std::optional<std::string>> WindowController::ShowLoadFileDialog(std::string defaultPath) {
  return Prompt("打开项目（JSON文件）", defaultPath, true);
}

// The argument is ignored; the prompt starts at the Resources folder. Any existing path is
// accepted, whether file or folder.
eng::Task<std::optional<std::string>> WindowController::ShowLoadDictionaryDialog(std::string) {
  return Prompt("打开项目", eng::Assets::DataDir() + "/Resources", true);
}

eng::Task<std::optional<std::string>> WindowController::SaveProject() {
  // The target need not exist yet, so a new file name can be entered.
  return Prompt("保存项目", eng::Assets::DataDir(), false);
}

// Returns 1 for yes and 2 for no. While waiting, 0 means unanswered, and it is also the result
// when there is no message box to show.
eng::Task<int> WindowController::ShowDialog(std::string content, std::string title, std::string yesContent,
                                            std::string noContent) {
  auto* box = UI::MessageBox::Current();
  if (!box) co_return 0;
  auto code = std::make_shared<int>(0);
  UI::ContentInfo p;
  p.title = title;
  p.content = content;
  p.yesBtnContent = yesContent;
  p.noBtnContent = noContent;
  p.yesBtn = [code] { *code = 1; };
  p.noBtn = [code] { *code = 2; };
  box->Show(p);
  auto answered = [code] { return *code != 0; };
  co_await eng::WaitUntil(answered);
  co_return *code;
}

}  // namespace GameScripts::FileOperator

namespace GameScripts::Test {

void EquipUnlocker::Update() {
  bool shift = eng::Input::GetKey(eng::Key::LeftShift) || eng::Input::GetKey(eng::Key::RightShift);
  // Shift is tested as held and P as newly pressed, so holding both unlocks once, not on every
  // frame.
  if (!shift || !eng::Input::GetKeyDown(eng::Key::P)) return;
  if (unlock && unlock(id, type)) eng::Log::Info("equipment unlocked for every campaign: " + id);
  else eng::Log::Warn("equipment unlocker: no equipment row " + id + " " + type);
}

// Written on every update, so an edited timescale takes effect at once and a scale set elsewhere
// is overwritten.
void EngineTest::Update() { eng::Time::setTimeScale(timescale); }

bool TestCollider2D::Overlaps() const {
  auto* box = b.get();
  if (!box) return false;
  // The box is tested as if moved by target, without moving it: at (2, 0) with size (2, 2), no
  // offset and target (1, 0), it covers x 2 to 4 and y -1 to 1.
  eng::Vec2 p = box->transform().position().xy() + box->offset + target;
  eng::Rect r{p.x - box->size.x / 2, p.y - box->size.y / 2, box->size.x, box->size.y};
  return area.Overlaps(r);
}

// Disabling and enabling the component repeats the test with the current values.
void TestCollider2D::OnEnable() { eng::Log::Info(Overlaps() ? "True" : "False"); }

}  // namespace GameScripts::Test
