/*
 * Draws integers and floats from one shared 64-bit Mersenne Twister, which starts from a fixed
 * seed until Seed is called; while a source hook is set, it supplies the draws instead.
 */
#include "engine/core/Random.h"

#include <cmath>

namespace eng {
namespace {
std::mt19937_64& Gen() {
  static std::mt19937_64 g(12345);
  return g;
}
Random::Source& Hook() {
  static Random::Source s;
  return s;
}
}  // namespace

void Random::Seed(uint64_t seed) { Gen().seed(seed); }
std::mt19937_64& Random::Engine() { return Gen(); }
void Random::SetSource(Source s) { Hook() = std::move(s); }

int Random::Range(int lo, int hi) {
  if (hi <= lo) return lo;
  if (Hook()) {
    int v = (int)std::floor(Hook()(lo, hi, true));
    return v < lo ? lo : (v >= hi ? hi - 1 : v);
  }
  // Widened to 64 bits first because hi - lo can overflow int: -2000000000 to 2000000000 spans
  // 4000000000.
  uint64_t span = (uint64_t)((int64_t)hi - lo);
  return (int)((int64_t)lo + (int64_t)(Gen()() % span));
}

float Random::Range(float lo, float hi) {
  if (Hook()) return (float)Hook()(lo, hi, false);
  if (hi <= lo) return lo;
  double f = (double)(Gen()() >> 11) / (double)((1ULL << 53) - 1);  // [0,1]
  return (float)(lo + (hi - lo) * f);
}

float Random::Value() { return Range(0.f, 1.f); }

}  // namespace eng
