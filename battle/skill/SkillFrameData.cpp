/*
 * Builds the chain from its last stage backwards: the end copy is captured by the attack copy's
 * completion and that one by the start copy's, so each completion restarts the same player with
 * the next stage.
 */
#include "battle/skill/SkillFrameData.h"

namespace GameScripts::Game::RoleSkills {

namespace {
std::function<void()> Both(std::function<void()> a, std::function<void()> b) {
  if (!a) return b;
  if (!b) return a;
  return [a, b] {
    a();
    b();
  };
}
}  // namespace

void SkillFrameData::Setup() {
  auto* player = spriteFramePlayer.get();
  if (!player) return;
  eng::Ref<SpriteFramePlayer> ref(player);
  // Callbacks are wrapped on copies, so a second Setup starts again from the template's own
  // listeners instead of stacking on the first chain.
  FramePlayData end = endData;
  end.onStart = Both(endData.onStart, endStartListener);
  end.onComplete = Both(endData.onComplete, Both(endCompleteListener, [ref] {
                          if (auto* p = ref.get()) p->gameObject()->SetActive(false);
                        }));
  FramePlayData attack = attackData;
  attack.onStart = Both(attackData.onStart, attackStartListener);
  attack.onComplete = Both(attackData.onComplete, [ref, end] {
    if (auto* p = ref.get()) p->Restart(end);
  });
  FramePlayData start = startData;
  start.onComplete = Both(startData.onComplete, [ref, attack] {
    if (auto* p = ref.get()) p->Restart(attack);
  });
  player->gameObject()->SetActive(true);
  player->Restart(start);
}

}  // namespace GameScripts::Game::RoleSkills
