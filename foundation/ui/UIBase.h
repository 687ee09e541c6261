// Screen base classes. Every screen is a component derived from UIBase on a direct child of a
// scene's screen root, named after the screen. The screen manager drives the life cycle:
// OnInit once per created copy, OnEnter on every opening, OnExit on every closing (raises the base
// close event), OnDeinit before the copy is destroyed or its scene ends.
//
// UIWindow closes with its close button (its own close event first, then the base one through
// OnExit, then it is destroyed); UIScreen closes with its back button (own event, hidden, then the
// switch to `backToScene`). Both switch the scene's joystick off while open (no count).
#pragma once
#include <any>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/UiEvent.h"

namespace eng::ui {
class Button;
}

namespace GameScripts::UI {

using UIArgs = std::vector<std::any>;
// The shared empty argument array.
const UIArgs& EmptyArgs();

class UIBase : public eng::Component {
 public:
  eng::ui::UiEvent<> onCloseEvent;

  // The screen's object has its own active flag set.
  virtual bool CanClose();
  virtual void OnInit(const UIArgs& args) {}
  virtual void OnDeinit(const UIArgs& args) {}
  virtual void OnEnter(const UIArgs& args) {}
  // Raises onCloseEvent.
  virtual void OnExit(const UIArgs& args);
  // Hides the screen without destroying it.
  void UnloadSelf();

  // OnDeinit once per copy: the screen manager calls this when it destroys the screen or its scene
  // ends. The engine tears a scene down children first, so the screens are gone before their manager
  // hears of it; a screen destroyed without its OnDeinit therefore runs it itself (its own widgets
  // are already gone by then).
  void Deinit(const UIArgs& args);
  bool deinited() const { return _deinited; }
  void OnDestroy() override;

 private:
  bool _deinited = false;
};

class UIWindow : public UIBase {
 public:
  eng::Ref<eng::ui::Button> btnClose;
  // The window's own close event: raised only by Close() (the close button).
  eng::ui::UiEvent<> onCloseEvent;

  bool CanClose() override;
  void OnInit(const UIArgs& args) override;
  void OnEnter(const UIArgs& args) override;
  void OnExit(const UIArgs& args) override;
  virtual void Close();
};

class UIScreen : public UIBase {
 public:
  eng::Ref<eng::ui::Button> backBtn;  // may be empty
  std::string backToScene;
  eng::ui::UiEvent<> onCloseEvent;

  void OnInit(const UIArgs& args) override;
  void OnEnter(const UIArgs& args) override;
  void OnExit(const UIArgs& args) override;
  virtual void Close();
};

// Switches the current scene's joystick on or off (when the scene has one).
void SetSceneJoystick(bool enabled);

}  // namespace GameScripts::UI
