// The unit's pressed-button flags (the controller's `buttonType`), set by the heads-up buttons,
// the AI and the body states.
#pragma once

namespace GameScripts {

enum class OperateButtonType : int {
  None = 0,
  Attack = 1,
  Jump = 2,
  Skill1 = 4,
  Skill2 = 8,
  Skill3 = 16,
  Skill4 = 32,
  Skill5 = 64,
  Skill6 = 128,
};

constexpr OperateButtonType operator|(OperateButtonType a, OperateButtonType b) {
  return (OperateButtonType)((int)a | (int)b);
}
constexpr OperateButtonType operator&(OperateButtonType a, OperateButtonType b) {
  return (OperateButtonType)((int)a & (int)b);
}
constexpr OperateButtonType operator~(OperateButtonType a) { return (OperateButtonType)(~(int)a); }
constexpr bool HasFlag(OperateButtonType value, OperateButtonType flag) { return ((int)value & (int)flag) != 0; }

}  // namespace GameScripts
