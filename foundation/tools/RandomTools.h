// RandomTools: chances and weighted draws. Every draw goes through eng::Random, the one random
// source of the game, so one seed (or a test's injected source) governs them all.
//
// Percent chance: an integer draw in [0, 100) below the value; per mille: [0, 1000).
// Weighted draw: r = integer draw in [0, sum); the first item whose running total (its own weight
// included) exceeds r wins; -1 (none) for no items or when every weight is 0.
#pragma once
#include <memory>
#include <span>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "foundation/WeightRecords.h"

namespace GameScripts::Tools {

namespace detail {
template <class T>
int WeightOf(const T& item) {
  if constexpr (std::is_pointer_v<T>) return item ? WeightOf(*item) : 0;
  else if constexpr (requires { item.get(); *item; }) return item ? WeightOf(*item) : 0;  // smart pointers
  else if constexpr (requires { item.Weight(); }) return item.Weight();
  else return item.Weight;
}
}  // namespace detail

class RandomTools {
 public:
  static bool RandomBool() { return eng::Random::Range(0, 2) == 0; }
  static int RandomDir() { return eng::Random::Range(0, 2) == 0 ? 1 : -1; }
  static bool RandomBool(int percent) { return eng::Random::Range(0, 100) < percent; }
  static bool RandomThousandBool(int perMille) { return eng::Random::Range(0, 1000) < perMille; }

  static int RandomIndexByWeight(std::span<const int> weights);
  static int RandomIndexByWeight(const std::vector<int>& weights) {
    return RandomIndexByWeight(std::span<const int>(weights));
  }

  // Over items with a weight (IWeightable, pointers to them, or records with a Weight member).
  template <class C>
  static int RandomByIndexWeight(const C& items) {
    std::vector<int> w;
    for (const auto& it : items) w.push_back(detail::WeightOf(it));
    return RandomIndexByWeight(std::span<const int>(w));
  }
  // The item itself; nullptr for none.
  template <class C>
  static auto RandomByWeight(const C& items) -> decltype(&*std::begin(items)) {
    int i = RandomByIndexWeight(items);
    if (i < 0) return nullptr;
    return &*(std::begin(items) + i);
  }

  // A point of a box area in its own coordinates: offset +- size / 2 on each axis.
  static eng::Vec2 RandomPoint(eng::Vec2 offset, eng::Vec2 size) {
    float x = eng::Random::Range(offset.x - size.x / 2, offset.x + size.x / 2);
    float y = eng::Random::Range(offset.y - size.y / 2, offset.y + size.y / 2);
    return {x, y};
  }
  template <class Box>
    requires requires(const Box& b) { b.offset; b.size; }
  static eng::Vec2 RandomPoint(const Box& area) {
    return RandomPoint(eng::Vec2(area.offset), eng::Vec2(area.size));
  }
  static eng::Vec2 RandomPointBetween(eng::Vec2 from, eng::Vec2 to) {
    return {eng::Random::Range(from.x, to.x), eng::Random::Range(from.y, to.y)};
  }

  // count distinct numbers of 0..total-1, ascending (selection sampling); extra slots stay 0.
  static std::vector<int> RandomNumbers(int total, int count);

  // A member of the given list, drawn uniformly.
  template <class E>
  static E RandomEnum(std::span<const E> members) {
    return members[(size_t)eng::Random::Range(0, (int)members.size())];
  }
};

}  // namespace GameScripts::Tools
