// SkillFrameData: the start, attack and end frame sequences of a release object or a held skill,
// played one after the other by one sprite frame player: start -> attack -> end -> hidden.
// Setup drops the listeners added at run time and chains the three again; listeners set in the
// template (the sequences' own onStart/onComplete and timed events) stay. `attackStartListener`
// and `endStartListener` are the run-time listeners of the attack and end sequences' starts.
#pragma once
#include <functional>

#include "foundation/components/FramePlayers.h"

namespace GameScripts::Game::RoleSkills {

struct SkillFrameData {
  FramePlayData startData, attackData, endData;
  eng::Ref<SpriteFramePlayer> spriteFramePlayer;
  std::function<void()> attackStartListener, endStartListener;
  // Extra run-time listener of the end sequence's completion (the held skill's EndComplete).
  std::function<void()> endCompleteListener;

  void Setup();
  void ClearRuntimeListeners() {
    attackStartListener = nullptr;
    endStartListener = nullptr;
    endCompleteListener = nullptr;
  }
};

}  // namespace GameScripts::Game::RoleSkills
