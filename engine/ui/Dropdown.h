// Dropdown: shows the chosen option; a click opens the list of options above everything (its own
// sorting canvas, with a full-screen catcher that closes it). Picking an item sets `value`, fires
// onValueChanged and closes the list. Items are toggles named "Item <i>: <text>", so scripts can
// click_text an option.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace eng::ui {

class Text;
class Image;

class Dropdown : public Selectable, public IPointerClickHandler {
 public:
  struct OptionData {
    std::string text;
    std::shared_ptr<Sprite> image;
  };
  std::vector<OptionData> options;
  Ref<Text> captionText;
  Ref<Image> captionImage;
  float itemHeight = 64;
  int maxVisibleItems = 6;
  UiEvent<int> onValueChanged;

  int value() const { return value_; }
  void setValue(int v) { Set(v, true); }
  void SetValueWithoutNotify(int v) { Set(v, false); }
  void AddOptions(const std::vector<std::string>& texts);
  void ClearOptions();
  void RefreshShownValue();
  void Show();
  void Hide();
  bool IsExpanded() const { return (bool)list_; }

  void OnPointerClick(PointerEventData& e) override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Set(int v, bool notify);
  int value_ = 0;
  Ref<GameObject> list_;
};

}  // namespace eng::ui
