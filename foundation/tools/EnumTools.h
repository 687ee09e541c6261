// EnumTools: flag sets (plain ints and flag enumerations) and a uniform member draw.
#pragma once
#include <span>
#include <type_traits>

#include "engine/core/Random.h"

namespace GameScripts::Tools {

class EnumTools {
 public:
  static int AddFlag(int a, int b) { return a | b; }
  static int RemoveFlag(int a, int b) { return a & ~b; }
  template <class E>
    requires std::is_enum_v<E>
  static E AddFlag(E a, E b) {
    using U = std::underlying_type_t<E>;
    return (E)((U)a | (U)b);
  }
  template <class E>
    requires std::is_enum_v<E>
  static E RemoveFlag(E a, E b) {
    using U = std::underlying_type_t<E>;
    return (E)((U)a & ~(U)b);
  }
  template <class E>
    requires std::is_enum_v<E>
  static bool HasFlag(E a, E b) {
    using U = std::underlying_type_t<E>;
    return ((U)a & (U)b) == (U)b;
  }
  // A member of the list, drawn uniformly (through the game's random source, so seeded runs repeat).
  template <class E>
  static E Random(std::span<const E> members) {
    return members[(size_t)eng::Random::Range(0, (int)members.size())];
  }
};

}  // namespace GameScripts::Tools
