#include "foundation/ui/SettingUI.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/UiBuild.h"
#include "foundation/GameConfig.h"
#include "foundation/GlobalScript.h"
#include "foundation/sound/SoundManager.h"

namespace GameScripts::UI {
using namespace eng::ui;

namespace {
Managers::SoundManager* Sound() {
  auto* g = GlobalScript::Instance();
  return g ? g->soundManager.get() : nullptr;
}
}  // namespace

void VolumeSlider::SetValueWithoutNotify(float v) {
  _value = std::clamp(v, 0.f, 1.f);
  if (auto* f = fill.get()) f->fillAmount = _value;
  if (auto* t = label.get()) t->text = std::to_string((int)std::lround(_value * 100)) + " %";
}

void VolumeSlider::FromPointer(const PointerEventData& e) {
  auto* rt = RT(gameObject());
  eng::Rect r = rt->rect();
  eng::Vec2 local = rt->ScreenToLocal(e.position);
  float v = r.w > 0 ? (local.x - r.x) / r.w : 0;
  SetValueWithoutNotify(v);
  if (onValueChanged) onValueChanged(_value);
}

void VolumeSlider::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (IsInteractable()) FromPointer(e);
}
void VolumeSlider::OnDrag(PointerEventData& e) {
  if (IsInteractable()) FromPointer(e);
}

void SettingUI::OnInit(const UIArgs& args) {
  UIWindow::OnInit(args);
  if (auto* s = musicSlider.get())
    s->onValueChanged = [](float v) {
      if (auto* sm = Sound()) sm->SetMusicVolume(v);
    };
  if (auto* s = audioSlider.get())
    s->onValueChanged = [](float v) {
      if (auto* sm = Sound()) sm->SetAudioVolume(v);
    };
}

void SettingUI::OnEnter(const UIArgs& args) {
  UIWindow::OnEnter(args);
  if (auto* sm = Sound()) {
    if (auto* s = musicSlider.get()) s->SetValueWithoutNotify(sm->MusicVolume());
    if (auto* s = audioSlider.get()) s->SetValueWithoutNotify(sm->AudioVolume());
  }
}

namespace {
VolumeSlider* Row(eng::GameObject* body, const std::string& name, const std::string& caption, float y) {
  auto* row = CreateUiObject(name + "Row", body, {760, 80});
  Place(row, Anchor::Top, {0, y});
  auto* cap = CreateText("caption", row, caption, Skin::BodySize, Skin::Ink, eng::TextAlign::MiddleLeft, {200, 60});
  Place(cap, Anchor::Left, {0, 0});
  auto* bar = CreateImage(name, row, nullptr, {420, 36}, Skin::InkSoft);
  Place(bar, Anchor::Center, {30, 0});
  auto* fill = CreateImage("fill", bar->gameObject(), nullptr, {420, 36}, Skin::Vermilion);
  RT(fill->gameObject())->Fill();
  fill->type = Image::Type::Filled;
  fill->fillMethod = Image::FillMethod::Horizontal;
  fill->raycastTarget = false;
  auto* val = CreateText("value", row, "100 %", Skin::BodySize, Skin::Ink, eng::TextAlign::MiddleRight, {120, 60});
  Place(val, Anchor::Right, {0, 0});
  auto* s = bar->gameObject()->AddComponent<VolumeSlider>();
  s->fill = eng::Ref<Image>(fill);
  s->label = eng::Ref<Text>(val);
  return s;
}

Config::UIRegistrar reg("SettingUI", [](eng::GameObject* parent) -> eng::GameObject* {
  auto w = CreateWindow("SettingUI", parent, "设置", {900, 480});
  auto* ui = w.root->AddComponent<SettingUI>();
  ui->btnClose = eng::Ref<Button>(w.btnClose);
  ui->musicSlider = eng::Ref<VolumeSlider>(Row(w.body, "musicSlider", "音乐音量", -60));
  ui->audioSlider = eng::Ref<VolumeSlider>(Row(w.body, "audioSlider", "音效音量", -170));
  return w.root;
});
}  // namespace

}  // namespace GameScripts::UI
