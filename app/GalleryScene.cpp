// Widget gallery (test scene, `--scene gallery`): every widget of the UI toolkit in the house look,
// with Chinese text, for scripted UI tests and screenshots.
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiBuild.h"

namespace {
using namespace eng;
using namespace eng::ui;

void BuildGallery() {
  auto* cam = GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  cam->AddComponent<Camera>()->backgroundColor = Color::Rgb(58, 44, 32);

  Canvas* canvas = CreateCanvas("uiRoot");
  GameObject* root = canvas->gameObject();
  Image* bg = CreatePanel("bg", root, {0, 0}, "panel");
  RT(bg->gameObject())->Fill().SetOffsets({24, 24}, {-24, -24});

  Text* title = CreateText("textTitle", root, "控件一览", Skin::TitleSize, Skin::Ink, TextAlign::MiddleCenter, {600, 70});
  title->bold = true;
  Place(title, Anchor::Top, {0, -40});

  Text* status = CreateText("textStatus", root, "尚未点击", Skin::BodySize, Skin::Vermilion, TextAlign::MiddleLeft,
                            {700, 50});
  Place(status, Anchor::TopLeft, {80, -120});

  GameObject* column = CreateUiObject("buttons", root, {300, 400});
  Place(column, Anchor::TopLeft, {80, -200});
  AddVerticalLayout(column, 16, {}, TextAlign::UpperLeft);
  Button* btnSure = CreateButton("btnSure", column, Skin::kOk);
  Button* btnCancel = CreateButton("btnCancel", column, Skin::kCancel, {240, 80}, ButtonStyle::Secondary);
  Button* btnOff = CreateButton("btnOff", column, "不可用", {240, 80});
  btnOff->interactable = false;
  btnSure->onClick.AddListener([status] {
    status->text = "点击了确定";
    Log::Info("gallery clicked 确定");
  });
  btnCancel->onClick.AddListener([status] {
    status->text = "点击了取消";
    Log::Info("gallery clicked 取消");
  });
  Log::Info("enter scene gallery");
}

SceneRegistrar reg("gallery", BuildGallery);
}  // namespace
