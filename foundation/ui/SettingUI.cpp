#include "foundation/ui/SettingUI.h"

#include <cmath>

#include "engine/ui/Slider.h"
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
void ShowPercent(const eng::Ref<Text>& label, float v) {
  if (auto* t = label.get()) t->text = std::to_string((int)std::lround(v * 100)) + " %";
}
}  // namespace

void SettingUI::OnInit(const UIArgs& args) {
  UIWindow::OnInit(args);
  if (auto* s = musicSlider.get())
    s->onValueChanged.AddListener([label = musicValue](float v) {
      ShowPercent(label, v);
      if (auto* sm = Sound()) sm->SetMusicVolume(v);
    });
  if (auto* s = audioSlider.get())
    s->onValueChanged.AddListener([label = audioValue](float v) {
      ShowPercent(label, v);
      if (auto* sm = Sound()) sm->SetAudioVolume(v);
    });
}

void SettingUI::OnEnter(const UIArgs& args) {
  UIWindow::OnEnter(args);
  auto* sm = Sound();
  auto show = [](Slider* s, const eng::Ref<Text>& label, float v) {
    if (!s) return;
    s->SetValueWithoutNotify(v);
    ShowPercent(label, s->value());
  };
  show(musicSlider.get(), musicValue, sm ? sm->MusicVolume() : 1.f);
  show(audioSlider.get(), audioValue, sm ? sm->AudioVolume() : 1.f);
}

namespace {
// One row: caption, slider, percentage.
Slider* Row(eng::GameObject* body, const std::string& name, const std::string& caption, float y, Text*& value) {
  auto* row = CreateUiObject(name + "Row", body, {760, 80});
  Place(row, Anchor::Top, {0, y});
  auto* cap = CreateText("caption", row, caption, Skin::BodySize, Skin::Ink, eng::TextAlign::MiddleLeft, {200, 60});
  Place(cap, Anchor::Left, {0, 0});
  auto* s = CreateSlider(name, row, {420, 48}, 0, 1, 1);
  Place(s, Anchor::Center, {30, 0});
  value = CreateText("value", row, "100 %", Skin::BodySize, Skin::Ink, eng::TextAlign::MiddleRight, {120, 60});
  Place(value, Anchor::Right, {0, 0});
  return s;
}


eng::GameObject* BuildSettingUI(eng::GameObject* parent) {
  auto w = CreateWindow("SettingUI", parent, "设置", {900, 480});
  auto* ui = w.root->AddComponent<SettingUI>();
  ui->btnClose = eng::Ref<Button>(w.btnClose);
  Text *musicValue = nullptr, *audioValue = nullptr;
  ui->musicSlider = eng::Ref<Slider>(Row(w.body, "musicSlider", "音乐音量", -60, musicValue));
  ui->audioSlider = eng::Ref<Slider>(Row(w.body, "audioSlider", "音效音量", -170, audioValue));
  ui->musicValue = eng::Ref<Text>(musicValue);
  ui->audioValue = eng::Ref<Text>(audioValue);
  return w.root;
}
}  // namespace

void RegisterSettingUI() { Config::GameConfig::Instance().RegisterUI("SettingUI", BuildSettingUI); }

}  // namespace GameScripts::UI
