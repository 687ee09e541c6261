/*
 * Fills the talent panel's node hook with a function that sets up the node's TalentItem, ignoring
 * nodes without one.
 */
#include "camp/PlotTalentNode.h"

#include "camp/TalentItem.h"
#include "story/PlotUI.h"

namespace GameScripts::UI {

void RegisterPlotTalentNode() {
  BeginChoose::BornSelect::setupNode = [](eng::GameObject* node, const std::string& id, int level) {
    if (auto* item = node->GetComponent<TalentItem>()) item->Setup(id, false, level);
  };
}

}  // namespace GameScripts::UI
