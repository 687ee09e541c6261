/*
 * Keeps leader cards in two containers and lets a drop swap two cards between them.
 * GeneralComp::Rebuild empties the stage, makes cards from the stored generals and hands them to
 * Stage::Add, which files each by its on-stage state and subscribes to its drag end. A drop then
 * runs from Stage::OnDragEnd through onStageChanged to GeneralComp::OnStageChanged, which carries
 * the swap into the stored list. The recruit item stands apart and dresses a single card with its
 * badge and button.
 */
#include "camp/cards/Stage.h"

#include "engine/core/Log.h"

#include "battle/unit/Role.h"
#include "battle/unit/RoleController.h"
#include "camp/cards/Attribute.h"
#include "camp/cards/RoleHolder.h"
#include "data/managers/GameData.h"
#include "data/records/LeaderCharactereInfo.h"
#include "data/rules/PlayerRoot.h"
#include "data/tables/CharacterTable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "foundation/widgets/AlterSwitchers.h"

namespace GameScripts::UI::Cards {
using Components::GeneralCharacterInfo;

namespace {
eng::GameObject* ObjectOf(IStageable* card) {
  auto* rt = card ? card->LayoutRect() : nullptr;
  return rt ? rt->gameObject() : nullptr;
}
IStageable* StageableOn(eng::GameObject* go) { return go ? go->GetComponent<IStageable>() : nullptr; }
}  // namespace

// ---------------------------------------------------------------- stage

void Stage::ShowFirstTwo(eng::GameObject* container) {
  if (!container) return;
  int i = 0;
  for (auto& child : container->children()) child->SetActive(i++ < 2);
}

void Stage::Add(IStageable* card) {
  auto* go = ObjectOf(card);
  auto* root = card && card->IsOnStage() ? onStateRoot.get() : offStateRoot.get();
  if (!go || !root) return;
  go->SetParent(root, false);
  ShowFirstTwo(root);
  DragEndHandler h(this, "Stage.OnDragEnd", [this](const eng::Vec2& p, IStageable* const& d) { OnDragEnd(p, d); });
  // Taking the handler off first means that adding a card again does not leave it subscribed
  // twice, which would run OnDragEnd twice for one drop.
  card->UnSubscribeDragEnd(h);
  card->SubscribeDragEnd(h);
}

void Stage::Setup(const std::vector<IStageable*>& cards) {
  for (auto* c : cards) Add(c);
}

void Stage::Clear() {
  for (auto* root : {onStateRoot.get(), offStateRoot.get()}) {
    if (!root) continue;
    // Iterates over a copy, because destroying a child changes the container's own list. The
    // destruction is immediate so that old cards no longer count in ShowFirstTwo when new ones are
    // added right after.
    auto children = root->children();
    for (auto& c : children) eng::GameObject::DestroyImmediate(c.get());
  }
}

void Stage::OnDragEnd(eng::Vec2 point, IStageable* dragged) {
  auto* draggedGo = ObjectOf(dragged);
  if (!draggedGo) return;
  auto* own = dragged->IsOnStage() ? onStateRoot.get() : offStateRoot.get();
  auto* other = dragged->IsOnStage() ? offStateRoot.get() : onStateRoot.get();
  if (!own || !other) return;
  // A copy again, since the swap below moves children between the containers while the loop is
  // still on them.
  auto children = other->children();
  for (auto& child : children) {
    auto* target = StageableOn(child.get());
    if (!target || target == dragged || !target->CanChange()) continue;
    auto* rt = target->LayoutRect();
    if (!rt || !rt->ContainsWorldPoint(point)) continue;
    // Both places are read before anything moves. If the dragged card is at 0 and the target at 3,
    // the target goes to 0 in the dragged card's container, pushing that card to 1, and the
    // dragged card then leaves for 3 in the other. Both containers keep their length and the order
    // of the remaining cards.
    const int i = draggedGo->GetSiblingIndex();
    const int j = child->GetSiblingIndex();
    const bool draggedOnStage = dragged->IsOnStage();
    child->SetParent(own, false, i);
    target->IsOnStage(draggedOnStage);
    draggedGo->SetParent(other, false, j);
    dragged->IsOnStage(!draggedOnStage);
    ShowFirstTwo(own);
    ShowFirstTwo(other);
    // Raised last, so listeners see the new parents, on-stage states and visibility.
    onStageChanged.Invoke(dragged, target);
    return;
  }
}

// ---------------------------------------------------------------- generals board

std::vector<GeneralHolder*> GeneralComp::LeaderHolders() const {
  auto* s = stage.get();
  return s ? s->gameObject()->GetComponentsInChildren<GeneralHolder>(false) : std::vector<GeneralHolder*>{};
}

std::vector<LeaderHolder*> GeneralComp::AllCards() const {
  auto* s = stage.get();
  // Passing true includes inactive objects, so cards hidden by ShowFirstTwo are found too.
  return s ? s->gameObject()->GetComponentsInChildren<LeaderHolder>(true) : std::vector<LeaderHolder*>{};
}

void GeneralComp::OnEnable() { Rebuild(); }

void GeneralComp::Rebuild() {
  auto* s = stage.get();
  if (!s) return;
  s->Clear();
  auto* canvas = eng::ui::Canvas::SortingCanvasOf(gameObject());
  auto* root = GameData::PlayerRoot::Get();
  auto* storage = root ? root->storageDataManager.get() : nullptr;
  if (storage) {
    for (auto& general : storage->generalData().generalCharacterInfos) {
      if (!general) continue;
      const bool skeletal = general->type == Components::SaveCharacterType::SkeletalCharacter;
      auto* go = eng::Templates::Instantiate(skeletal ? generalHolderTemplate : playerHolderTemplate, s->gameObject());
      auto* card = go ? go->GetComponent<LeaderHolder>() : nullptr;
      if (!card) continue;
      card->Setup(general, FaceDirection::Right, 0);
      card->HideHpBar();
      card->DisableHitBox();
      if (canvas) card->ReOrderLook(skeletal ? 1 : 0);
      // Add reads the card's on-stage state to choose the container, so it follows the card's
      // Setup. Cards arrive in stored order, which therefore decides the two that are visible in
      // each container.
      s->Add(card);
      if (skeletal) {
        go->transform().localScale = {1, 1, 1};
      } else {
        go->transform().localScale = {0.8f, 0.8f, 1};
        go->transform().localPosition.y = -44;
      }
    }
  }
  // Rebuild runs on every enable, so the former listener is removed first; otherwise one swap
  // would reach OnStageChanged several times.
  if (_stageListener) s->onStageChanged.RemoveListener(_stageListener);
  _stageListener = s->onStageChanged.AddListener(this, [this](IStageable* a, IStageable* b) { OnStageChanged(a, b); });
  changed = false;
}

// Two generals swapped (whatever card shows them): their order in the list follows and is saved.
void GeneralComp::OnStageChanged(IStageable* a, IStageable* b) {
  auto* ca = dynamic_cast<LeaderHolder*>(a);
  auto* cb = dynamic_cast<LeaderHolder*>(b);
  if (!ca || !cb) return;
  auto ga = std::dynamic_pointer_cast<GeneralCharacterInfo>(ca->LeaderCharacterInfo);
  auto gb = std::dynamic_pointer_cast<GeneralCharacterInfo>(cb->LeaderCharacterInfo);
  // Cards whose record is not a GeneralCharacterInfo have no place in the generals list, so their
  // swap stays on the board and `changed` is not set.
  if (!ga || !gb) return;
  auto* root = GameData::PlayerRoot::Get();
  auto* storage = root ? root->storageDataManager.get() : nullptr;
  if (!storage) return;
  storage->generalData().ChangeElement(ga, gb);
  eng::Log::Info("generals board: " + ga->name + " <-> " + gb->name);
  changed = true;
}

// ---------------------------------------------------------------- recruit item

void GeneralRecruitItem::Setup(std::shared_ptr<GeneralCharacterInfo> info, std::function<void()> onClick) {
  if (auto* h = holder.get()) {
    h->Setup(info, FaceDirection::Right, 0);
    h->HideHpBar();
    h->DisableHitBox();
    h->gameObject()->transform().localScale = {1, 1, 1};
  }
  // A null info or a path without a table row leaves the badge as it was.
  if (info)
    if (auto* row = AutoGenerated::CharacterTable::getline(info->path))
      if (auto* a = alterAttribute.get()) {
        a->Index((int)row->attributeType);
        // The badge carries its letter, as the card's own badge does.
        if (auto* letter = a->gameObject()->FindChild("text"))
          if (auto* t = letter->GetComponent<eng::ui::Text>()) t->text = AttributeText(row->attributeType);
      }
  if (auto* b = button.get(); b && onClick) b->onClick.AddListener(std::move(onClick));
}

}  // namespace GameScripts::UI::Cards
