// Progress and cool-down bars.
//   Progress:        Setup(percent) sets the bar's width to total x percent (not clamped).
//   ProgressBar:     a filled image that drains over `cd` seconds of game time (needUpdate), or is
//                    moved by Increase(seconds) (both only while not complete); at a fill of at
//                    most 0.001 it completes once:
//                    fill 0, onProgress(0), onComplete, completeGo shown. Reset() fills it again.
//   LoadingProgress: the loading scene's bar; every set of Value above the shown value steps it by
//                    `step`; the caption is the percentage with " %", then "即将进入" at 1.
//   HpBar:           sets its length along `dir` to the recorded full length x percent.
#pragma once
#include "engine/core/Object.h"
#include "engine/ui/UiEvent.h"

namespace eng::ui {
class Image;
class Text;
class Slider;
}  // namespace eng::ui

namespace GameScripts::UI {

class Progress : public eng::Component {
 public:
  float total = 100;
  eng::Ref<eng::ui::Image> bar;
  void Setup(float percent);
};

class ProgressBar : public eng::Component {
 public:
  eng::Ref<eng::ui::Image> bar;
  float cd = 1;
  bool needUpdate = false;
  eng::Ref<eng::GameObject> completeGo;
  eng::ui::UiEvent<float> onProgress;
  eng::ui::UiEvent<> onComplete;

  void Reset();
  void Increase(float seconds);
  float fill() const;
  void Update() override;

 private:
  void SetFill(float f);
  void CheckComplete();
};

class LoadingProgress : public eng::Component {
 public:
  eng::Ref<eng::ui::Text> progress;
  eng::Ref<eng::ui::Slider> slider;
  float step = 0.1f;
  float ProgressValue = 0;
  float Value() const;
  void Value(float v);
};

class HpBar : public eng::Component {
 public:
  enum class BarDirection : int { Vec = 0, Hor = 1 };
  eng::Ref<eng::ui::Image> bar;
  BarDirection dir = BarDirection::Hor;
  float _origin = 0;
  void Awake() override { Record(); }
  void SetPercent(float percent);

 private:
  void Record();
};

}  // namespace GameScripts::UI
