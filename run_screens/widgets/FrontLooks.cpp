#include "run_screens/widgets/FrontLooks.h"

#include "foundation/messagebox/MessageBox.h"

namespace GameScripts::UI {

namespace {
void Switch(eng::GameObject* go, const std::string& name, bool on) {
  for (auto& c : go->children()) {
    if (!c) continue;
    if (c->name == name) {
      if (c->activeSelf() != on) c->SetActive(on);
      continue;
    }
    Switch(c.get(), name, on);
  }
}
}  // namespace

bool FrontLooks::InFront() const {
  auto* go = gameObject();
  auto* parent = go->parent();
  if (!parent) return true;
  bool after = false;
  for (auto& c : parent->children()) {
    if (c.get() == go) {
      after = true;
      continue;
    }
    // The message box sorts above the looks (see MessageBox): a page over the screen leaves them be.
    if (after && c && c->activeSelf() && !c->GetComponent<MessageBox>()) return false;
  }
  return true;
}

void FrontLooks::LateUpdate() {
  bool front = InFront();
  Switch(gameObject(), lookName, front);
  _shown = front;
}

}  // namespace GameScripts::UI
