// HideCharacterGroup: the covers over one enemy lane of the battle preparation, which reveal the
// lineup: `army` covers the lane's squad, `general` the general's slot (showing the silhouette
// of the general's attribute, `attributeSps[attributeType]`).
//
//   Show(t)             hides both covers and gives the general cover the silhouette of t
//   ShowArmy(d)         fades the army cover to alpha 0 in d seconds; true when the fade ends
//   ShowGeneral(t, d)   fades the general cover to alpha 0 in d seconds, then sets silhouette t; true
//   Resume()            both covers shown again at full alpha at once
#pragma once
#include <memory>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Object.h"
#include "engine/render/Texture.h"

namespace eng::ui {
class Image;
class Graphic;
}  // namespace eng::ui

namespace GameScripts::UI::Cards {

class HideCharacterGroup : public eng::Component {
 public:
  eng::Ref<eng::ui::Image> general;
  eng::Ref<eng::ui::Graphic> generalMask;  // set in the layout
  eng::Ref<eng::ui::Image> army;
  std::vector<std::shared_ptr<eng::Sprite>> attributeSps;  // indexed by attribute type

  void Show(int attributeType);
  eng::Task<bool> ShowArmy(float duration);
  eng::Task<bool> ShowGeneral(int attributeType, float duration);
  void Resume();

  // The four attribute silhouettes, in attribute order.
  static std::vector<std::shared_ptr<eng::Sprite>> Silhouettes();
  // Builds a group of `size` (the general cover above, the army cover below) under `parent`.
  static HideCharacterGroup* Create(eng::GameObject* parent, eng::Vec2 size);
};

}  // namespace GameScripts::UI::Cards
