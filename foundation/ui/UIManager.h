// UIManager: one per scene, reached as SceneMgr::CurrentScene()->uiManager.
//
// Every screen is a direct child of `uiRoot` named after the screen. LoadUI reuses that child or
// builds the screen's template (GameConfig's screen registry, so this class includes no screen),
// calls OnInit once per created copy, OnEnter on every load, activates it and brings it to the
// front. UnloadUI calls OnExit, then hides it or (destroy) calls OnDeinit and destroys it.
//
// Front layers: RegFrontLayer pushes an action that the next UnloadFront (Escape) pops and runs.
// It returns a handle; Remove() takes the layer off again, and a layer whose owner object is gone
// is skipped, so Escape never runs the action of a panel that has closed meanwhile.
//
// Automation: scripts' `expect ui NAME` / `wait_until ui NAME` ask the current scene's manager
// whether the screen NAME is open and active.
#pragma once
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "foundation/ui/UIBase.h"

namespace eng::ui {
class Canvas;
class Button;
}  // namespace eng::ui

namespace GameScripts::Managers {

// A page for the scene's message box: title, text, confirm / cancel actions, self-closing seconds.
struct MessagePage {
  std::string title = "提示";
  std::string content;
  bool mask = false;
  bool showYes = true, showNo = false;
  std::string yesText = "确定", noText = "取消";
  std::function<void()> onYes, onNo;
  float autoClose = 0;
};

class UIManager : public eng::Component {
 public:
  class FrontLayer {
   public:
    FrontLayer() = default;
    // Takes the layer off the stack (nothing when it was popped already).
    void Remove();
    bool registered() const;

   private:
    friend class UIManager;
    struct Entry {
      std::function<void()> pop;
      eng::Ref<eng::GameObject> owner;
      bool hasOwner = false;
      bool removed = false;
    };
    std::weak_ptr<Entry> entry_;
  };

  eng::Ref<eng::Component> interactButton;
  eng::Ref<eng::GameObject> uiRoot;
  eng::Ref<eng::ui::Canvas> canvas;
  eng::Ref<eng::GameObject> tipsText;   // template of a rising tip (an inactive text)
  eng::Ref<eng::GameObject> frontLayer; // parent of the tips, above the screens
  eng::Ref<eng::GameObject> uiMask;
  eng::Ref<eng::ui::Button> descCloseBtn;
  eng::Ref<eng::Component> messageBox;  // the scene's message box

  // The message box shows pages through this (set by the message box's module); without one a
  // page falls back to a rising tip and the log.
  static std::function<void(UIManager&, const MessagePage&)> messageBoxHook;

  void Init();
  template <class T = UI::UIBase>
  T* LoadUI(const std::string& uiName, const UI::UIArgs& args = UI::EmptyArgs()) {
    UI::UIBase* ui = LoadUIBase(uiName, args, [](UI::UIBase* b) { return dynamic_cast<T*>(b) != nullptr; });
    return static_cast<T*>(ui);
  }
  template <class T = UI::UIBase>
  T* GetUI(const std::string& uiName) const {
    auto* go = FindScreen(uiName);
    return go ? go->GetComponent<T>() : nullptr;
  }
  void UnloadUI(const std::string& uiName, bool destroy);
  void UnloadUI(UI::UIBase* ui, bool destroy);
  void UnloadAll();
  FrontLayer RegFrontLayer(std::function<void()> popFunc, eng::GameObject* owner = nullptr);
  // Escape: the newest front layer, else the frontmost closable window; an open full screen in
  // front of the windows goes back when its back button shows, else it stops the search.
  bool UnloadFront();
  bool HasFrontLayer() const;
  void ShowTips(const std::string& content);
  void ShowMessage(const MessagePage& page);
  void ShowMessage(const std::string& title, const std::string& content);

  // Whether the screen is a child of the root and active (automation).
  bool IsOpen(const std::string& uiName) const;
  int frontLayerCount() const;

  void Awake() override;
  void OnDestroy() override;

 private:
  eng::GameObject* FindScreen(const std::string& uiName) const;
  UI::UIBase* LoadUIBase(const std::string& uiName, const UI::UIArgs& args,
                         const std::function<bool(UI::UIBase*)>& isT);
  std::vector<std::shared_ptr<FrontLayer::Entry>> _frontLayers;
};

}  // namespace GameScripts::Managers
