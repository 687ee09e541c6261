#include "battle/ai/AIActions.h"

#include "engine/core/Random.h"

namespace StateMachine::Actions::AI {

int AIEnv::RandomInt(int lo, int hi) { return eng::Random::Range(lo, hi); }
float AIEnv::RandomRange(float lo, float hi) { return eng::Random::Range(lo, hi); }

void AIBase::OnAwake() {}
bool AIBase::BaseUpdate() { return false; }
void AIBase::FaceToTarget() {}
AIBase::Role* AIBase::role() const { return nullptr; }
AIBase::Role* AIBase::target() const { return nullptr; }

void RegisterAIActions() {}

}  // namespace StateMachine::Actions::AI
