/*
 * Builds the camera, canvas layers and manager object that a scene starts from, and returns
 * pointers to the parts the scene goes on to use. Creation order under the canvas matters, since
 * later siblings cover earlier ones: content, then uiRoot, then frontLayer.
 */
#include "foundation/ui/Widgets.h"

#include "engine/render/Camera.h"
#include "engine/ui/UiBuild.h"
#include "foundation/ui/UIManager.h"

namespace GameScripts::UI::Widgets {
using namespace eng::ui;

SceneFrame BuildSceneFrame(const std::string& sceneObjectName, eng::Color background) {
  SceneFrame f;
  auto* cam = eng::GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  cam->AddComponent<eng::Camera>()->backgroundColor = background;

  auto* canvas = CreateCanvas("Canvas");
  f.canvas = canvas->gameObject();
  f.content = CreateUiObject("content", f.canvas);
  RT(f.content)->Fill();
  auto* uiRoot = CreateUiObject("uiRoot", f.canvas);
  RT(uiRoot)->Fill();
  auto* front = CreateUiObject("frontLayer", f.canvas);
  RT(front)->Fill();
  // The rising tip: light text on a dark plate, between the title banner and the buttons, where it
  // covers nothing a player needs.
  auto* tip = CreatePanel("tipsText", front, {1000, 84}, "panel_dark");
  // Neither the plate nor its text takes raycasts, so a tip passing over a control does not
  // swallow the press.
  tip->raycastTarget = false;
  auto* tipText = CreateText("text", tip->gameObject(), "", 40, Skin::TextLight, eng::TextAlign::MiddleCenter, {960, 76});
  tipText->shadow = true;
  tipText->raycastTarget = false;
  Place(tip, Anchor::Center, {0, 230});
  tip->gameObject()->SetActive(false);

  f.sceneObject = eng::GameObject::Create(sceneObjectName);
  f.ui = f.sceneObject->AddComponent<Managers::UIManager>();
  // UIManager finds its objects only through these references: UIManager::Init visits no screens
  // without uiRoot, and ShowTips only logs while frontLayer or tipsText is empty.
  f.ui->uiRoot = uiRoot->ref();
  f.ui->canvas = eng::Ref<Canvas>(canvas);
  f.ui->frontLayer = front->ref();
  f.ui->tipsText = tip->gameObject()->ref();
  return f;
}

}  // namespace GameScripts::UI::Widgets
