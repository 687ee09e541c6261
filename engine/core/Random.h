// The one random source of the game. Seeded from --seed so runs repeat; tests inject their own draws.
#pragma once
#include <cstdint>
#include <functional>
#include <random>

namespace eng {

class Random {
 public:
  static void Seed(uint64_t seed);
  // Integer in [lo, hi); returns lo when hi <= lo.
  static int Range(int lo, int hi);
  // Float in [lo, hi] (both ends possible).
  static float Range(float lo, float hi);
  // Fraction in [0, 1].
  static float Value();
  // Test hook: replaces every draw. Pass nullptr to restore the generator.
  // The hook receives (lo, hi, isInteger) and returns the drawn value.
  using Source = std::function<double(double lo, double hi, bool integer)>;
  static void SetSource(Source s);
  static std::mt19937_64& Engine();
};

}  // namespace eng
