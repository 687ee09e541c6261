/*
 * Builds the shared placeholder window: a registered builder makes the frame, a caption and a text
 * area, then lets the caller add its own parts. On entry the window fills the text through
 * describe, and on exit it runs onExit.
 */
#include "run_screens/standins/StandInWindow.h"

#include "engine/ui/UiBuild.h"
#include "foundation/GameConfig.h"

namespace GameScripts::UI {
using namespace eng::ui;

void StandInWindow::OnEnter(const UIArgs& args) {
  UIWindow::OnEnter(args);
  // describe is optional; without it the text is cleared.
  if (auto* t = textArgument.get()) t->text = describe ? describe(args) : "";
}

void StandInWindow::OnExit(const UIArgs& args) {
  UIWindow::OnExit(args);
  if (onExit) onExit();
}

void RegisterStandIn(const std::string& uiName, const std::string& title,
                     std::function<std::string(const UIArgs&)> describe, std::function<void(StandInParts&)> extra) {
  // Captured by value, because uiName and title are references that may be gone when the builder
  // runs.
  Config::GameConfig::Instance().RegisterUI(uiName, [=](eng::GameObject* parent) -> eng::GameObject* {
    auto w = CreateWindow(uiName, parent, title, {1000, 620});
    auto* ui = w.root->AddComponent<StandInWindow>();
    ui->btnClose = eng::Ref<Button>(w.btnClose);
    ui->describe = describe;
    auto* caption = CreateText("caption", w.body, uiName + "（建设中）", Skin::SmallSize, Skin::InkSoft,
                               eng::TextAlign::MiddleCenter, {900, 40});
    Place(caption, Anchor::Top, {0, -14});
    auto* arg = CreateText("textArgument", w.body, "", Skin::BodySize, Skin::Ink, eng::TextAlign::UpperCenter,
                           {900, 340});
    Place(arg, Anchor::Top, {0, -64});
    ui->textArgument = eng::Ref<Text>(arg);
    StandInParts parts{ui, w.body};
    // Called last, so extra finds the window and its text ready and can set onExit.
    if (extra) extra(parts);
    return w.root;
  });
}

void RegisterStandIns() {
}

}  // namespace GameScripts::UI
