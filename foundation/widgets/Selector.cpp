/*
 * Fills a list root with numbered option buttons and registers the default template they are made
 * from. Show finds the template by name, so RegisterSelectorTemplates has to run before the
 * default name is used; if no button can be made, Show logs a warning and stops.
 */
#include "foundation/widgets/Selector.h"

#include "engine/core/Log.h"
#include "engine/ui/UiBuild.h"
#include "foundation/tools/ObjectTools.h"
#include "foundation/widgets/TextButton.h"

namespace GameScripts::UI {
using namespace eng::ui;

void Selector::Show(const std::vector<std::string>& options, std::function<void(int)> onSelected) {
  auto* r = root.get();
  if (!r) return;
  Tools::ObjectTools::RemoveAllChildren(r->transform(), true);
  // The click handler holds the root and not this selector, so it can clear the list without
  // touching a selector that may be gone by then.
  eng::Ref<eng::GameObject> rootRef = root;
  for (size_t i = 0; i < options.size(); ++i) {
    auto* go = eng::Templates::Instantiate(textButtonTemplate, r);
    auto* tb = go ? go->GetComponent<TextButton>() : nullptr;
    if (!tb) {
      eng::Log::Warn("selector: no text button template '" + textButtonTemplate + "'");
      if (go) eng::GameObject::DestroyImmediate(go);
      return;
    }
    go->SetActive(true);
    // Numbers start at 1: the first option reports 1, the third reports 3.
    int number = (int)i + 1;
    tb->Show(options[i], [rootRef, onSelected, number] {
      if (onSelected) onSelected(number);
      // The pressed button is still delivering its click: hide the list now, free it at the frame end.
      if (auto* rr = rootRef.get())
        for (auto& c : rr->children()) {
          c->SetActive(false);
          eng::GameObject::Destroy(c.get());
        }
    });
  }
}

void RegisterSelectorTemplates() {
  eng::Templates::Register("selectorTextButton", [](eng::GameObject* parent) {
  auto* b = CreateButton("selectorTextButton", parent, "", {520, 76}, ButtonStyle::Secondary);
  auto* tb = b->gameObject()->AddComponent<TextButton>();
  tb->btn = eng::Ref<Button>(b);
  tb->text = eng::Ref<Text>(CaptionOf(b));
  return b->gameObject();
  });
}

}  // namespace GameScripts::UI
