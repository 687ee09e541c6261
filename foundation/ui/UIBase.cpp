/*
 * Implements the shared opening, closing and teardown steps of screens. A button press goes to
 * Close, which raises the derived class's own event and asks the current scene's UI manager to
 * unload the screen; OnEnter and OnExit switch the joystick. Teardown can come from the manager or
 * from the engine destroying the component, and both ways meet in Deinit, where a flag lets
 * OnDeinit run once.
 */
#include "foundation/ui/UIBase.h"

#include "engine/ui/Button.h"
#include "foundation/scene/SceneBase.h"
#include "foundation/scene/SceneMgr.h"
#include "foundation/ui/UIManager.h"

namespace GameScripts::UI {
using Managers::SceneMgr;

const UIArgs& EmptyArgs() {
  // A static, so the returned reference stays valid for callers that keep it.
  static const UIArgs empty;
  return empty;
}

void SetSceneJoystick(bool enabled) {
  if (auto* scene = SceneMgr::CurrentScene())
    if (auto* j = scene->joystick.get()) j->setEnabled(enabled);
}

namespace {
Managers::UIManager* CurrentUI() {
  auto* scene = SceneMgr::CurrentScene();
  return scene ? scene->uiManager.get() : nullptr;
}
}  // namespace

bool UIBase::CanClose() { return gameObject() && gameObject()->activeSelf(); }

void UIBase::OnExit(const UIArgs&) {
  if (!onCloseEvent.Empty()) onCloseEvent.Invoke();
}

void UIBase::Deinit(const UIArgs& args) {
  if (_deinited) return;
  // Set before the call, so a destruction triggered inside OnDeinit does not run it again.
  _deinited = true;
  OnDeinit(args);
}

void UIBase::OnDestroy() { Deinit(EmptyArgs()); }

void UIBase::UnloadSelf() {
  if (auto* ui = CurrentUI()) ui->UnloadUI(this, false);
}

// ---- UIWindow
bool UIWindow::CanClose() {
  // A window whose close button is missing or hidden reports that it cannot be closed.
  auto* b = btnClose.get();
  return UIBase::CanClose() && b && b->gameObject()->activeSelf();
}

void UIWindow::OnInit(const UIArgs& args) {
  UIBase::OnInit(args);
  if (auto* b = btnClose.get()) {
    b->onClick.RemoveAllListeners();
    // The listener holds a reference and checks it, so a press after the window is gone does
    // nothing.
    eng::Ref<UIWindow> self(this);
    b->onClick.AddListener([self] {
      if (auto* w = self.get()) w->Close();
    });
  }
}

void UIWindow::OnEnter(const UIArgs& args) {
  UIBase::OnEnter(args);
  SetSceneJoystick(false);
}

void UIWindow::OnExit(const UIArgs& args) {
  UIBase::OnExit(args);
  SetSceneJoystick(true);
}

void UIWindow::Close() {
  // This is the window's own event, which hides the base member of the same name; UIBase::OnExit
  // raises the other.
  onCloseEvent.Invoke();
  if (auto* ui = CurrentUI()) ui->UnloadUI(this, true);
}

// ---- UIScreen
void UIScreen::OnInit(const UIArgs& args) {
  UIBase::OnInit(args);
  if (auto* b = backBtn.get()) {
    eng::Ref<UIScreen> self(this);
    b->onClick.AddListener([self] {
      if (auto* s = self.get()) s->Close();
    });
  }
}

void UIScreen::OnEnter(const UIArgs& args) {
  UIBase::OnEnter(args);
  SetSceneJoystick(false);
}

void UIScreen::OnExit(const UIArgs& args) {
  UIBase::OnExit(args);
  SetSceneJoystick(true);
}

void UIScreen::Close() {
  onCloseEvent.Invoke();
  // The screen is unloaded while its scene is still current, because the manager is found through
  // that scene; the switch comes last.
  if (auto* ui = CurrentUI()) ui->UnloadUI(this, false);
  SceneMgr::ChangeScene(backToScene);
}

}  // namespace GameScripts::UI
