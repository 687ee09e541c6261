/*
 * Keeps a marker object's visibility opposite to the talent manager's upgrading state, read again
 * from the player root at creation and at each talent event.
 */
#include "data/indicators/TalentUpgrading.h"

#include "data/managers/GameData.h"
#include "data/rules/PlayerRoot.h"
#include "foundation/EventBus.h"

namespace GameScripts::GameData {

void TalentUpgrading::Awake() {
  EventBus::On(EventBus::onTalentUpgradeStateChanged,
               Handler<bool>(this, &TalentUpgrading::OnTalentUpgradeStateChanged));
  registered_ = true;
  Refresh();
}

void TalentUpgrading::OnDestroy() {
  if (!registered_) return;
  EventBus::Off(EventBus::onTalentUpgradeStateChanged,
                Handler<bool>(this, &TalentUpgrading::OnTalentUpgradeStateChanged));
  registered_ = false;
}

void TalentUpgrading::OnTalentUpgradeStateChanged(bool) { Refresh(); }

void TalentUpgrading::Refresh() {
  auto* root = PlayerRoot::Get();
  // A missing player root or talent manager counts as not upgrading, so the marker is shown then.
  bool upgrading = root && root->talentDataManager && root->talentDataManager->IsUpgrading();
  if (auto* v = view.get()) v->SetActive(!upgrading);
}

}  // namespace GameScripts::GameData
