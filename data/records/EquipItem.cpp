/*
 * Manages a stack's counts per quality level. Construction or loading fills them, OnAdded repairs
 * gaps and subscribes Save to each value, and Add merges another stack into this one. OnAdded
 * should run once per stack, since every call adds another set of subscriptions.
 */
#include "data/records/EquipItem.h"

#include "data/ConstData.h"
#include "data/records/RecordJson.h"

namespace GameScripts::GameData {

int EquipItem::QualityCount() { return (int)ConstData::PhaseColors().size(); }

EquipItem::EquipItem(std::string id, std::string equipType, int level)
    : Item(std::move(id)),
      type(std::move(equipType)),
      isUnlocked(std::make_shared<ReactiveBool>(true)),
      startUnlockTime(std::make_shared<ReactiveInt>(0)) {
  int n = QualityCount();
  levelCounts.reserve(n);
  // With four qualities and level 2 the counts are 0, 0, 1, 0; a level outside the range leaves
  // all at 0.
  for (int i = 0; i < n; ++i) levelCounts.push_back(std::make_shared<ReactiveInt>(i == level ? 1 : 0));
}

EquipItem::~EquipItem() {
  // The callbacks hold a raw pointer to this stack, while the values are shared and may outlive
  // it.
  for (auto& s : subscriptions_) s.Dispose();
}

std::shared_ptr<EquipItem> EquipItem::Create(const std::string& id, const std::string& equipType, int level) {
  return std::make_shared<EquipItem>(id, equipType, level);
}

void EquipItem::Add(const Item& other) {
  auto* e = dynamic_cast<const EquipItem*>(&other);
  if (!e) return;
  // OnAdded makes at least three subscriptions, so an empty list means it has not run yet.
  bool wired = !subscriptions_.empty();
  for (size_t i = 0; i < e->levelCounts.size(); ++i) {
    int add = e->levelCounts[i] ? e->levelCounts[i]->Value() : 0;
    // A longer stack extends this one: 2, 1 plus 1, 0, 3 gives 3, 1, 3.
    if (i >= levelCounts.size()) levelCounts.resize(i + 1);
    if (!levelCounts[i]) {
      // A count this stack did not have yet: once the stack is wired it saves like the others.
      levelCounts[i] = std::make_shared<ReactiveInt>(add);
      if (wired) subscriptions_.push_back(levelCounts[i]->Subscribe([this](const int&) { Save(); }));
      continue;
    }
    levelCounts[i]->SetValue(levelCounts[i]->Value() + add);
  }
}

void EquipItem::OnAdded() {
  auto save = [this](const auto&) { Save(); };
  if (!isUnlocked) isUnlocked = std::make_shared<ReactiveBool>(true);
  if (!startUnlockTime) startUnlockTime = std::make_shared<ReactiveInt>(0);
  subscriptions_.push_back(isUnlocked->Subscribe(save));
  subscriptions_.push_back(startUnlockTime->Subscribe(save));
  // An empty list becomes a single count of 1; null, 3, null becomes 1, 3, 0.
  if (levelCounts.empty()) levelCounts.resize(1);
  if (!levelCounts[0]) levelCounts[0] = std::make_shared<ReactiveInt>(1);
  subscriptions_.push_back(levelCounts[0]->Subscribe(save));
  for (size_t i = 1; i < levelCounts.size(); ++i) {
    if (!levelCounts[i]) levelCounts[i] = std::make_shared<ReactiveInt>(0);
    subscriptions_.push_back(levelCounts[i]->Subscribe(save));
  }
}

}  // namespace GameScripts::GameData

GS_RECORD_CODEC_DEFINE(GameScripts::GameData::EquipItem)
