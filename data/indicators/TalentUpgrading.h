// TalentUpgrading: shows its marker while no talent is being researched (the talent screen has a
// free research slot). Follows "onTalentUpgradeStateChanged" from creation to destruction; on
// every change it asks the talent manager again, since the event tells only about the one talent
// that changed while another may still be researching.
#pragma once
#include "engine/core/Object.h"

namespace GameScripts::GameData {

class TalentUpgrading : public eng::Component {
 public:
  eng::Ref<eng::GameObject> view;  // the marker
  void Awake() override;
  void OnDestroy() override;
  void OnTalentUpgradeStateChanged(bool upgrading);

 private:
  void Refresh();
  bool registered_ = false;
};

}  // namespace GameScripts::GameData
