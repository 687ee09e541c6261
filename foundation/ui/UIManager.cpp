/*
 * Opens, hides and destroys the screens under `uiRoot`, decides what a back press closes, and
 * shows tips and message pages. Loading and unloading both find a screen by object name among the
 * root's direct children, so the name acts as the key, and child order is the stacking order with
 * the last child in front. Front layers sit in a stack of their own, which UnloadFront consults
 * before it looks at the children. Message pages go to a hook when one is set and otherwise end up
 * in ShowTips.
 */
#include "foundation/ui/UIManager.h"

#include "engine/async/Task.h"
#include "engine/automation/Automation.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/GameConfig.h"
#include "foundation/scene/SceneBase.h"
#include "foundation/scene/SceneMgr.h"
#include "foundation/widgets/DescItem.h"

namespace GameScripts::Managers {
using UI::UIArgs;
using UI::UIBase;

std::function<void(UIManager&, const MessagePage&)> UIManager::messageBoxHook;

namespace {
// The query looks up the current scene on each call and captures no manager, so it does not depend
// on the manager that registered it. A result of nullopt means there is no manager to ask, while
// false means the screen is not open.
struct AutomationBinding {
  AutomationBinding() {
    eng::Automation::SetUiQuery([](const std::string& name) -> std::optional<bool> {
      auto* scene = SceneMgr::CurrentScene();
      auto* ui = scene ? scene->uiManager.get() : nullptr;
      if (!ui) return std::nullopt;
      return ui->IsOpen(name);
    });
  }
};
}  // namespace

// The function-local static is built on the first Awake only, so the managers of later scenes do
// not register the query again.
void UIManager::Awake() { static AutomationBinding binding; }

// ---- front layers
void UIManager::FrontLayer::Remove() {
  // The handle holds a weak pointer, so this does nothing once the entry has been freed. A live
  // entry is only marked here and stays in the vector until UnloadFront pops it.
  if (auto e = entry_.lock()) e->removed = true;
}
bool UIManager::FrontLayer::registered() const {
  auto e = entry_.lock();
  return e && !e->removed;
}

UIManager::FrontLayer UIManager::RegFrontLayer(std::function<void()> popFunc, eng::GameObject* owner) {
  auto e = std::make_shared<FrontLayer::Entry>();
  e->pop = std::move(popFunc);
  if (owner) {
    e->owner = owner->ref();
    // An empty `owner` alone is ambiguous: hasOwner tells a layer registered without an owner,
    // which stays valid, from one whose owner has since been destroyed.
    e->hasOwner = true;
  }
  _frontLayers.push_back(e);
  FrontLayer h;
  h.entry_ = e;
  return h;
}

int UIManager::frontLayerCount() const {
  int n = 0;
  // Applies the same test as UnloadFront, because removed and orphaned entries still occupy the
  // vector: three entries with one removed and one orphaned count as 1.
  for (auto& e : _frontLayers)
    if (!e->removed && !(e->hasOwner && !e->owner)) ++n;
  return n;
}

bool UIManager::UnloadFront() {
  // 1. The newest live front layer.
  while (!_frontLayers.empty()) {
    auto e = _frontLayers.back();
    _frontLayers.pop_back();
    if (e->removed || (e->hasOwner && !e->owner)) continue;
    // The entry is off the stack and marked before its action runs, so an action that calls
    // Remove() or UnloadFront() cannot run it a second time. The local shared pointer keeps it
    // alive meanwhile.
    e->removed = true;
    if (e->pop) e->pop();
    return true;
  }
  // 2. The frontmost closable window. An open full screen in front of it stops the search, so that
  //    Escape never closes a window the player cannot see behind it; a full screen whose back
  //    button shows goes back instead, as that button does.
  auto* root = uiRoot.get();
  if (!root) return false;
  auto& ch = root->children();
  for (int i = (int)ch.size() - 1; i >= 0; --i) {
    auto* go = ch[i].get();
    if (go->IsPendingDestroy()) continue;
    if (auto* s = go->GetComponent<UI::UIScreen>(); s && go->activeSelf()) {
      auto* back = s->backBtn.get();
      if (!back || !back->gameObject()->activeInHierarchy()) return false;
      s->Close();
      return true;
    }
    if (auto* w = go->GetComponent<UI::UIWindow>())
      if (w->CanClose()) {
        UnloadUI(go->name, true);
        return true;
      }
  }
  return false;
}

bool UIManager::HasFrontLayer() const {
  // The child test below asks only for an active object, not a closable one, so a full screen
  // without a back button counts here although UnloadFront returns false for it.
  if (frontLayerCount() > 0) return true;
  if (auto* root = uiRoot.get())
    for (auto& c : root->children())
      if (c->activeSelf() && !c->IsPendingDestroy()) return true;
  return false;
}

// ---- screens
eng::GameObject* UIManager::FindScreen(const std::string& uiName) const {
  auto* root = uiRoot.get();
  if (!root) return nullptr;
  // Hidden screens match too, which is what lets LoadUI reuse them. A child pending destruction is
  // passed over, so loading a name just after destroying it builds a new copy.
  for (auto& c : root->children())
    if (c->name == uiName && !c->IsPendingDestroy()) return c.get();
  return nullptr;
}

bool UIManager::IsOpen(const std::string& uiName) const {
  auto* go = FindScreen(uiName);
  return go && go->activeSelf() && go->GetComponent<UIBase>();
}

void UIManager::Init() {
  // Covers screens already placed under the root; those built later get their OnInit in
  // LoadUIBase. A second Init would repeat OnInit on them.
  if (auto* root = uiRoot.get())
    for (auto* ui : root->GetComponentsInChildren<UIBase>(true)) ui->OnInit(UI::EmptyArgs());
  if (auto* b = descCloseBtn.get()) {
    // Clearing first keeps a repeated Init from stacking handlers. The listener holds a Ref, not
    // the raw pointer, and checks it on each click.
    b->onClick.RemoveAllListeners();
    eng::Ref<eng::ui::Button> btn(b);
    b->onClick.AddListener([btn] {
      if (auto* x = btn.get()) x->gameObject()->SetActive(false);
      UI::DescItem::DestroyBox();
    });
  }
}

UIBase* UIManager::LoadUIBase(const std::string& uiName, const UIArgs& args,
                              const std::function<bool(UIBase*)>& isT) {
  auto* root = uiRoot.get();
  if (!root) throw std::runtime_error("screen manager without a screen root: " + uiName);
  eng::GameObject* go = FindScreen(uiName);
  UIBase* ui = nullptr;
  if (go) {
    ui = go->GetComponent<UIBase>();
  } else {
    go = Config::GameConfig::Instance().CreateUI(uiName, root);
    if (!go) throw std::runtime_error("no screen template named " + uiName);
    // FindScreen sees only direct children with the exact name, so without the right parent and
    // name the next load would build a second copy.
    if (go->parent() != root) go->SetParent(root, true);
    go->name = uiName;
    go->transform().localScale = {1, 1, 1};
    if (auto* rt = go->GetComponent<eng::ui::RectTransform>()) rt->SetOffsets({0, 0}, {0, 0});
    ui = go->GetComponent<UIBase>();
    if (!ui) throw std::runtime_error("screen " + uiName + " has no screen component");
    ui->OnInit(args);
  }
  // LoadUI relies on this check: its static_cast is valid only because isT has already passed.
  if (!ui || !isT(ui)) throw std::runtime_error("screen " + uiName + " is not of the asked type");
  // Runs before activation, so a reused hidden screen receives its new arguments before it shows.
  // Loading a screen that is already open calls OnEnter again with no OnExit in between.
  ui->OnEnter(args);
  go->SetActive(true);
  go->transform().SetAsLastSibling();
  return ui;
}

void UIManager::UnloadUI(const std::string& uiName, bool destroy) {
  auto* go = FindScreen(uiName);
  if (!go) return;
  auto* ui = go->GetComponent<UIBase>();
  if (!ui) return;
  ui->OnExit(UI::EmptyArgs());
  // A hidden screen keeps its object and state, so the next load skips OnInit and goes straight to
  // OnEnter.
  if (!destroy) {
    go->SetActive(false);
    return;
  }
  ui->Deinit(UI::EmptyArgs());
  eng::GameObject::Destroy(go);
  eng::Assets::ReleaseUnused();
}

void UIManager::UnloadUI(UIBase* ui, bool destroy) {
  if (ui && ui->gameObject()) UnloadUI(ui->gameObject()->name, destroy);
}

void UIManager::UnloadAll() {
  auto* root = uiRoot.get();
  if (!root) return;
  for (auto* ui : root->GetComponentsInChildren<UIBase>(false)) {
    ui->OnExit(UI::EmptyArgs());
    ui->Deinit(UI::EmptyArgs());
    eng::GameObject::Destroy(ui->gameObject());
  }
  // Done once after the loop, where a destroying UnloadUI would do it for each screen.
  eng::Assets::ReleaseUnused();
}

void UIManager::OnDestroy() {
  if (auto* root = uiRoot.get())
    for (auto* ui : root->GetComponentsInChildren<UIBase>(true)) ui->Deinit(UI::EmptyArgs());
}

// ---- tips and messages
namespace {
eng::Task<void> RiseTip(eng::GameObject* tip) {
  co_await eng::Delay(0.5f);
  float y0 = tip->transform().localPosition.y;
  float t = 0;
  while (t < 1.f) {
    co_await eng::NextFrame();
    t += eng::Time::deltaTime();
    // Capping at 1 makes the last step land exactly on y0 + 60. Uncapped, t = 1.2 would give e =
    // 0.96 and the tip would drop back to 57.6.
    float k = t >= 1.f ? 1.f : t;
    float e = 1 - (1 - k) * (1 - k);  // ease out
    auto p = tip->transform().localPosition;
    p.y = y0 + 60.f * e;  // rises a little from where it appeared
    tip->transform().localPosition = p;
  }
  eng::GameObject::Destroy(tip);
}
}  // namespace

void UIManager::ShowTips(const std::string& content) {
  eng::Log::Info("tips: " + content);
  auto* tmpl = tipsText.get();
  auto* parent = frontLayer.get();
  if (!tmpl || !parent) return;
  // Each tip is its own clone, so several can rise at once and the inactive template stays ready
  // for the next.
  auto* tip = eng::Templates::Clone(tmpl, parent);
  if (!tip) return;
  tip->transform().localPosition = tmpl->transform().localPosition;
  tip->SetActive(true);
  if (auto* text = tip->GetComponentInChildren<eng::ui::Text>(true)) text->text = content;
  // The coroutine keeps a raw pointer to the tip across its waits, which is why the task is bound
  // to that object.
  RiseTip(tip).BindTo(tip).Forget("tip");
}

void UIManager::ShowMessage(const MessagePage& page) {
  // The hook takes over the whole page. The fallback uses just title and content, so the page's
  // buttons, callbacks and autoClose have no effect there.
  if (messageBoxHook) {
    messageBoxHook(*this, page);
    return;
  }
  eng::Log::Info(page.title + ": " + page.content);
  ShowTips(page.title + "：" + page.content);
}

void UIManager::ShowMessage(const std::string& title, const std::string& content) {
  MessagePage p;
  p.title = title;
  p.content = content;
  ShowMessage(p);
}

}  // namespace GameScripts::Managers
