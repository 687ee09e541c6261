/*
 * Puts a lesson's shared state back by clearing it, so a repeated call changes nothing.
 */
#include "story/tutorial/StorageGuideSeam.h"

#include "foundation/GlobalScript.h"

namespace GameScripts::UI {

void StorageGuide::ResetGuideState() {
  abilityFlag = 0;
  if (auto* g = GlobalScript::Instance()) g->guideSign &= ~static_cast<int>(GuideSign::CompoundProbFull);
}

}  // namespace GameScripts::UI
